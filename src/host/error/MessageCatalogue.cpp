/*
 * Holds the error texts in one read-only table that is built on first use and shared by later
 * calls. Find leaves the wording for an unlisted code to its caller, as CatalogueText in ERROR.cpp
 * does with its "Unknown error" text. Some texts contain printf placeholders, which are stored and
 * returned unfilled.
 */
#include "host/error/MessageCatalogue.h"

#include "host/error/Exception.h"

namespace Vantor::Error {

const std::map<int, const char*>& MessageCatalogue::Entries() {
    // Keys must be unique: if two entries had the same code, the map would keep one of them and
    // drop the other without an error.
    static const std::map<int, const char*> entries = {
        {Severe::SevereCode, "An internal error occurred."},
        {4700002, "The host has no current application."},
        {4720008, "Configuration file %s does not exist."},
        {70055008, "The managed library configuration file does not exist."},
        {70055009, "The schematic reuse library could not be activated."},
        {70055010, "Configuration file %s could not be read: line %d: %s."},
        {70055701, "The classification root class of the library configuration is not known."},
        {70055702, "None of the line-type folders of the library configuration is known."},
        {70055703, "None of the pipe stock classes of the library configuration is known."},
        {70055704, "None of the tee classes of the library configuration is known."},
        {70055705, "The generic tee instance of the library configuration is not known."},
        {70055706, "None of the nozzle classes of the library configuration is known."},
        {70055707, "The generic nozzle instance of the library configuration is not known."},
        {70055708, "The specification folder of the library configuration is not known."},
        {70055709, "None of the instrumentation classes of the library configuration is known."},
        {70055710, "The library configuration is not valid."},
        {70055711,
         "The generic instrument nozzle instance of the library configuration is not known."},
        {70055712,
         "The generic instrument tee instance of the library configuration is not known."},
        {70055713,
         "The generic instrument piping tee instance of the library configuration is not known."},
        {70055714,
         "The generic instrumentation instance of the library configuration is not known."},
    };
    return entries;
}

// 4700002 gives its text, while 4700003, which has no entry, gives null. The pointer leads to a
// string literal, so it stays valid and must not be freed.
const char* MessageCatalogue::Find(int code) {
    const auto found = Entries().find(code);
    return found == Entries().end() ? nullptr : found->second;
}

}  // namespace Vantor::Error

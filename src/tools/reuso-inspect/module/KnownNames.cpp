// The names the library has, as the application and the host know them, for the names a
// command was given.

#include <vector>

#include "Commands.h"
#include "host/application/APP.h"
#include "host/managedserver/CurrentServer.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace ReusoInspect {

void CheckDisciplineName(CommandContext& context, const std::string& typed) {
    const Vantor::CavelReuso::IApplication& routingSide = context.app;
    std::vector<std::string> names;
    // One pass both searches and collects. A match drops the names gathered so far, so the list
    // passed to Add is always the complete one.
    for (const Vantor::UString& name : routingSide.GetDisciplines()) {
        if (name.equal_i(Vantor::UString(typed))) {
            return;
        }
        names.push_back(name.utf8());
    }
    context.unknownNames.Add("discipline", typed, names);
}

void CheckClassName(CommandContext& context, const std::string& typed, const char* kind) {
    const auto& classes = Vantor::Reference::Server::Current().classes;
    // The names are collected only after the lookup fails. kind does not narrow the search; it
    // only labels the unknown name.
    if (classes.Find(Vantor::UString(typed)) != nullptr) {
        return;
    }
    std::vector<std::string> names;
    for (const auto& record : classes.All()) {
        names.push_back(record.id.utf8());
    }
    context.unknownNames.Add(kind, typed, names);
}

bool Managed() {
    return RTENV_ask_brixmanager_active();
}

nlohmann::ordered_json WithNativeModeNote(nlohmann::ordered_json document,
                                          const std::string& whence) {
    if (!Managed()) {
        // The document must be an object or null, as a string key on an array throws. A new "note"
        // comes last in the ordered document, and an existing one is overwritten in its place.
        document["note"] = whence + "; native mode has none";
    }
    return document;
}

}  // namespace ReusoInspect

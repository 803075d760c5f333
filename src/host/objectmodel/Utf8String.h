#pragma once
// The reference object model's strings and the host's own, uncounted, ways of making,
// releasing and reading them (OM_create_utf8_string and its kin count; the host's services
// that keep object-model strings themselves use these).

#include <string>

#include "host/objectmodel/OM.h"

namespace Vantor::OM {

struct Utf8String {
    std::string text;
};

namespace Strings {

// A new string holding a copy of text (the empty text for null).
Utf8String* Create(const char* text);
// Releases a string; null is ignored.
void Delete(Utf8String* string);
// The string's text; the empty text for null.
const char* Text(const Utf8String* string);

}  // namespace Strings

}  // namespace Vantor::OM

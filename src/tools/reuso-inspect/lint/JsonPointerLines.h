#pragma once
// The line where a JSON text (a host profile, a server snapshot) holds the value that a JSON
// pointer names ("/objects/3/id"), for a refusal that names only the pointer. A member is
// found by its key's line; of two members with one key the last, which is the one a reader
// keeps and the one a "given twice" refusal means. Where the pointer leads past what the
// text holds (an unknown key's parent, say) the line of the last value it reached.

#include <optional>
#include <string_view>

#include "TextLines.h"

namespace ReusoInspect {

// Nothing where the text is no JSON on the way to the value, or for a pointer that is none
// (not empty and not starting with "/"); the empty pointer is the whole document.
std::optional<int> LineOfPointer(const TextLines& text, std::string_view pointer);

}  // namespace ReusoInspect

#pragma once
// Keys of JSON documents, for the readers of the reference host's JSON files (the snapshot)
// and of the inspector's host profile: the parser keeps the last of two equal keys silently,
// and these readers name such a key instead; a message names a key as the file writes it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Vantor::Reference::Server {

// The JSON pointer of the first key that an object of text gives a second time (at its second
// occurrence); nothing when there is none. One pass of parse events over the text, linear in
// its size (the parser's callback mode would search the parent array each time an object ends,
// which makes large documents quadratic). A text that is no JSON gives nothing here: parsing
// the document names the syntax error.
std::optional<nlohmann::json::json_pointer> FirstDuplicateKey(std::string_view text);

// A key (or a JSON pointer) for a message: a NUL character written \u0000 as in the file, so
// that the message is not cut short there.
std::string KeyInMessage(std::string_view key);

}  // namespace Vantor::Reference::Server

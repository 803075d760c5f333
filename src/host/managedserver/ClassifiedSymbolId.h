#pragma once
// The classified symbol id of an object: "CLASS::OBJECT", where '%' and ':' inside either
// part are written "%25" and "%3A". Neither escaped part holds a ':', so the first "::" is
// the separator and splitting gives back both texts exactly for every pair.

#include <string>
#include <string_view>
#include <utility>

namespace Vantor::Reference::Server::ClassifiedSymbolId {

std::string Combine(std::string_view classId, std::string_view objectId);
// The class id and the object id a text was combined from; for a text that no combination
// made (no separator, a stray ':', a '%' not starting "%25" or "%3A") the empty class id
// and the whole text.
std::pair<std::string, std::string> Separate(std::string_view symbolId);

}  // namespace Vantor::Reference::Server::ClassifiedSymbolId

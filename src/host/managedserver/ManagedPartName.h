#pragma once
// The text forms of an item revision on the managed server. Its part name is
// "ITEM/REVISION"; its managed part-file name (also its path id) is "@DB/ITEM/REVISION".
// ITEM and REVISION are name components: not empty, without '/' and without control
// characters. Every other text is neither form.

#include <optional>
#include <string>
#include <string_view>

namespace Vantor::Reference::Server::ManagedPartName {

// True when text holds a C0 control character, DEL or a C1 control character (U+0080 to
// U+009F in UTF-8).
bool HasControlCharacter(std::string_view text);
// True when text can be the ITEM or the REVISION of a part name.
bool IsNameComponent(std::string_view text);
// True when text is "ITEM/REVISION" with two name components.
bool IsPartName(std::string_view text);
// The part name of a managed part-file name; nothing for any other text.
std::optional<std::string> Decode(std::string_view cliName);
// The managed part-file name of a part name; nothing when partName is not one.
std::optional<std::string> Encode(std::string_view partName);

}  // namespace Vantor::Reference::Server::ManagedPartName

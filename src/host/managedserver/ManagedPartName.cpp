/*
 * Checks and converts the two text forms of an item revision. Both conversions rest on the same
 * part-name check, so what one gives back the other accepts.
 */
#include "host/managedserver/ManagedPartName.h"

namespace Vantor::Reference::Server::ManagedPartName {

namespace {
constexpr std::string_view Prefix = "@DB/";
}  // namespace

bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // pass for control characters.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
        // U+0080..U+009F are encoded as C2 80..C2 9F.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

bool IsNameComponent(std::string_view text) {
    return !text.empty() && text.find('/') == std::string_view::npos && !HasControlCharacter(text);
}

bool IsPartName(std::string_view text) {
    const std::size_t slash = text.find('/');
    // The split is at the first slash and a component may hold none, so "A/B/C" fails on "B/C" and
    // "A/" on its empty revision.
    return slash != std::string_view::npos && IsNameComponent(text.substr(0, slash)) &&
           IsNameComponent(text.substr(slash + 1));
}

std::optional<std::string> Decode(std::string_view cliName) {
    if (!cliName.starts_with(Prefix) || !IsPartName(cliName.substr(Prefix.size()))) {
        return std::nullopt;
    }
    return std::string(cliName.substr(Prefix.size()));
}

std::optional<std::string> Encode(std::string_view partName) {
    if (!IsPartName(partName)) {
        return std::nullopt;
    }
    return std::string(Prefix) + std::string(partName);
}

}  // namespace Vantor::Reference::Server::ManagedPartName

/*
 * Joins two ids into one text and splits it again. Combine escapes both parts around the
 * separator; Separate cuts at the first separator and accepts the cut only when both sides
 * unescape.
 */
#include "host/managedserver/ClassifiedSymbolId.h"

#include <optional>

namespace Vantor::Reference::Server::ClassifiedSymbolId {

namespace {

constexpr std::string_view Separator = "::";

// Escaping '%' too keeps a literal "%3A" apart from an escaped ':': it becomes "%253A" and reads
// back as "%3A".
void AppendEscaped(std::string& out, std::string_view part) {
    for (const char c : part) {
        if (c == '%') {
            out += "%25";
        } else if (c == ':') {
            out += "%3A";
        } else {
            out += c;
        }
    }
}

// The text an escaped part stands for; nothing when no escaping could have written it.
std::optional<std::string> Unescape(std::string_view part) {
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == ':') {
            return std::nullopt;
        }
        if (part[i] != '%') {
            out += part[i];
            continue;
        }
        // At the end of the part substr gives fewer than two characters, which match neither code,
        // so a cut-off escape is refused.
        const std::string_view code = part.substr(i + 1, 2);
        if (code == "25") {
            out += '%';
        } else if (code == "3A") {
            out += ':';
        } else {
            return std::nullopt;
        }
        i += 2;
    }
    return out;
}

}  // namespace

std::string Combine(std::string_view classId, std::string_view objectId) {
    std::string out;
    AppendEscaped(out, classId);
    out += Separator;
    AppendEscaped(out, objectId);
    return out;
}

std::pair<std::string, std::string> Separate(std::string_view symbolId) {
    const std::size_t at = symbolId.find(Separator);
    if (at != std::string_view::npos) {
        auto classId = Unescape(symbolId.substr(0, at));
        auto objectId = Unescape(symbolId.substr(at + Separator.size()));
        if (classId && objectId) {
            return {std::move(*classId), std::move(*objectId)};
        }
    }
    // For example "A:::B" is cut after "A", leaving ":B" with a stray ':', so the whole text comes
    // back.
    return {std::string(), std::string(symbolId)};
}

}  // namespace Vantor::Reference::Server::ClassifiedSymbolId

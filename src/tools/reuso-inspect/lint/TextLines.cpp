/*
 * Finds lines in a JSON text by searching for quoted words, without parsing it. OffsetOfKey uses
 * AfterColon to pass over quoted strings that no colon follows, such as values, and LineOfMember
 * then compares what stands after the colon. LineAt turns offsets into lines with a table that it
 * builds on first use, so even these const methods change shared state, and threads that share an
 * object need a lock.
 */
#include "TextLines.h"

#include <algorithm>

namespace ReusoInspect {

namespace {

constexpr std::size_t kNone = std::string::npos;

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

TextLines::TextLines(std::string text) : text(std::move(text)) {}

int TextLines::LineAt(std::size_t offset) const {
    if (lineStarts.empty()) {
        // The first line starts at 0 even in an empty text, so the table is never empty once built
        // and the lowest line is 1.
        lineStarts.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                lineStarts.push_back(i + 1);
            }
        }
    }
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    return static_cast<int>(after - lineStarts.begin());
}

std::size_t TextLines::AfterColon(std::size_t quote, std::size_t length) const {
    std::size_t at = quote + length;
    while (at < text.size() && IsJsonSpace(text[at])) {
        ++at;
    }
    if (at >= text.size() || text[at] != ':') {
        return kNone;
    }
    ++at;
    while (at < text.size() && IsJsonSpace(text[at])) {
        ++at;
    }
    return at;
}

std::size_t TextLines::OffsetOfKey(std::string_view key, std::size_t from) const {
    const std::string quoted = Quoted(key);
    for (std::size_t at = text.find(quoted, from); at != kNone; at = text.find(quoted, at + 1)) {
        if (AfterColon(at, quoted.size()) != kNone) {
            return at;
        }
    }
    return kNone;
}

std::optional<int> TextLines::LineOfKey(std::string_view key, std::size_t from) const {
    return LineIfFound(OffsetOfKey(key, from));
}

std::optional<int> TextLines::LineOfMember(std::string_view key, std::string_view value,
                                           std::size_t from) const {
    const std::string quotedKey = Quoted(key);
    const std::string quotedValue = Quoted(value);
    for (std::size_t at = OffsetOfKey(key, from); at != kNone;
         at = OffsetOfKey(key, at + quotedKey.size())) {
        const std::size_t valueAt = AfterColon(at, quotedKey.size());
        // OffsetOfKey has accepted this key, so valueAt is a real offset; at the very end of the
        // text compare sees an empty piece and does not match.
        if (text.compare(valueAt, quotedValue.size(), quotedValue) == 0) {
            return LineAt(at);
        }
    }
    return std::nullopt;
}

std::optional<int> TextLines::LineIfFound(std::size_t offset) const {
    return offset == kNone ? std::nullopt : std::optional<int>(LineAt(offset));
}

}  // namespace ReusoInspect

#pragma once
// Line numbers in a text that was read once: the line of a byte offset, and the line where
// a JSON document (a host profile, a server snapshot) spells a key or a value.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ReusoInspect {

class TextLines {
public:
    TextLines() = default;
    explicit TextLines(std::string text);

    const std::string& Text() const { return text; }
    // The 1-based line of the byte at offset (the last line for an offset past the end).
    int LineAt(std::size_t offset) const;
    // The line of the first "key": (the key quoted, then a colon) at or after offset.
    std::optional<int> LineOfKey(std::string_view key, std::size_t from = 0) const;
    // The byte offset of the first "key": at or after from; npos when there is none.
    std::size_t OffsetOfKey(std::string_view key, std::size_t from = 0) const;
    // The line of the first "key": "value" (both quoted) at or after offset.
    std::optional<int> LineOfMember(std::string_view key, std::string_view value,
                                    std::size_t from = 0) const;

private:
    // The offset just after the quoted text that starts at quote, spaces and one colon.
    std::size_t AfterColon(std::size_t quote, std::size_t length) const;
    std::optional<int> LineIfFound(std::size_t offset) const;

    std::string text;
    // Where each line starts, found when a line is first asked for: most files a check reads
    // have no finding, so no line of theirs is ever asked.
    mutable std::vector<std::size_t> lineStarts;
};

}  // namespace ReusoInspect

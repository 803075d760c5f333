#include "DisplayWidth.h"

#include <locale.h>
#include <wchar.h>

#include <algorithm>

#include "ReadableText.h"

namespace ReusoInspect {

namespace {

// A UTF-8 character locale of its own, made once and used only while measuring: the process's
// locale (which the host's text services follow) stays as it is.
locale_t Utf8Locale() {
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (const locale_t made = ::newlocale(LC_CTYPE_MASK, name, locale_t{}); made) {
                return made;
            }
        }
        return locale_t{};
    }();
    return locale;
}

// The code point that starts at text[at] (well-formed UTF-8, as the readable form is), and
// its length in bytes.
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = static_cast<unsigned char>(text[at]);
    length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    length = std::min(length, text.size() - at);
    if (length == 1) {
        return byte;
    }
    char32_t point = byte & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return point;
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
    const std::string readable = ReadableText(text, TextFor::People);
    const locale_t utf8 = Utf8Locale();
    const locale_t previous = utf8 ? ::uselocale(utf8) : locale_t{};
    std::size_t width = 0;
    for (std::size_t at = 0, length = 0; at < readable.size(); at += length) {
        const char32_t point = CodePointAt(readable, at, length);
        const int columns = utf8 ? ::wcwidth(static_cast<wchar_t>(point)) : 1;
        // A character the locale cannot tell (one it has no width for) takes a column.
        width += columns < 0 ? 1 : static_cast<std::size_t>(columns);
    }
    if (utf8) {
        ::uselocale(previous);
    }
    return width;
}

std::string PaddedTo(const std::string& text, std::size_t width) {
    const std::size_t columns = DisplayWidth(text);
    return text + std::string(columns < width ? width - columns : 0, ' ');
}

}  // namespace ReusoInspect

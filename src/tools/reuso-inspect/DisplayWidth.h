#pragma once
// How many terminal columns a text takes when it is written for people: its readable form
// (ReadableText.h: a byte that is no UTF-8 becomes the four characters \xHH) measured a
// character at a time by the C library's wcwidth under a UTF-8 locale, so that "Vanne à
// boisseau" takes 16 columns (not its 17 bytes), a combining accent none and a CJK character
// two. Text columns are aligned by it.

#include <cstddef>
#include <string>
#include <string_view>

namespace ReusoInspect {

std::size_t DisplayWidth(std::string_view text);

// text followed by spaces up to width columns (none when it is that wide already).
std::string PaddedTo(const std::string& text, std::size_t width);

}  // namespace ReusoInspect

#pragma once
// Colour for people on a terminal, and only there: standard output or standard error gets
// colour when it is a terminal, NO_COLOR is unset or empty (no-color.org) and TERM is not
// "dumb". Text output passes through ReadableStream, which lets no control character reach the
// terminal; the colour's escape sequences are the inspector's own and go to the device beside
// the text.

#include <ostream>
#include <string>

namespace ReusoInspect {

class Colour {
public:
    enum class Style { Error, Warning, Note, Quiet };

    // Whether out (std::cout or std::cerr; any other stream never) is coloured.
    static bool On(std::ostream& out);
    // Writes text to out, in style where out is coloured.
    static void Write(std::ostream& out, Style style, const std::string& text);
};

}  // namespace ReusoInspect

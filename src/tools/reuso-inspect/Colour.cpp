/*
 * Writes text between terminal escape sequences when the stream is a coloured one. The text goes
 * through the stream while the sequences go to the device buffer behind it, so the two paths have
 * to be kept in step by flushing.
 */
#include "Colour.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "ReadableStream.h"

namespace ReusoInspect {

namespace {

bool Wanted(int descriptor) {
    const char* noColour = std::getenv("NO_COLOR");
    const char* terminal = std::getenv("TERM");
    return ::isatty(descriptor) == 1 && (noColour == nullptr || *noColour == '\0') &&
           (terminal == nullptr || std::string_view(terminal) != "dumb");
}

std::string_view Sequence(Colour::Style style) {
    switch (style) {
        case Colour::Style::Error:
            return "\x1b[1;31m";
        case Colour::Style::Warning:
            return "\x1b[1;35m";
        case Colour::Style::Note:
            return "\x1b[1;36m";
        case Colour::Style::Quiet:
            break;
    }
    return "\x1b[2m";
}

void ToDevice(std::ostream& out, std::string_view bytes) {
    // Text still waiting in the stream has to reach the device first, or a reset would arrive
    // before the words it ends.
    out.flush();
    ReadableStream::DeviceBuffer(out)->sputn(bytes.data(),
                                             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

bool Colour::On(std::ostream& out) {
    // Both answers are worked out once, so a later change to NO_COLOR or TERM has no effect.
    static const bool output = Wanted(STDOUT_FILENO);
    static const bool errors = Wanted(STDERR_FILENO);
    return &out == &std::cout ? output : &out == &std::cerr ? errors : false;
}

void Colour::Write(std::ostream& out, Style style, const std::string& text) {
    if (!On(out)) {
        out << text;
        return;
    }
    ToDevice(out, Sequence(style));
    out << text;
    ToDevice(out, "\x1b[0m");
}

}  // namespace ReusoInspect

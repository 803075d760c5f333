#pragma once
// What the reference host's user-interface framework displayed and which
// internal conditions were reported, in the order they happened.

#include <string>
#include <vector>

namespace Vantor::Reference {

struct Display {
    enum class Kind { Error, Message };
    Kind kind;
    int code;  // for a message display: the code its text was decoded from, else 0
    std::string text;
    bool flag;  // the display's boolean argument as the caller passed it
};

struct AssertionReport {
    std::string sourceFile;
    int sourceLine;
    std::string message;
};

class Diagnostics {
public:
    static void RecordDisplay(Display display);
    // The code whose text ERROR_decode gave last, so that a message display of that
    // text is recorded with its code (0 for a text no decoding gave).
    static void RememberDecodedText(int code, const std::string& text);
    static int CodeOfDecodedText(const std::string& text);
    static void RecordAssertion(AssertionReport report);
    static const std::vector<Display>& Displays();
    static const std::vector<AssertionReport>& Assertions();
    static void Clear();
};

}  // namespace Vantor::Reference

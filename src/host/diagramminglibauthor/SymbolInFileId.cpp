/*
 * Joins a file path and an object name into one id and splits it again. Only the object name is
 * escaped, which leaves the last bar as the separator even when the path contains bars: "a|b.xml"
 * with "x|y" becomes "a|b.xml|x%7Cy".
 */
#include "host/diagramminglibauthor/SymbolInFileId.h"

namespace Vantor::DiagrammingLibAuthor::SymbolInFileId {

namespace {

constexpr char Separator = '|';

std::string Escaped(const std::string& objectName) {
    std::string escaped;
    escaped.reserve(objectName.size());
    for (const char c : objectName) {
        // "%" must be escaped too, or an object really named "%7C" would come back as "|".
        if (c == '%') {
            escaped += "%25";
        } else if (c == Separator) {
            escaped += "%7C";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Only the two escapes Combine writes are decoded; any other "%" stays as it is.
std::string Unescaped(const std::string& text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Near the end substr gives fewer than three characters, which match no escape.
        const std::string next = text.substr(i, 3);
        if (next == "%25") {
            name += '%';
            // Skipping the whole escape keeps decoding to one pass: "%257C" gives "%7C", not "|".
            i += 2;
        } else if (next == "%7C" || next == "%7c") {
            name += Separator;
            i += 2;
        } else {
            name += text[i];
        }
    }
    return name;
}

}  // namespace

std::string Combine(const std::string& file, const std::string& objectName) {
    return file + Separator + Escaped(objectName);
}

std::pair<std::string, std::string> Separate(const std::string& symbolId) {
    const std::size_t separator = symbolId.rfind(Separator);
    if (separator == std::string::npos) {
        return {symbolId, std::string()};
    }
    // With the bar last, substr starts at the end and the object name is empty.
    return {symbolId.substr(0, separator), Unescaped(symbolId.substr(separator + 1))};
}

}  // namespace Vantor::DiagrammingLibAuthor::SymbolInFileId

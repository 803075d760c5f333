#pragma once
// Set-up of the reference host's localisation catalogue and what libraries declared. A text
// set for a source file and identifier wins over a translation of the identifier alone.

#include <string>
#include <vector>

namespace Vantor::Reference {

class Localisation {
public:
    static void SetText(const std::string& sourceFile, const std::string& identifier,
                        const std::string& text);
    // The text of an identifier in whatever source file it is asked for.
    static void SetTranslation(const std::string& identifier, const std::string& text);
    // Removes every text and every translation.
    static void Clear();
    // Library names declared through L10N::LibraryRegistrant, in order.
    static const std::vector<std::string>& DeclaredLibraries();
};

}  // namespace Vantor::Reference

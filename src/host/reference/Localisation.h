#pragma once
// Set-up of the reference host's localisation catalogue and what libraries declared.

#include <string>
#include <vector>

namespace Vantor::Reference {

class Localisation {
public:
    static void SetText(const std::string& sourceFile, const std::string& identifier,
                        const std::string& text);
    static void Clear();
    // Library names declared through L10N::LibraryRegistrant, in order.
    static const std::vector<std::string>& DeclaredLibraries();
};

}  // namespace Vantor::Reference

#include "host/system/L10N.h"

#include <map>
#include <utility>

#include "host/reference/HostCalls.h"
#include "host/reference/Localisation.h"

namespace Vantor::Reference {

namespace {
struct Catalogue {
    std::map<std::pair<std::string, std::string>, std::string> texts;
    std::vector<std::string> libraries;
};
Catalogue& TheCatalogue() {
    static auto* catalogue = new Catalogue();
    return *catalogue;
}
}  // namespace

void Localisation::SetText(const std::string& sourceFile, const std::string& identifier,
                           const std::string& text) {
    TheCatalogue().texts[{sourceFile, identifier}] = text;
}

void Localisation::Clear() {
    TheCatalogue().texts.clear();
}

const std::vector<std::string>& Localisation::DeclaredLibraries() {
    return TheCatalogue().libraries;
}

}  // namespace Vantor::Reference

namespace Vantor::System::L10N {

LibraryRegistrant::LibraryRegistrant(const char* libraryName) {
    Reference::HostCalls::Count("L10N::LibraryRegistrant::LibraryRegistrant");
    Reference::TheCatalogue().libraries.emplace_back(libraryName ? libraryName : "");
}

UString Localize(const char* sourceFile, const char* identifier, const char* defaultText,
                 const char* /*comment*/, LocalizeCallback callback) {
    Reference::HostCalls::Count("L10N::Localize");
    const auto& texts = Reference::TheCatalogue().texts;
    const auto found = texts.find({sourceFile ? sourceFile : "", identifier ? identifier : ""});
    UString text = found != texts.end() ? UString(found->second) : UString(defaultText);
    if (callback != nullptr) {
        callback(text);
    }
    return text;
}

}  // namespace Vantor::System::L10N

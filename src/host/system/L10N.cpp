/*
 * Keeps one process-wide catalogue of texts, translations and declared library names, which
 * Localisation fills and Localize reads. A look-up tries the source file's own text first, then
 * the translation shared by all files, then the caller's default. Library names are only recorded,
 * so a look-up works whether or not its library was declared.
 */
#include "host/system/L10N.h"

#include <map>
#include <utility>

#include "host/reference/HostCalls.h"
#include "host/reference/Localisation.h"

namespace Vantor::Reference {

namespace {
struct Catalogue {
    std::map<std::pair<std::string, std::string>, std::string> texts;
    std::map<std::string, std::string> translations;  // by identifier
    std::vector<std::string> libraries;
};
// Built on first use and never destroyed, so registrants constructed during static initialisation
// can already reach it.
Catalogue& TheCatalogue() {
    static auto* catalogue = new Catalogue();
    return *catalogue;
}
// The text of a source file's identifier, else the identifier's translation; null for none.
const std::string* CatalogueText(const std::string& sourceFile, const std::string& identifier) {
    // An entry whose text is empty still counts as found; only null leads to the default text. The
    // pointer goes into the catalogue and lasts until its entry is removed.
    const Catalogue& catalogue = TheCatalogue();
    if (const auto text = catalogue.texts.find({sourceFile, identifier});
        text != catalogue.texts.end()) {
        return &text->second;
    }
    const auto translation = catalogue.translations.find(identifier);
    return translation != catalogue.translations.end() ? &translation->second : nullptr;
}
}  // namespace

void Localisation::SetText(const std::string& sourceFile, const std::string& identifier,
                           const std::string& text) {
    TheCatalogue().texts[{sourceFile, identifier}] = text;
}

void Localisation::SetTranslation(const std::string& identifier, const std::string& text) {
    TheCatalogue().translations[identifier] = text;
}

void Localisation::Clear() {
    // The library names stay, since a registrant declares its name only once, in its constructor.
    TheCatalogue().texts.clear();
    TheCatalogue().translations.clear();
}

const std::vector<std::string>& Localisation::DeclaredLibraries() {
    return TheCatalogue().libraries;
}

}  // namespace Vantor::Reference

namespace Vantor::System::L10N {

LibraryRegistrant::LibraryRegistrant(const char* libraryName) {
    Reference::HostCalls::Count<"L10N::LibraryRegistrant::LibraryRegistrant">();
    // A null name is recorded as an empty one, and a repeated name is listed again.
    Reference::TheCatalogue().libraries.emplace_back(libraryName ? libraryName : "");
}

UString Localize(const char* sourceFile, const char* identifier, const char* defaultText,
                 const char* /*comment*/, LocalizeCallback callback) {
    Reference::HostCalls::Count<"L10N::Localize">();
    const std::string* found =
        Reference::CatalogueText(sourceFile ? sourceFile : "", identifier ? identifier : "");
    UString text = found != nullptr ? UString(*found) : UString(defaultText);
    if (callback != nullptr) {
        callback(text);
    }
    return text;
}

}  // namespace Vantor::System::L10N

// The localisation service: catalogue texts and translations with the library's default
// as the fallback, the optional call-back, and the libraries that declared themselves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/reference/Localisation.h"
#include "host/system/L10N.h"

namespace {

using Vantor::UString;
using Vantor::Reference::Localisation;
namespace L10N = Vantor::System::L10N;

// Checks how Localize picks a text: one set for the exact file and identifier comes first, then a
// translation set for the identifier alone, then the caller's default. The chosen text is returned
// and also handed to the callback if one is given. Tests fill the catalogue through Localisation
// and collect callback texts with Record. Both stores are shared by the process, so the fixture
// empties them before each test.
constexpr const char* kFile = "SchematicReuso_Application_Filtering.cpp";
constexpr const char* kTitle = "pidReuseSpecMemberViewSpecRoutingSpecsTitle";

// The callback is given nothing but the text, so Record needs a shared place to leave it for the
// test to read.
std::vector<std::string>& Received() {
    static std::vector<std::string> texts;
    return texts;
}
void Record(const UString& text) {
    Received().push_back(text.utf8());
}

// Clear drops texts and translations but not the declared libraries, so a test on those has to
// allow for earlier declarations.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localisation::Clear();
        Received().clear();
    }
};

TEST_F(LocalisationTest, LocalizeFallsBackToTheDefaultText) {
    EXPECT_EQ(L10N::Localize(kFile, kTitle, "Routing Specifications", "title", nullptr),
              "Routing Specifications");
    // A null default yields an empty text, while a null file and identifier still let the default
    // through.
    EXPECT_EQ(L10N::Localize(kFile, kTitle, nullptr, nullptr, nullptr), "");
    EXPECT_EQ(L10N::Localize(nullptr, nullptr, "plain", nullptr, nullptr), "plain");
}

TEST_F(LocalisationTest, LocalizeAnswersTheCatalogueTextOfThatFileAndIdentifier) {
    Localisation::SetText(kFile, kTitle, "Rohrleitungsklassen \xC3\xBC");
    EXPECT_EQ(L10N::Localize(kFile, kTitle, "Routing Specifications", "", nullptr),
              "Rohrleitungsklassen \xC3\xBC");
    // Neither the file nor the identifier matches on its own; each check changes one of the two
    // and falls back to the default.
    EXPECT_EQ(L10N::Localize("Other.cpp", kTitle, "default", "", nullptr), "default")
        << "the same identifier in another file";
    EXPECT_EQ(L10N::Localize(kFile, "otherTitle", "default", "", nullptr), "default");

    Localisation::SetText(kFile, kTitle, "Replaced");
    EXPECT_EQ(L10N::Localize(kFile, kTitle, "Routing Specifications", "", nullptr), "Replaced");
    Localisation::Clear();
    EXPECT_EQ(L10N::Localize(kFile, kTitle, "Routing Specifications", "", nullptr),
              "Routing Specifications");
}

TEST_F(LocalisationTest, ATranslationServesEverySourceFileUnlessTheFileHasATextOfItsOwn) {
    Localisation::SetTranslation(kTitle, "Spezifikationen von %U");
    // The %U placeholder comes back as it stands, since Localize is given no value to put there.
    EXPECT_EQ(L10N::Localize(kFile, kTitle, "%U Specifications", "", nullptr),
              "Spezifikationen von %U");
    EXPECT_EQ(
        L10N::Localize("SchematicReuso_Application", kTitle, "%U Specifications", "", nullptr),
        "Spezifikationen von %U");
    EXPECT_EQ(L10N::Localize(kFile, "otherTitle", "default", "", nullptr), "default");

    Localisation::SetText(kFile, kTitle, "File's own text");
    // The file's own text wins over the translation set earlier, while Other.cpp, which has none,
    // still gets the translation.
    EXPECT_EQ(L10N::Localize(kFile, kTitle, "%U Specifications", "", &Record), "File's own text");
    EXPECT_EQ(L10N::Localize("Other.cpp", kTitle, "%U Specifications", "", &Record),
              "Spezifikationen von %U");
    // Only the two calls just above passed Record, so the list holds exactly their texts, in call
    // order.
    EXPECT_EQ(Received(), (std::vector<std::string>{"File's own text", "Spezifikationen von %U"}));

    Localisation::SetTranslation(kTitle, "Replaced");
    EXPECT_EQ(L10N::Localize("Other.cpp", kTitle, "default", "", nullptr), "Replaced");
    // One Clear has to remove both kinds of entry: the file's own text and the translation.
    Localisation::Clear();
    EXPECT_EQ(L10N::Localize(kFile, kTitle, "default", "", nullptr), "default");
    EXPECT_EQ(L10N::Localize("Other.cpp", kTitle, "default", "", nullptr), "default");
}

// The callback runs for a catalogue hit and for a fallback alike, once per call, so two calls
// leave two texts.
TEST_F(LocalisationTest, LocalizeCallsTheCallbackWithTheTextItReturns) {
    Localisation::SetText(kFile, kTitle, "Catalogue title");
    const UString found = L10N::Localize(kFile, kTitle, "Default title", "", &Record);
    const UString fallback = L10N::Localize(kFile, "missing", "Default title", "", &Record);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Catalogue title", "Default title"}));
    EXPECT_EQ(found, "Catalogue title");
    EXPECT_EQ(fallback, "Default title");
}

TEST_F(LocalisationTest, LibraryRegistrantDeclaresNamesInOrder) {
    // Declarations outlast the tests that made them, so positions are counted from the size found
    // here instead of from 0.
    const auto before = Localisation::DeclaredLibraries().size();
    const L10N::LibraryRegistrant first("libschematicreuso");
    const L10N::LibraryRegistrant second("libother");
    const auto& declared = Localisation::DeclaredLibraries();
    ASSERT_EQ(declared.size(), before + 2);
    EXPECT_EQ(declared[before], "libschematicreuso");
    EXPECT_EQ(declared[before + 1], "libother");
    Localisation::Clear();
    EXPECT_EQ(Localisation::DeclaredLibraries().size(), before + 2)
        << "a declaration is never withdrawn";
}

}  // namespace

// Text forms the host defines: classified symbol ids, managed part-file names, and the
// registry of applications' library files.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/memory/SM.h"
#include "host/reference/HostCalls.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"

namespace {

using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;

// Both outputs start as "stale", so a call that leaves one of them unwritten gives a visible
// mismatch instead of passing as an empty id.
std::pair<UString, UString> Separate(const UString& symbolId) {
    UString classId = "stale";
    UString objectId = "stale";
    ReusoUtils::SeparateICOSymbolId(symbolId, classId, objectId);
    return {classId, objectId};
}

TEST(ManagedServerNames, EveryPairOfIdsSurvivesCombiningAndSeparating) {
    // Texts made of the characters the encoding treats specially, and of what it writes.
    const std::vector<UString> parts{"",    ":",          "::",    "%",    "%3A", "%25",
                                     "a:b", "PID_VALVES", "A::B%", "x%3a", ":::"};
    // All ordered pairs are tried, the empty text on either side included: 11 texts give 121
    // pairs, with one Separate call each.
    for (const UString& classId : parts) {
        for (const UString& objectId : parts) {
            const UString symbolId = ReusoUtils::CombineICOSymbolId(classId, objectId);
            EXPECT_EQ(Separate(symbolId), std::make_pair(classId, objectId))
                << "class \"" << classId << "\", object \"" << objectId << "\" gave " << symbolId;
        }
    }
    EXPECT_EQ(ReusoUtils::CombineICOSymbolId("PID_VALVES", "ICO-0001"), "PID_VALVES::ICO-0001");
    // Each ":" inside an id becomes "%3A" and each "%" becomes "%25", so the only bare colons left
    // are the two that part class from object. Escaping "%" as well keeps an id that already
    // contains "%3A" from being decoded into a colon.
    EXPECT_EQ(ReusoUtils::CombineICOSymbolId("A:B", "50%"), "A%3AB::50%25");
    EXPECT_EQ(Vantor::Reference::HostCalls::Of("ReusoUtils::SeparateICOSymbolId"),
              parts.size() * parts.size());
}

// Such a text comes back whole and undecoded as the object id, with an empty class id. "A%3a::B"
// is among them because combining writes its escapes in upper case, and "A::B::C" because it has a
// second separator.
TEST(ManagedServerNames, ATextNoCombinationMadeIsAnObjectIdWithoutClass) {
    for (const UString text : {"ICO-0001", "", "a:b", "a:::b", "A::B::C", "A::B:", "A%3a::B",
                               "A%2::B", "A::50%", "A::%3", "::x:"}) {
        EXPECT_EQ(Separate(text), std::make_pair(UString(), text)) << text;
    }
}

// The character form's text (or "<null>") and its result code.
std::pair<std::string, int> DecodeCharacterForm(const char* cliName) {
    // The array's address serves as the marker for an output that was not written. It is compared
    // as a pointer, so a decoded name that happens to read "stale" is not mistaken for it.
    char stale[] = "stale";
    char* partName = stale;
    const int code = REUSO_QUARN_decode_cli_part_file(cliName, &partName);
    const std::string text = partName == stale     ? "<unset>"
                             : partName == nullptr ? "<null>"
                                                   : partName;
    // The marker is a local array and must not reach SM_free. The text was copied into a string
    // above, so releasing the buffer here does not affect the result.
    if (partName != stale) {
        SM_free(partName);
    }
    return {text, code};
}

TEST(ManagedServerNames, ManagedPartFileNamesDecodeToTheirPartNames) {
    EXPECT_EQ(DecodeCharacterForm("@DB/VLV-001/A"), std::make_pair(std::string("VLV-001/A"), 0));
    EXPECT_EQ(DecodeCharacterForm("@DB/Gate valve %:/Ä"),
              std::make_pair(std::string("Gate valve %:/Ä"), 0));
    EXPECT_EQ(REUSO_QUARN_decode_cli_part_file(UString("@DB/VLV-001/A")), "VLV-001/A");
    // The character form and the UString form are counted under one name: two calls through
    // DecodeCharacterForm and one direct call make 3.
    EXPECT_EQ(Vantor::Reference::HostCalls::Of("REUSO_QUARN_decode_cli_part_file"), 3u);
}

TEST(ManagedServerNames, TextsThatAreNotManagedPartFileNamesAreRefused) {
    for (const char* text :
         {"", "VLV-001/A", "DB/VLV-001/A", "@db/VLV-001/A", "@XX/VLV-001/A", "@DB/", "@DB/VLV-001",
          "@DB/VLV-001/", "@DB//A", "@DB/VLV-001/A/B", "@DB/VLV\n001/A", "@DB/VLV-001/A\x7f",
          "@DB/VLV-001/\t", "@DB/VLV-001/A\xC2\x85", " @DB/VLV-001/A"}) {
        const auto [partName, code] = DecodeCharacterForm(text);
        EXPECT_NE(code, 0) << text;
        EXPECT_EQ(partName, "<null>") << text;
        // The UString form has no result code, so an empty text is its sign of refusal.
        EXPECT_EQ(REUSO_QUARN_decode_cli_part_file(UString(text)), "") << text;
    }
    EXPECT_NE(DecodeCharacterForm(nullptr).second, 0);
    // The name is valid here, so the error comes from the missing place for the output.
    EXPECT_NE(REUSO_QUARN_decode_cli_part_file("@DB/VLV-001/A", nullptr), 0);
}

TEST(ManagedServerNames, LibraryFilesAreRegisteredPerApplicationName) {
    // This expects that nothing was registered for the name earlier in the same process, as the
    // test does not clear the registry first.
    EXPECT_EQ(REUSO_get_register_application_lbf_file("SCHEMATIC"), "");
    REUSO_add_register_application_lbf_file("SCHEMATIC", "/lib/plant.xml");
    REUSO_add_register_application_lbf_file("OTHER", "/lib/other.xml");
    EXPECT_EQ(REUSO_get_register_application_lbf_file("SCHEMATIC"), "/lib/plant.xml");
    EXPECT_EQ(REUSO_get_register_application_lbf_file("schematic"), "") << "exact comparison";
    REUSO_add_register_application_lbf_file("SCHEMATIC", "/lib/newer.xml");
    EXPECT_EQ(REUSO_get_register_application_lbf_file("SCHEMATIC"), "/lib/newer.xml");
    // Registering a name again replaces its own file and leaves other applications' entries as
    // they were.
    EXPECT_EQ(REUSO_get_register_application_lbf_file("OTHER"), "/lib/other.xml");
}

}  // namespace

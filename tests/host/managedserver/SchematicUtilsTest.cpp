// The host's schematic-side utilities: the line types are the connection symbols of the
// managed folders, and a symbol's attributes are keyed by the names of their definitions.

#include <gtest/gtest.h>

#include <string>

#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/reuseutils/Utils.h"
#include "support/TempTree.h"

namespace {

using Vantor::UString;
using Vantor::Cavel::Core::Listing;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::Cavel::Core::SymbolAttributes;
using Vantor::Cavel::Core::Utils;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::Reference::ManagedServer;

// Folder FLD-B comes first: its "lt-process" is listed before FLD-A's "LT-PROCESS", whose
// managed name differs only in letter case. Only items whose "Text" dataset is a definition
// file of a connection symbol (type exactly 2) are line types.
const char* const Snapshot = R"({
  "serverVersion": [5, 3, 0],
  "classes": [ { "id": "PID_ROOT" }, { "id": "PID_PIPE_STOCK", "parents": ["PID_ROOT"] } ],
  "items": [
    { "id": "LT-PROCESS", "revision": "A", "name": "Process line",
      "datasets": [ { "kind": "Text", "file": "connection.xml" } ] },
    { "id": "lt-process", "revision": "A", "name": "Lower process line",
      "datasets": [ { "kind": "Text", "file": "connection.xml" } ] },
    { "id": "LT-SIGNAL", "revision": "B", "name": "Signal line",
      "datasets": [ { "kind": "Image", "file": "node.xml" },
                    { "kind": "Text", "file": "connection.xml" } ] },
    { "id": "LT-BLANK", "revision": "A", "name": "",
      "datasets": [ { "kind": "Text", "file": "connection.xml" } ] },
    { "id": "VALVE", "revision": "A", "name": "Valve",
      "datasets": [ { "kind": "Text", "file": "node.xml" } ] },
    { "id": "LINE-PART", "revision": "A", "name": "Line part",
      "datasets": [ { "kind": "Text", "file": "connection_part.xml" } ] },
    { "id": "COMBINED", "revision": "A", "name": "Combined",
      "datasets": [ { "kind": "Text", "file": "combined.xml" } ] },
    { "id": "BROKEN", "revision": "A", "name": "Broken",
      "datasets": [ { "kind": "Text", "file": "broken.xml" } ] },
    { "id": "PICTURE", "revision": "A", "name": "Picture only",
      "datasets": [ { "kind": "Image", "file": "connection.xml" } ] },
    { "id": "LOOSE", "revision": "A", "name": "In no folder",
      "datasets": [ { "kind": "Text", "file": "connection.xml" } ] }
  ],
  "attributeDefinitions": [
    { "id": 5, "name": "DISCIPLINE" }, { "id": 10, "name": "Discipline" },
    { "id": 7, "name": "Schedule" }, { "id": 8, "name": "" }
  ],
  "objects": [
    { "class": "PID_PIPE_STOCK", "id": "ICO-1", "name": "Pipe",
      "attributes": { "10": "Instrumentation", "5": "Piping", "7": "40", "8": "unnamed" } },
    { "class": "PID_PIPE_STOCK", "id": "ICO-2", "name": "Bare pipe" }
  ],
  "folders": [
    { "id": "FLD-B", "items": ["LT-SIGNAL/B", "lt-process/A"] },
    { "id": "FLD-A", "items": ["LT-PROCESS/A", "LT-BLANK/A", "VALVE/A", "LINE-PART/A",
                               "COMBINED/A", "BROKEN/A", "PICTURE/A", "LT-SIGNAL/B"] }
  ]
})";

// Writes its own small snapshot and symbol files instead of using the library fixture, so that
// each reason for leaving an item out of the line types has an item of its own.
class SchematicUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Write("connection.xml", R"(<Symbol name="Line" type="2"/>)");
        tree.Write("node.xml", R"(<Symbol name="Valve" type="1"/>)");
        // The type is 2, but the Symbol sits inside a Part. LINE-PART is expected to be left out,
        // so a connection symbol counts only as the root element.
        tree.Write("connection_part.xml", R"(<Part name="P"><Symbol type="2"/></Part>)");
        tree.Write("combined.xml", R"(<Symbol name="Both" type="3"/>)");
        // The text stops before the closing "/>", so this is not well-formed XML. It must drop out
        // of the result without disturbing the items around it.
        tree.Write("broken.xml", R"(<Symbol name="Line" type="2")");
        HostApplication::SetManagedMode(true);
        // The snapshot names its dataset files relative to its own folder, so it is written into
        // the same tree as the symbol files.
        ManagedServer::LoadSnapshot(tree.Write("snapshot.json", Snapshot));
        // Resetting last keeps anything the set-up itself counted out of the totals that the tests
        // compare.
        HostCalls::Reset();
    }

    ReusoTest::TempTree tree;
};

TEST_F(SchematicUtilsTest, LineTypesAreTheConnectionSymbolsOfTheFoldersInFolderOrder) {
    // FLD-B gives LT-SIGNAL, whose Image dataset is passed over for its Text one, and lt-process.
    // FLD-A adds only LT-BLANK: LT-PROCESS and the second LT-SIGNAL are already listed, VALVE has
    // type 1, COMBINED has type 3, PICTURE has no Text dataset, and LINE-PART and BROKEN hold no
    // usable symbol. LOOSE is in no folder and is not reached.
    const Listing all{{"@DB/LT-SIGNAL/B", "Signal line"},
                      {"@DB/lt-process/A", "Lower process line"},
                      {"@DB/LT-BLANK/A", ""}};
    const Listing allWithNames = Utils::GetLineTypes(true);
    EXPECT_EQ(allWithNames, all);
    // The listing is sorted by key ignoring case, so LT-BLANK comes first although its folder is
    // read last. Folder order decides only which of two equal keys is kept.
    EXPECT_EQ(allWithNames.begin()->first, "@DB/LT-BLANK/A");
    // The lookup uses the upper-case spelling and finds the lower-case key, which shows both that
    // keys ignore case and which item was entered first.
    EXPECT_EQ(allWithNames.find("@DB/LT-PROCESS/A")->first, "@DB/lt-process/A")
        << "the first folder's item keeps the entry";

    Listing named = all;
    named.erase("@DB/LT-BLANK/A");
    EXPECT_EQ(Utils::GetLineTypes(false), named) << "without the unnamed line type";

    // The total equals the two GetLineTypes calls, so nothing they do inside may go through a
    // counted host function.
    EXPECT_EQ(HostCalls::Total(), 2u) << "the model and the files are read without host calls";
    EXPECT_EQ(HostCalls::Of("Utils::GetLineTypes"), 2u);

    // The snapshot stays loaded here, so the empty result comes from the mode alone. The next step
    // turns this round: managed mode is on again but the model has been cleared.
    HostApplication::SetManagedMode(false);
    EXPECT_TRUE(Utils::GetLineTypes(true).empty()) << "native mode";
    ManagedServer::Clear();
    HostApplication::SetManagedMode(true);
    EXPECT_TRUE(Utils::GetLineTypes(true).empty()) << "no snapshot";
}

TEST_F(SchematicUtilsTest, SymbolAttributesAreKeyedByDefinitionNamesIgnoringCase) {
    const UString stock = ReusoUtils::CombineICOSymbolId("PID_PIPE_STOCK", "ICO-1");
    // Building the symbol id is itself a host function call, so the counters are reset after it
    // and the total of 1 below stands for GetSymbolAttrs alone.
    HostCalls::Reset();
    const SymbolAttributes attributes = Utils::GetSymbolAttrs(stock);
    // Ids 5 and 10 share a name: the lower id wins. A definition without a name leaves the
    // value keyed by its id.
    const SymbolAttributes expected{{"DISCIPLINE", "Piping"}, {"Schedule", "40"}, {"8", "unnamed"}};
    EXPECT_EQ(attributes, expected);
    // Confirms that the key exists before the next line dereferences the result of find, which
    // would be undefined for a missing key.
    ASSERT_EQ(attributes.count("Discipline"), 1u);
    EXPECT_EQ(attributes.find("discipline")->second, "Piping");
    EXPECT_EQ(HostCalls::Total(), 1u);

    EXPECT_TRUE(Utils::GetSymbolAttrs("PID_PIPE_STOCK::ICO-2").empty()) << "no attributes";
    // In order: an unknown object, a known object under its parent class, an id without a class, a
    // managed part's path id, a text with two separators, and an empty text. All give an empty
    // result, the same answer as for a known object without attributes, so callers cannot tell
    // these cases apart.
    for (const UString& nothing :
         {UString("PID_PIPE_STOCK::ICO-404"), UString("PID_ROOT::ICO-1"), UString("ICO-1"),
          UString("@DB/LT-SIGNAL/B"), UString("PID_PIPE_STOCK::ICO-1::x"), UString()}) {
        EXPECT_TRUE(Utils::GetSymbolAttrs(nothing).empty()) << nothing;
    }
    // The same id gave three attributes above, so only the change of mode can explain the empty
    // result.
    HostApplication::SetManagedMode(false);
    EXPECT_TRUE(Utils::GetSymbolAttrs(stock).empty()) << "native mode";
}

}  // namespace

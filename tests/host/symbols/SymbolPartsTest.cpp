// Valid symbol parts: a readable part that carries a symbol, a part file in native mode and
// an item revision's "Text" dataset in managed mode.

#include <gtest/gtest.h>

#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/symbollibrary/SymbolParts.h"
#include "host/symbols/SymbolsHostFixtures.h"
#include "support/TempTree.h"

namespace {

using SymbolsHostTests::Fixture;
using Vantor::Diagramming::SymbolLibrary::IsValidSymbolPart;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;

TEST(SymbolParts, NativeModeJudgesThePartFileAtThePath) {
    ReusoTest::TempTree tree;
    const struct {
        std::string part;
        bool valid;
    } cases[] = {
        {Fixture("port_part.xml"), true},
        {Fixture("unnamed_symbol_part.xml"), true},
        {Fixture("bare_part.xml"), false},    // a part without a symbol
        {Fixture("node_symbol.xml"), false},  // a definition file is no part
        {Fixture("not_a_symbol.xml"), false},
        {Fixture("malformed.xml"), false},
        {Fixture("missing.xml"), false},
        {Fixture(""), false},  // a directory
        {tree.Write("part.txt", R"(<Part name="P"><Symbol type="1"/></Part>)"), false},
        {tree.Write("PART.XML", R"(<Part name="P"><Symbol type="1"/></Part>)"), true},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidSymbolPart(c.part), c.valid) << c.part;
    }
    EXPECT_EQ(HostCalls::Of("SymbolLibrary::IsValidSymbolPart"), std::size(cases));
}

TEST(SymbolParts, ManagedModeReadsTheItemRevisionsTextDatasetInPlace) {
    HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(SymbolsHostTests::ManagedSnapshot);
    HostCalls::Reset();
    const struct {
        std::string part;
        bool valid;
    } cases[] = {
        {"PUMP-001/A", true},
        {"TANK-001/B", false},              // its Text dataset is no part
        {"BARE-001/A", false},              // no Text dataset
        {"PUMP-001/B", false},              // a revision the server lacks
        {"@DB/PUMP-001/A", false},          // a part-file name is no part name
        {Fixture("port_part.xml"), false},  // a path is no part of the server
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidSymbolPart(c.part), c.valid) << c.part;
    }
    EXPECT_EQ(HostCalls::Total(), std::size(cases)) << "nothing exported, nothing else asked";
}

}  // namespace

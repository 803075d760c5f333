// Port equipments and instrumentation per active specification, listings kept only once
// complete, and tee recognition.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/reference/HostCalls.h"
#include "routing/RoutingTestSupport.h"

namespace RoutingTests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;

using Equipment = ManagedRouting;

// The listing without a specification holds 4 entries and the one for CS150 holds 3, so a list
// kept without regard to the active specification would fail the second or third check.
TEST_F(Equipment, PortsAreGatheredPerActiveSpecificationAndKept) {
    ActivateRouting();
    EXPECT_EQ(app.Navigator().GetPortEquipments().size(), 4u);
    MakeCurrent("CS150");
    EXPECT_EQ(app.Navigator().GetPortEquipments().size(), 3u);
    MakeCurrent("None");
    // Counting starts after the switch back, so the zero below concerns the listing alone: the
    // second answer without a specification comes from what was kept. The CS150 entry keeps its 3
    // ports meanwhile.
    HostCalls::Reset();
    EXPECT_EQ(app.Navigator().GetPortEquipments().size(), 4u);
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassIds"), 0u);
    EXPECT_EQ(app.specificationData.at(kCs150Id).portEquipments.size(), 3u);
}

TEST_F(Equipment, ManagedInstrumentsComeFromTheInstrumentationClasses) {
    EXPECT_THAT(app.GetInstrumentions(),
                ElementsAre(Pair("PID_INSTRUMENTS::INS-1", "Pressure gauge")));
}

TEST_F(Equipment, NativeInstrumentsAreNodeSymbolsAndAnEmptyListingIsAskedAgain) {
    HostApplication::SetManagedMode(false);
    const std::string gauge = WriteSymbol(*tree, "instruments/gauge.xml", "Gauge", 1);
    // Type 5 contains bit 1 (4 + 1), yet only the gauge of type 1 is expected below: the native
    // listing compares the whole type instead of testing a bit.
    WriteSymbol(*tree, "instruments/gauge_port.xml", "Gauge and port", 5);
    WriteSymbol(*tree, "empty/line.xml", "Line", 2);
    app.instrumentationDirs = {tree->Path("instruments")};
    EXPECT_THAT(app.GetInstrumentions(), ElementsAre(Pair(gauge, app.GetNativeDisplayName(gauge))));

    TestApplication withoutInstruments;
    // This directory does hold a file, but of type 2, so the listing comes out empty. One
    // directory asked twice gives 2 folder calls; a kept empty result would give 1.
    withoutInstruments.instrumentationDirs = {tree->Path("empty")};
    HostCalls::Reset();
    EXPECT_THAT(withoutInstruments.GetInstrumentions(), IsEmpty());
    EXPECT_THAT(withoutInstruments.GetInstrumentions(), IsEmpty());
    EXPECT_EQ(HostCalls::Of("ReusoUtils::AskNativeFolderContents"), 2u);
}

// Each listing reads two classes or more here; the host fails while the second object is
// named, after the first one was listed.
TEST_F(Equipment, AListingIsKeptOnlyOnceComplete) {
    using Listing = UStringNoCaseMap (*)(TestApplication&);
    const struct {
        const char* name;
        Listing listing;
        std::size_t complete;
    } cases[] = {
        {"ports", [](TestApplication& a) { return a.Navigator().GetPortEquipments(); }, 4},
        {"instruments", [](TestApplication& a) { return a.GetInstrumentions(); }, 3},
        {"over stocks", [](TestApplication& a) { return a.Routing().GetOverStocks(); }, 4},
        {"pipe stocks", [](TestApplication& a) { return a.Routing().GetPipeStocks("Piping"); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApplication fresh;
        // The second class gives the listing more to read after the first object, so a failure on
        // the second naming strikes part-way.
        fresh.instrumentationClassIds = {"PID_INSTRUMENTS", "PID_NOZZLES"};
        fresh.overStockClassIds = {"PID_OVER_STOCK", "PID_NOZZLES"};
        // The hook's counter is shared between copies, so it still counts correctly after being
        // copied into the std::function.
        fresh.beforeSymbolAttrs = FailOnCall{2};
        EXPECT_THROW(c.listing(fresh), std::runtime_error);
        fresh.beforeSymbolAttrs = nullptr;
        // The same application is asked again, so a partial list left behind by the failed call
        // would show up as a size below the complete one.
        EXPECT_EQ(c.listing(fresh).size(), c.complete);
    }
}

// Matching is by substring and respects letter case. "Equal_Tee_DN50" contains neither configured
// id and still counts, so the ids are not the only patterns. An empty pattern must be skipped:
// every string contains it, which would turn "Gate valve" into a tee.
TEST(Tees, ANameContainingATeePatternAsTheyWereAtTheFirstCall) {
    TestApplication app;
    app.genericTeeId = "TEE-GEN";
    app.genericInstrumentPipingTeeId = "PIPING-TEE";
    app.genericInstrumentTeeId = "";  // not configured: names no tee
    const std::pair<const char*, bool> cases[] = {
        {"/lib/tees/TEE-GEN.xml", true},
        {"Equal_Tee_DN50", true},
        {"equal_tee_dn50", false},
        {"the PIPING-TEE", true},
        {"tee-gen", false},
        {"Gate valve", false},
        {"", false},
    };
    for (const auto& [name, isTee] : cases) {
        EXPECT_EQ(app.IsTee(name), isTee) << name;
    }
    // The patterns were fixed by the calls in the loop, so a later change of the id neither adds
    // the new name nor drops the old one.
    app.genericTeeId = "NEW-TEE";
    EXPECT_FALSE(app.IsTee("NEW-TEE"));
    EXPECT_TRUE(app.IsTee("TEE-GEN"));
}

}  // namespace
}  // namespace RoutingTests

// Folder and classification listings: the specification's tree narrows the classes it
// holds, class members and parent classes are asked once, and folder listings keep the
// exact symbol type and the first name of an id.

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

using Contents = ManagedRouting;

TEST_F(Contents, AClassOfTheSpecificationComesFromItsTreeOthersFromTheServerInOneRequest) {
    ActivateRouting();
    MakeCurrent("CS150");
    // Clears the counts after the setup, so that only requests made by the listing itself are
    // counted.
    HostCalls::Reset();

    // PID_NOZZLES and PID_NOZZLES_FLANGED have nodes in the tree: NOZ-2 is not there, and
    // the flanged class's node (also reached below PID_NOZZLES) adds nothing new.
    EXPECT_THAT(app.GetPortEquipments(),
                ElementsAre(Pair("PID_NOZZLES::NOZ-1", "Nozzle one"),
                            Pair("PID_NOZZLES_FLANGED::NOZ-FL", "Flanged nozzle"),
                            Pair("PID_VESSELS::VSL-1", "Vessel nozzle")));
    // Only PID_VESSELS has no node in the tree, so it alone is asked for and stored in
    // classSymbolIcos. The two nozzle classes must not appear there, or a later listing could take
    // the server's wider answer for them.
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassIds"), 1u);
    EXPECT_EQ(app.classSymbolIcos.size(), 1u);
    EXPECT_EQ(app.classSymbolIcos.count("PID_VESSELS"), 1u);
}

TEST_F(Contents, WithoutRoutingViewOrSpecificationEveryClassComesFromTheServer) {
    // Each round leaves out one of the two conditions: the first has a current specification but
    // no routing view, the second a view but no specification. In both, NOZ-2 is listed, which the
    // tree of CS150 would have left out.
    for (const bool withView : {false, true}) {
        SCOPED_TRACE(withView ? "no current specification" : "no routing view");
        // A new application per round starts without class members remembered from the round
        // before.
        TestApplication fresh;
        if (withView) {
            fresh.Navigator().Activate();
        } else {
            MakeCurrent("CS150");
        }
        EXPECT_THAT(fresh.GetPortEquipments(),
                    ElementsAre(Pair("PID_NOZZLES::NOZ-1", "Nozzle one"),
                                Pair("PID_NOZZLES::NOZ-2", "Nozzle two"),
                                Pair("PID_NOZZLES_FLANGED::NOZ-FL", "Flanged nozzle"),
                                Pair("PID_VESSELS::VSL-1", "Vessel nozzle")));
        // The current specification outlives the application of this round. Left at CS150, it
        // would give the second round both conditions and so the narrowed listing.
        MakeCurrent("None");
    }
}

TEST_F(Contents, AServedClassWhoseNodeNamesNothingListsNothing) {
    ActivateRouting();
    MakeCurrent("CS150");
    HostCalls::Reset();

    // The single entry, with an empty id, is the choice of no over stock. Zero requests show that
    // a node without objects counts as a full answer and does not send the listing to the server.
    EXPECT_THAT(app.GetOverStocks(), ElementsAre(Pair("", "None")));
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassIds"), 0u);
}

TEST_F(Contents, AClassesSymbolsAndPortsAreAllItsObjectsWhateverTheSpecification) {
    ActivateRouting();
    MakeCurrent("CS150");  // its tree holds NOZ-1 alone of PID_NOZZLES
    UStringNoCaseMap symbols;
    // Unlike GetPortEquipments, this ignores the tree, so NOZ-2 is listed although CS150 is
    // current and routing is active.
    app.GetAllSymbolsByClass("PID_NOZZLES", symbols);
    EXPECT_THAT(symbols, ElementsAre(Pair("PID_NOZZLES::NOZ-1", "Nozzle one"),
                                     Pair("PID_NOZZLES::NOZ-2", "Nozzle two")));
    UStringNoCaseMap ports;
    app.GetAllPortsByClass("PID_NOZZLES", ports);
    EXPECT_EQ(ports, symbols);
}

TEST_F(Contents, ClassMembersAreAskedOncePerClassAndAnUnknownClassEveryTime) {
    // The stale entry shows that the call replaces the content of the map it is given instead of
    // adding to it.
    UStringNoCaseMap listing{{"stale", "entry"}};
    app.GetAllSymbolsByClass("PID_INSTRUMENTS", listing);
    EXPECT_THAT(listing, ElementsAre(Pair("PID_INSTRUMENTS::INS-1", "Pressure gauge")));
    // Symbols and ports share what is remembered for a class: this call is answered without a
    // second request, so the count below stays at 1.
    app.GetAllPortsByClass("PID_INSTRUMENTS", listing);
    EXPECT_EQ(listing.size(), 1u);
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassIds"), 1u);

    app.GetAllSymbolsByClass("PID_UNKNOWN", listing);
    app.GetAllSymbolsByClass("PID_UNKNOWN", listing);
    EXPECT_THAT(listing, IsEmpty());
    // One request for PID_INSTRUMENTS and two for PID_UNKNOWN: an empty answer is not remembered,
    // so the class is asked for again on the next call.
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassIds"), 3u);

    HostApplication::SetManagedMode(false);
    // PID_INSTRUMENTS is already remembered at this point, yet outside managed mode the result is
    // empty. The map is filled again first, so that the check also proves it is cleared.
    listing = {{"stale", "entry"}};
    app.GetAllSymbolsByClass("PID_INSTRUMENTS", listing);
    EXPECT_THAT(listing, IsEmpty());
}

TEST_F(Contents, ParentClassesAreAskedOncePerClassIdWithLetterCaseSignificant) {
    HostCalls::Reset();
    EXPECT_THAT(app.GetParentClassIds("PID_NOZZLES_FLANGED"),
                ElementsAre("PID_NOZZLES", "PID_ROOT"));
    EXPECT_THAT(app.GetParentClassIds("PID_NOZZLES_FLANGED"),
                ElementsAre("PID_NOZZLES", "PID_ROOT"));
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetParentClassIdsByClassId"), 1u);

    // The lower-case id does not get the parents remembered for the upper-case one. This call and
    // the one with the empty id add one request between them, taking the count from 1 to 2.
    EXPECT_THAT(app.GetParentClassIds("pid_nozzles_flanged"), IsEmpty());
    EXPECT_THAT(app.GetParentClassIds(""), IsEmpty());
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetParentClassIdsByClassId"), 2u);
}

TEST_F(Contents, NativeFolderListingsKeepTheExactTypeAndAnIdsFirstName) {
    HostApplication::SetManagedMode(false);
    // The last argument is the symbol type, and only type 4 is listed. Type 5 is the telling case:
    // it contains the bit of 4 (4 + 1), so a test by mask instead of by equality would let it in.
    const std::string upper = WriteSymbol(*tree, "ports/Valve.xml", "Upper", 4);
    WriteSymbol(*tree, "ports/valve.xml", "Lower", 4);  // the same id: the first one stays
    WriteSymbol(*tree, "ports/node_and_port.xml", "Five", 5);
    WriteSymbol(*tree, "ports/node.xml", "Node", 1);
    app.nozzleDirs = {tree->Path("ports")};

    EXPECT_THAT(app.GetPortEquipments(), ElementsAre(Pair(upper, app.GetNativeDisplayName(upper))));
}

}  // namespace
}  // namespace RoutingTests

// The navigator filter of an application: folders by the class rule and the specification's
// tree, objects by the tree's members, member view items, applying the filter to the
// navigator with the retitled member view item, expansion and refresh.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/navigator/ReuseNavigator.h"
#include "host/reference/HostCalls.h"
#include "host/reference/Localisation.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Navigator.h"
#include "host/reuseutils/ReusoUtils.h"
#include "routing/RoutingTestSupport.h"

namespace RoutingTests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::Reference::Navigator;

// Bundles the return value of a folder query with its two output parameters, so that one call can
// be checked on each of them.
struct FolderAnswer {
    bool hidden;
    int level;
    bool relationship;
};

// Sets up one configuration in which the rules can be told apart: a plain hidden class, a hidden
// class that is also a tee class, and a symbol type mask with a gap. The registry is a member
// because its address is handed to the navigator.
class Filter : public ManagedRouting {
protected:
    Filter() {
        app.SetAppDisplayName("Schematic");
        // The mask 5 is 4 + 1: symbol types 1 and 4 share a bit with it, type 2 does not.
        app.memberViewSymbolTypes = 5;
        app.hiddenClassIds = {"PID_VESSELS", "PID_OVER_STOCK"};
        // PID_OVER_STOCK is in both lists, which lets the tests see when being a tee class
        // overrides being hidden.
        app.teeClassIds = {"PID_OVER_STOCK"};
        registry.emplace(HostApplication::CurrentApplicationName(), &app.Navigator());
        Navigator::SetApplicationRegistry(&registry);
    }

    FolderAnswer Folder(const UString& classId) const {
        // The start values 7 and true differ from the reset values 0 and false, so an output left
        // untouched is noticed.
        FolderAnswer answer{false, 7, true};  // the outputs are always written
        // Navigator() is not const and this method is, so the navigator's interface is reached
        // through a const reference to the base.
        const Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
        answer.hidden =
            navigatorSide.IsFolderFilterOut(classId, &answer.level, &answer.relationship);
        return answer;
    }
    bool Hidden(const UString& classId) const { return Folder(classId).hidden; }

    Vantor::DiagrammingReuso::ApplicationRegistry registry;
};

TEST_F(Filter, NativeModeAndTheEmptyIdShowAndStillResetTheOutputs) {
    const FolderAnswer empty = Folder("");
    EXPECT_FALSE(empty.hidden);
    EXPECT_EQ(empty.level, 0);
    EXPECT_FALSE(empty.relationship);
    HostApplication::SetManagedMode(false);
    // PID_VESSELS is in the hidden list, so showing it here proves that native mode is decided
    // before the class rule.
    const FolderAnswer native = Folder("PID_VESSELS");
    EXPECT_FALSE(native.hidden);
    EXPECT_EQ(native.level, 0);
    EXPECT_FALSE(native.relationship);
    EXPECT_FALSE(app.Navigator().IsICOFilterOut("PID_NOZZLES::NOZ-2"));
}

// No authoring type is set, so the exemption for tee classes does not apply. ApplyFilter is not
// called either, which leaves the decision to the hidden list even though CS150 is current.
TEST_F(Filter, WithoutAuthoringTypeEveryHiddenClassIsHidden) {
    ActivateRouting();
    MakeCurrent("CS150");
    EXPECT_TRUE(Hidden("PID_VESSELS"));
    EXPECT_TRUE(Hidden("PID_OVER_STOCK"));  // also a tee class
    EXPECT_FALSE(Folder("PID_OVER_STOCK").relationship);
    EXPECT_FALSE(Hidden("PID_NOZZLES"));
}

// With authoring type 0 the effective list is the hidden classes minus the tee classes, here just
// PID_VESSELS. Ids are compared with letter case, so "pid_vessels" is shown. The list is built
// once: a class added to the configuration after the first query has no effect.
TEST_F(Filter, AuthoringSymbolsKeepsHiddenTeeClassesAndFixesTheListAtTheFirstCall) {
    app.SetAuthoringType(0);
    EXPECT_TRUE(Hidden("PID_VESSELS"));
    EXPECT_FALSE(Hidden("PID_OVER_STOCK"));
    EXPECT_FALSE(Hidden("pid_vessels"));
    app.hiddenClassIds.push_back("PID_NOZZLES");
    EXPECT_FALSE(Hidden("PID_NOZZLES"));
}

TEST_F(Filter, AuthoringPipeStocksShowsOnlyTheirParentAndChildClasses) {
    app.SetAuthoringType(1);
    EXPECT_FALSE(Hidden("PID_ROOT"));
    EXPECT_FALSE(Hidden("PID_PIPE_STOCK"));
    EXPECT_TRUE(Hidden("PID_NOZZLES"));
    // Unlike the list for symbols, this one follows a later change of the configuration. With no
    // pipe stock class left there is no parent or child to allow, so even the root is hidden.
    app.pipeStockClassIds.clear();
    for (const char* classId : {"PID_ROOT", "PID_PIPE_STOCK", "PID_NOZZLES"}) {
        EXPECT_TRUE(Hidden(classId)) << classId;
    }
}

// The tree takes part only when there is a routing view and ApplyFilter has been called; the steps
// add these conditions one at a time. After that a class without a node in the tree is hidden, and
// the relationship output depends on the nodes recorded for the current specification.
TEST_F(Filter, TheSpecificationsTreeDecidesOnceTheRoutingSideAskedForFiltering) {
    EXPECT_FALSE(Hidden("PID_NOZZLES"));  // no routing view
    ActivateRouting();
    EXPECT_FALSE(Hidden("PID_INSTRUMENTS"));  // no specification, filtering not asked for
    app.Routing().ApplyFilter();
    EXPECT_TRUE(Hidden("PID_INSTRUMENTS"));  // the empty tree has no node at all

    MakeCurrent("CS150");
    // Filtering again after the switch is needed because the relationship answers below rest on
    // the node list of CS150, which this call fills.
    app.Routing().ApplyFilter();  // records the relationship nodes
    EXPECT_TRUE(Hidden("PID_INSTRUMENTS"));
    const FolderAnswer nozzles = Folder("PID_NOZZLES");
    EXPECT_FALSE(nozzles.hidden);
    EXPECT_TRUE(nozzles.relationship);
    // The classification root counts with a relationship at the library root.
    EXPECT_TRUE(Folder("PID_ROOT").relationship);
    EXPECT_FALSE(Folder("PID_NOZZLES_FLANGED").relationship);

    MakeCurrent("SS316");  // relationships at PID_NOZZLES only, none at the library root
    app.Routing().ApplyFilter();
    EXPECT_TRUE(Folder("PID_ROOT").relationship);  // a node below it has relationships
    EXPECT_FALSE(Folder("PID_PIPE_STOCK").relationship);
}

// Objects are judged by the current specification's tree without any ApplyFilter call, unlike
// folders. Without a specification nothing is hidden, and an empty id is shown even with one.
TEST_F(Filter, AnObjectIsShownWhenItIsAMemberOfItsClassesNode) {
    ActivateRouting();
    EXPECT_FALSE(app.Navigator().IsICOFilterOut("PID_NOZZLES::NOZ-2"));  // no specification
    MakeCurrent("CS150");
    // Resetting after the switch keeps its host calls out of the count, so the single
    // SetMemberFlag call belongs to the lookup of noz-1.
    HostCalls::Reset();
    EXPECT_FALSE(app.Navigator().IsICOFilterOut("PID_NOZZLES::noz-1"));  // letter case ignored
    EXPECT_EQ(HostCalls::Of("IClassificationObject::SetMemberFlag"), 1u);
    EXPECT_TRUE(app.Navigator().IsICOFilterOut("PID_NOZZLES::NOZ-2"));
    EXPECT_TRUE(app.Navigator().IsICOFilterOut("PID_VESSELS::VSL-1"));  // no node for the class
    EXPECT_FALSE(app.Navigator().IsICOFilterOut(""));
}

TEST_F(Filter, AMemberViewItemSharesABitWithTheMaskAndHandsOutItsProxy) {
    // The proxy starts as an unrelated object, so the test can tell an untouched argument from a
    // replaced one. A null item must leave it as it was.
    TestApplication::ObjectPtr proxy = Vantor::Cavel::Core::ReusoUtils::GetICOByICOId("", "OVS-1");
    const auto kept = proxy;
    EXPECT_FALSE(app.Navigator().CheckReuseMemberViewItem(nullptr, proxy));
    EXPECT_EQ(proxy, kept);

    const auto nozzle = Vantor::Cavel::Core::ReusoUtils::GetICOByICOId("", "NOZ-2");
    // Type 4 & mask 5 gives 4, so the item qualifies and the proxy is replaced by NOZ-1. For type
    // 1 the result is 1, for type 2 it is 0, and with mask 0 no type can qualify.
    EXPECT_TRUE(app.Navigator().CheckReuseMemberViewItem(nozzle, proxy));  // type 4
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetObjectId(), "NOZ-1");
    EXPECT_TRUE(app.Navigator().CheckReuseMemberViewItem("PID_INSTRUMENTS::INS-1"));  // type 1
    EXPECT_FALSE(app.Navigator().CheckReuseMemberViewItem(kProcessLine));             // type 2
    app.memberViewSymbolTypes = 0;
    EXPECT_FALSE(app.Navigator().CheckReuseMemberViewItem("PID_INSTRUMENTS::INS-1"));
}

// One default filter call on a current specification does three things: it records the
// relationship nodes, runs the navigator's filter from the classification root, and writes the
// title to both the item and its tree text.
TEST_F(Filter, AppliedFilterRecordsTheNodesFiltersTheRootAndRetitlesTheItem) {
    ActivateRouting();
    Vantor::Routing::ReuseLibraryDatabase::Get()->SetCurrentSpecification("CS150");
    app.Navigator().ApplyDefaultFilter(REUSONAV__get_current_navigator());

    // The library root's relationship is left out; a node named twice is recorded once.
    EXPECT_THAT(app.specificationData.at(kCs150Id).libraryNodeIds,
                ElementsAre("PID_PIPE_STOCK", "PID_NOZZLES"));
    ASSERT_EQ(Navigator::FilterRuns().size(), 1u);
    EXPECT_EQ(Navigator::FilterRuns().back().rootClassId, "PID_ROOT");
    EXPECT_EQ(Navigator::MemberViewItemTitle(), "Schematic Specifications (CS150)");
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "Schematic Specifications (CS150)");

    // The translation is set after the first title was made, so the second title shows that the
    // text is looked up anew. %U is replaced by the application's display name and the
    // specification follows in brackets.
    Vantor::Reference::Localisation::SetTranslation("pidReuseSpecMemberViewSpecRoutingSpecsTitle",
                                                    "Spezifikationen von %U");
    MakeCurrent("SS316");
    app.Routing().ApplyFilter();
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "Spezifikationen von Schematic (SS316)");
    EXPECT_EQ(Navigator::MemberViewItemLogs(), 1);  // logged once, until the host closes it
    EXPECT_TRUE(app.routingFilterRequested);
}

TEST_F(Filter, InNativeModeTheRoutingSidesRequestIsRecordedAndNothingFiltered) {
    ActivateRouting();
    MakeCurrent("CS150");
    // A marker entry: recording nodes would replace it, so finding it unchanged shows that native
    // mode stops before that step. The request flag is set nonetheless.
    app.specificationData[kCs150Id].libraryNodeIds = {"kept"};
    HostApplication::SetManagedMode(false);
    app.Routing().ApplyFilter();
    app.Navigator().ApplyDefaultFilter(REUSONAV__get_current_navigator());
    EXPECT_TRUE(app.routingFilterRequested);
    EXPECT_THAT(Navigator::FilterRuns(), IsEmpty());
    EXPECT_THAT(app.specificationData.at(kCs150Id).libraryNodeIds, ElementsAre("kept"));
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "");
}

// With the flag set the call returns before any work, so not even the request for filtering is
// recorded.
TEST_F(Filter, TheDefaultFilterWaitsWhileTheNavigatorsRunFilterFlagIsSet) {
    ActivateRouting();
    Navigator::SetRunFilterFlag(true);
    app.Navigator().ApplyDefaultFilter(nullptr);
    EXPECT_THAT(Navigator::FilterRuns(), IsEmpty());
    EXPECT_FALSE(app.routingFilterRequested);
}

TEST_F(Filter, WithoutRoutingViewOnlyTheNavigatorIsFiltered) {
    // The empty key is the entry used while no specification is current. Without a routing view
    // the navigator's filter still runs, but node recording and the title are skipped.
    app.specificationData[""].libraryNodeIds = {"kept"};
    app.Navigator().ApplyDefaultFilter(nullptr);
    EXPECT_EQ(Navigator::FilterRuns().size(), 1u);
    EXPECT_THAT(app.specificationData.at("").libraryNodeIds, ElementsAre("kept"));
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "");
}

TEST_F(Filter, WithoutSpecificationTheNodeListIsEmptied) {
    ActivateRouting();
    // The same marker as without a routing view, but now the view exists, so ApplyFilter
    // overwrites the list with the empty result. The title names the missing specification "None".
    app.specificationData[""].libraryNodeIds = {"stale"};
    app.Routing().ApplyFilter();
    EXPECT_THAT(app.specificationData.at("").libraryNodeIds, IsEmpty());
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "Schematic Specifications (None)");
}

TEST_F(Filter, WithoutTheRootNodeTheRunFilterFlagIsClearedAndTheTitleStillSet) {
    ActivateRouting();
    Navigator::SetClassificationShown(false);
    // The flag has to be cleared although no filter could run; left set, it would hold back the
    // next ApplyDefaultFilter.
    Navigator::SetRunFilterFlag(true);
    app.Routing().ApplyFilter();
    EXPECT_THAT(Navigator::FilterRuns(), IsEmpty());
    EXPECT_FALSE(Navigator::RunFilterFlag());
    EXPECT_NE(Navigator::MemberViewItemTreeText(), "");
}

TEST_F(Filter, AnItemThatIsNoMemberViewItemKeepsItsTitle) {
    ActivateRouting();
    // With another class on the item, both the title change and the log entry are skipped.
    Navigator::SetMemberViewItemClass(Vantor::OM::ClassId{999999});
    app.Routing().ApplyFilter();
    EXPECT_EQ(Navigator::MemberViewItemTitle(), "");
    EXPECT_EQ(Navigator::MemberViewItemLogs(), 0);
}

// The listener filters from inside the announcement, as the routing side does. With the refresh
// argument false that nested ApplyFilter still records the nodes but puts off the navigator part.
TEST_F(Filter, AChangeWithoutRefreshRecordsNodesButLeavesNavigatorAndTitle) {
    ActivateRouting();
    RecordingListener listener{app};
    listener.SetFiltering(true);
    app.Routing().SetActivePipeSpecification(kCs150Id, false);
    EXPECT_THAT(app.specificationData.at(kCs150Id).libraryNodeIds,
                ElementsAre("PID_PIPE_STOCK", "PID_NOZZLES"));
    EXPECT_THAT(Navigator::FilterRuns(), IsEmpty());
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "");

    // The specification is already current, yet this call must still catch up on what was put off.
    // The run count of 1 shows that the earlier call added none.
    app.Routing().SetActivePipeSpecification(kCs150Id, true);  // the deferred filter
    EXPECT_EQ(Navigator::FilterRuns().size(), 1u);
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "Schematic Specifications (CS150)");
}

// An id of the form class::object supplies both parts itself; a bare object id needs a host query
// for its class. An unknown object is still passed on, with an empty class. In native mode the id
// is a file path and goes with the library directory.
TEST_F(Filter, ExpansionOpensTheNativeFileOrTheClassifiedObject) {
    app.classificationRootId = "PID_ROOT";
    app.Navigator().ExpandReuseLibrary("PID_NOZZLES::NOZ-1", true);
    // Leaves out the calls of the first expansion, so the single query counted is the one that
    // finds the class of NOZ-2.
    HostCalls::Reset();
    app.Navigator().ExpandReuseLibrary("NOZ-2", false);  // no class part: the object's class
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassId"), 1u);
    app.Navigator().ExpandReuseLibrary("NO-SUCH", false);
    HostApplication::SetManagedMode(false);
    app.libraryDir = "/lib";
    app.Navigator().ExpandReuseLibrary("/lib/valves/gate.xml", true);
    // A refresh is recorded apart from the expansions, which is why 4 expansions are expected from
    // the 4 expand calls, in call order.
    app.Routing().RefreshClassificationNode("PID_NOZZLES");

    const auto& expansions = Navigator::Expansions();
    ASSERT_EQ(expansions.size(), 4u);
    const auto classification = [](const Vantor::Reference::Expansion& e) {
        return std::vector<std::string>{e.rootClassId, e.classId, e.objectId};
    };
    EXPECT_THAT(classification(expansions[0]), ElementsAre("PID_ROOT", "PID_NOZZLES", "NOZ-1"));
    EXPECT_TRUE(expansions[0].select);
    EXPECT_EQ(expansions[0].mode, 2);
    EXPECT_THAT(classification(expansions[1]), ElementsAre("PID_ROOT", "PID_NOZZLES", "NOZ-2"));
    EXPECT_THAT(classification(expansions[2]), ElementsAre("PID_ROOT", "", "NO-SUCH"));
    EXPECT_FALSE(expansions[3].classification);
    EXPECT_EQ(expansions[3].libraryDir, "/lib");
    EXPECT_EQ(expansions[3].file, "/lib/valves/gate.xml");
    EXPECT_THAT(Navigator::RefreshedNodes(), ElementsAre("PID_NOZZLES"));
}

}  // namespace
}  // namespace RoutingTests

// Pipe specifications: ids and names, the active one, changing it with and without
// navigator filtering, pipe stocks per specification and discipline, over stocks and
// attribute relationships; every temporary switch is undone on every way out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "host/reference/HostCalls.h"
#include "host/reference/Preferences.h"
#include "host/reference/RoutingDatabase.h"
#include "host/routing/AttributeRelationship.h"
#include "routing/RoutingTestSupport.h"

namespace RoutingTests {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::Reference::RoutingDatabase;
using Announcement = RecordingListener::Announcement;

// Matches one announcement by the specification it named and by the navigator filter switch as it
// stood at that moment. Inside ElementsAre it also fixes the number and order of announcements.
auto AnnouncedAt(const std::string& specification, bool filtering) {
    return testing::AllOf(Field(&Announcement::specification, specification),
                          Field(&Announcement::applyNavigatorFilter, filtering));
}

// The listener member is built before the constructor body activates routing, so it is present
// from the start. The tests compare complete announcement lists, which therefore hold nothing but
// the changes a test makes itself.
class Specifications : public ManagedRouting {
protected:
    Specifications() { ActivateRouting(); }
    RecordingListener listener{app};
};

// An empty id has two causes here: no specification is current, or the current one, like NOPART,
// has no part to take an id from. Callers cannot tell them apart by the id. Availability depends
// on managed mode, not on a specification being current.
TEST_F(Specifications, TheActiveSpecificationIsThePartNameOfTheCurrentOne) {
    EXPECT_TRUE(app.Navigator().IsSpecificationAvailable());
    EXPECT_EQ(app.GetActivePipeSpecification(), "");
    MakeCurrent("CS150");
    EXPECT_EQ(app.GetActivePipeSpecification(), kCs150Id);
    MakeCurrent("NOPART");
    EXPECT_EQ(app.GetActivePipeSpecification(), "");

    HostApplication::SetManagedMode(false);
    EXPECT_FALSE(app.Navigator().IsSpecificationAvailable());
}

// The return value says whether the specification changed, so repeating CS150 gives false and
// announces nothing. The filter switch takes the caller's value only while the announcement runs:
// the listener sees false for SS316, yet the switch is true again afterwards, and the skipped
// filtering is remembered in specificationFilterDeferred.
TEST_F(Specifications, AChangeIsAnnouncedWithTheCallersRefreshAndTheNavigatorSwitchBack) {
    EXPECT_TRUE(app.Routing().SetActivePipeSpecification(kCs150Id, true));
    EXPECT_FALSE(app.Routing().SetActivePipeSpecification(kCs150Id, true));  // current already
    EXPECT_TRUE(app.Routing().SetActivePipeSpecification(kSs316Id, false));
    EXPECT_TRUE(app.specificationFilterDeferred);
    EXPECT_TRUE(app.applyNavigatorFilter);
    EXPECT_EQ(CurrentSpecificationName(), "SS316");
    EXPECT_THAT(listener.Announcements(),
                ElementsAre(AnnouncedAt("CS150", true), AnnouncedAt("SS316", false)));
}

// The second call changes nothing and returns false, but still announces CS150 with filtering
// because the first call had put it off. That settles the deferral, so the third call is silent
// and the list stays at two announcements.
TEST_F(Specifications, TheNextRefreshAfterADeferredChangeFiltersOnceEvenWhenCurrent) {
    app.Routing().SetActivePipeSpecification(kCs150Id, false);
    EXPECT_FALSE(app.Routing().SetActivePipeSpecification(kCs150Id, true));
    EXPECT_FALSE(app.specificationFilterDeferred);
    EXPECT_FALSE(app.Routing().SetActivePipeSpecification(kCs150Id, true));
    EXPECT_THAT(listener.Announcements(),
                ElementsAre(AnnouncedAt("CS150", false), AnnouncedAt("CS150", true)));
}

// Neither an id that matches no specification nor a change the database refuses leads to an
// announcement. The deferral therefore has to survive both calls, or the filtering put off by the
// first one would be lost. The count stays at the one announcement from the first call.
TEST_F(Specifications, ADeferralLastsUntilAnAnnouncementWithRefreshHasRun) {
    app.Routing().SetActivePipeSpecification(kCs150Id, false);
    EXPECT_FALSE(app.Routing().SetActivePipeSpecification("@DB/NO-SUCH/A", true));
    EXPECT_TRUE(app.specificationFilterDeferred);

    RoutingDatabase::RefuseSpecificationChanges(true);
    EXPECT_FALSE(app.Routing().SetActivePipeSpecification(kSs316Id, true));
    EXPECT_TRUE(app.specificationFilterDeferred);
    EXPECT_EQ(listener.Announcements().size(), 1u);
}

// The listener records the announcement before it raises, so the list shows that the filter switch
// was off at that point. The exception reaches the caller, the switch is put back, and no deferral
// is noted for a change that did not complete.
TEST_F(Specifications, ARaisingListenerLeavesTheSwitchesAsTheyWere) {
    listener.SetRaising(true);
    EXPECT_THROW(app.Routing().SetActivePipeSpecification(kCs150Id, false), std::runtime_error);
    EXPECT_TRUE(app.applyNavigatorFilter);
    EXPECT_FALSE(app.specificationFilterDeferred);
    EXPECT_THAT(listener.Announcements(), ElementsAre(AnnouncedAt("CS150", false)));
}

// The two conditions are tested separately: first managed mode without a view, then a view in
// native mode. Since the caller asks for no refresh, a deferral noted too early would show up
// here.
TEST(SpecificationSwitches, NativeModeOrNoRoutingViewChangesNothing) {
    TestApplication app;
    HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(kSnapshot);
    EXPECT_FALSE(app.Routing().SetActivePipeSpecification(kCs150Id, false));  // no view yet
    app.Navigator().Activate();
    HostApplication::SetManagedMode(false);
    EXPECT_FALSE(app.Routing().SetActivePipeSpecification(kCs150Id, false));
    EXPECT_FALSE(app.specificationFilterDeferred);
    EXPECT_TRUE(app.applyNavigatorFilter);
    EXPECT_EQ(CurrentSpecificationName(), "None");
}

// The marked id is an output that is written only when a marked specification is among those
// listed, so callers must give it a value beforehand. Listing also fills displayNames as a side
// effect. NOPART gets no entry of its own, because it has no part to supply an id.
TEST_F(Specifications, ListsTheDisciplinesSpecificationsByPartNameAndTheMarkedOne) {
    UString marked = "untouched";
    EXPECT_THAT(app.Routing().GetPipeSpecifications(marked),
                ElementsAre(Pair("", "None"), Pair(kCs150Id, "CS150"), Pair(kSs316Id, "SS316")));
    EXPECT_EQ(marked, kCs150Id);
    EXPECT_EQ(app.displayNames.at(kSs316Id), "SS316");

    RoutingDatabase::SetCurrentDiscipline(RoutingDatabase::InstrumentationDiscipline);
    marked = "untouched";
    EXPECT_THAT(app.Routing().GetPipeSpecifications(marked),
                ElementsAre(Pair("", "None"), Pair(kSs316Id, "SS316")));
    EXPECT_EQ(marked, "untouched");  // no marked specification in that discipline
}

// With the native folder in use, an id is the path of an existing file instead of a part id. SS316
// and NOPART have no file and are left out. The file one level up exists so that an unchecked
// "../CS150" would be found and listed.
TEST_F(Specifications, NativeSpecificationFilesNameTheIdsAndUnsafeNamesAreNeverRead) {
    const std::string folder = tree->Folder("specifications");
    const std::string cs150 = tree->Write("specifications/CS150.xml", "<Specification/>");
    tree->Write("CS150.xml", "<Specification/>");  // what "../CS150" would name
    app.pipeSpecUseNativeFolder = true;
    app.pipeSpecNativeFolder = folder;

    HostCalls::Reset();
    UString marked = "untouched";
    EXPECT_THAT(app.Routing().GetPipeSpecifications(marked),
                ElementsAre(Pair("", "None"), Pair(cs150, "CS150")));
    EXPECT_EQ(marked, cs150);
    // CS150, SS316 and NOPART are looked for; "../CS150" is not.
    EXPECT_EQ(HostCalls::Of("CFI_merge_filespec"), 3u);

    std::remove(cs150.c_str());
    marked = "untouched";
    app.Routing().GetPipeSpecifications(marked);
    EXPECT_EQ(marked, "untouched");  // the marked one has no file: skipped
}

// Because every unsafe name has a file waiting where the joined path would lead, its absence from
// the list shows that the name itself was rejected. For example, "." plus ".xml" leads to "..xml"
// and ".." to "...xml", both of which are written.
TEST_F(Specifications, ANameThatIsNoPlainFileNameIsNeitherJoinedNorListed) {
    // Each name, joined to the folder, would name a file that is there.
    const struct {
        const char* json;  // the name in the snapshot
        // The names with control characters are split into two literals because a hex escape takes
        // in all hex digits after it: written in one piece, the 150 would become part of the
        // escape.
        const char* file;  // what joining it would find
    } unsafe[] = {
        {"../CS150", "CS150.xml"},
        {".", "specifications/..xml"},
        {"..", "specifications/...xml"},
        {"CS\\u0001150",
         "specifications/CS\x01"
         "150.xml"},
        {"CS\\u007f150",
         "specifications/CS\x7f"
         "150.xml"},
        {"sub/CS150", "specifications/sub/CS150.xml"},
    };
    // SAFE comes first so that each further entry can simply begin with a comma. All entries
    // belong to discipline 1, which leaves the name as the only reason for a specification to be
    // missing from the list.
    std::string specifications = R"({"name":"SAFE","disciplines":[1]})";
    for (const auto& name : unsafe) {
        tree->Write(name.file, "<Specification/>");
        specifications += R"(,{"name":")" + std::string(name.json) + R"(","disciplines":[1]})";
    }
    const std::string safe = tree->Write("specifications/SAFE.xml", "<Specification/>");
    Vantor::Reference::ManagedServer::LoadSnapshot(tree->Write(
        "unsafe.json",
        R"({"serverVersion":[5,3,0],"routing":{"specifications":[)" + specifications + "]}}"));
    app.pipeSpecUseNativeFolder = true;
    app.pipeSpecNativeFolder = tree->Path("specifications");

    HostCalls::Reset();
    UString marked;
    EXPECT_THAT(app.Routing().GetPipeSpecifications(marked),
                ElementsAre(Pair("", "None"), Pair(safe, "SAFE")));
    EXPECT_EQ(HostCalls::Of("CFI_merge_filespec"), 1u) << "only SAFE is joined";
}

// Here the list lacks even the "None" entry, unlike a discipline without specifications of its
// own, and the marked id is not touched.
TEST_F(Specifications, WithoutMechanicalServicesThereIsNoSpecification) {
    RoutingDatabase::SetMechanicalServicesInstalled(false);
    UString marked = "untouched";
    EXPECT_THAT(app.Routing().GetPipeSpecifications(marked), IsEmpty());
    EXPECT_EQ(marked, "untouched");
}

// The first call stores its result, so the second makes no host call of any kind.
TEST_F(Specifications, TheClassificationRootForSpecificationsIsFoundOnce) {
    // PID_ROOT has no parent: the routing settings' library root is taken.
    EXPECT_EQ(app.Routing().GetClassificationRootIdForPipeSpec(), "PID_ROOT");
    HostCalls::Reset();
    EXPECT_EQ(app.Routing().GetClassificationRootIdForPipeSpec(), "PID_ROOT");
    EXPECT_EQ(HostCalls::Total(), 0u);
    EXPECT_EQ(app.Routing().GetLibraryRootIdForPipeSpecXML(), "ROUTING_PART_LIBRARY_ROOT_ID");
}

// PID_NOZZLES_FLANGED has a parent, so that parent is the answer and the routing settings are not
// needed. The application is never activated, which shows that the lookup does not depend on a
// routing view.
TEST(ClassificationRootForSpecifications, IsTheFirstParentOfTheClassificationRoot) {
    HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(kSnapshot);
    TestApplication app;
    app.classificationRootId = "PID_NOZZLES_FLANGED";
    EXPECT_EQ(app.Routing().GetClassificationRootIdForPipeSpec(), "PID_NOZZLES");
}

// Discipline names are matched with their letter case here: "Piping" and "piping" each have stocks
// of their own. A discipline without stocks, such as HVAC, still offers "None". The result is
// copied into a vector so that entries are compared in order.
TEST_F(Specifications, PipeStocksOfADisciplineWithTheNoStockEntry) {
    using Stocks = std::vector<std::pair<UString, UString>>;
    struct Case {
        const char* discipline;
        Stocks stocks;
    };
    const Case cases[] = {
        {"Piping",
         {{"", "None"},
          {"PID_PIPE_STOCK::STK-CS-2", "CS pipe 2 in"},
          {"PID_PIPE_STOCK::STK-CS-3", "CS pipe 3 in"}}},
        {"piping", {{"", "None"}, {"PID_PIPE_STOCK::STK-LOWER", "Lower-case piping"}}},
        {"Instrumentation", {{"", "None"}, {"PID_PIPE_STOCK::STK-TUBE", "Instrument tube"}}},
        {"HVAC", {{"", "None"}}},
    };
    HostCalls::Reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discipline);
        const auto stocks = app.Routing().GetPipeStocks(c.discipline);
        EXPECT_EQ(Stocks(stocks.begin(), stocks.end()), c.stocks);
    }
    // Gathered once for the specification: later disciplines only read attributes.
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassIds"), 1u);
}

// Asking for another specification's stocks makes it current, gathers them and goes back, which
// costs two switches and two announcements. Both run with the filter off, but unlike a caller's
// own change without refresh they leave no deferral behind. The second request is answered from
// the record, so both counts stay at 2.
TEST_F(Specifications, StocksOfAnotherSpecificationAreGatheredThereAndTheSwitchUndone) {
    UString marked;
    app.Routing().GetPipeSpecifications(marked);  // as the routing side does before it asks
    HostCalls::Reset();
    EXPECT_THAT(app.Routing().GetPipeStocksWithSpecification(kCs150Id, "Piping"),
                ElementsAre(Pair("", "None"), Pair("PID_PIPE_STOCK::STK-CS-2", "CS pipe 2 in")));
    EXPECT_EQ(CurrentSpecificationName(), "None");
    EXPECT_FALSE(app.specificationFilterDeferred);
    EXPECT_EQ(app.proxyAttributeId, 1002);
    EXPECT_THAT(listener.Announcements(),
                ElementsAre(AnnouncedAt("CS150", false), AnnouncedAt("None", false)));

    // Kept in the specification's record: asked again, nothing moves.
    app.Routing().GetPipeStocksWithSpecification(kCs150Id, "piping");
    EXPECT_EQ(listener.Announcements().size(), 2u);
    EXPECT_EQ(HostCalls::Of("ReuseLibraryDatabase::SetCurrentSpecification"), 2u);
}

// The way back cannot rely on the id. NOPART's id is empty, the same as for no specification, so
// returning by id would end at "None" instead of NOPART.
TEST_F(Specifications, AVisitEndsAtTheSpecificationItLeftAlsoWhenThatHasNoPart) {
    UString marked;
    app.Routing().GetPipeSpecifications(marked);
    MakeCurrent("NOPART");  // its id is the empty one, as no specification's is
    EXPECT_THAT(app.Routing().GetPipeStocksWithSpecification(kCs150Id, "Piping"),
                ElementsAre(Pair("", "None"), Pair("PID_PIPE_STOCK::STK-CS-2", "CS pipe 2 in")));
    EXPECT_EQ(CurrentSpecificationName(), "NOPART");
    EXPECT_THAT(listener.Announcements(),
                ElementsAre(AnnouncedAt("CS150", false), AnnouncedAt("NOPART", false)));
}

// Without a view the stocks are those of the whole class, so STK-CS-3 appears although CS150 does
// not offer it when visited. The second pass of the loop must return the same three entries from
// the record without gathering again.
TEST(PipeStocksWithoutRoutingView, AnySpecificationGetsTheClassesStocksOnceWithoutAVisit) {
    HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(kSnapshot);
    TestApplication app;  // never activated: nothing narrows, nothing can be switched
    HostCalls::Reset();
    for (int call = 0; call < 2; ++call) {
        EXPECT_THAT(app.Routing().GetPipeStocksWithSpecification(kCs150Id, "Piping"),
                    ElementsAre(Pair("", "None"), Pair("PID_PIPE_STOCK::STK-CS-2", "CS pipe 2 in"),
                                Pair("PID_PIPE_STOCK::STK-CS-3", "CS pipe 3 in")));
    }
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassIds"), 1u);
    EXPECT_EQ(HostCalls::Of("ReuseLibraryDatabase::SetCurrentSpecification"), 0u);
}

// The hook notes the proxy attribute at each attribute request; it must be 0 while stocks are
// named and 1002 again afterwards. The check for a non-empty list matters because Each(0) also
// holds for an empty one.
TEST_F(Specifications, StocksAreNamedWithProxiesOff) {
    std::vector<int> proxyAttribute;
    app.beforeSymbolAttrs = [&](const UString&) { proxyAttribute.push_back(app.proxyAttributeId); };
    app.Routing().GetPipeStocks("Piping");
    EXPECT_THAT(proxyAttribute, testing::Each(0));
    EXPECT_FALSE(proxyAttribute.empty());
    EXPECT_EQ(app.proxyAttributeId, 1002);
}

// The failure comes either from a listener during the switch or from the first attribute request
// after it. In both cases the previous specification and all switches must be back when the
// exception arrives. The record for CS150 exists but holds no stocks, so the retry gathers them
// afresh and returns "None" and one stock.
TEST_F(Specifications, AFailureWhileThereLeavesEverySwitchAndNoRecord) {
    const struct {
        const char* failure;
        bool listenerRaises;
    } cases[] = {{"a listener", true}, {"the host", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        TestApplication fresh;
        RecordingListener recording{fresh};
        recording.SetRaising(c.listenerRaises);
        if (!c.listenerRaises) {
            fresh.beforeSymbolAttrs = FailOnCall{1};
        }
        EXPECT_THROW(fresh.Routing().GetPipeStocksWithSpecification(kCs150Id, "Piping"),
                     std::runtime_error);
        EXPECT_EQ(CurrentSpecificationName(), "None");
        EXPECT_EQ(fresh.proxyAttributeId, 1002);
        EXPECT_TRUE(fresh.applyNavigatorFilter);
        EXPECT_FALSE(fresh.specificationFilterDeferred);
        EXPECT_THAT(fresh.specificationData.at(kCs150Id).pipeStocks, IsEmpty());

        recording.SetRaising(false);
        fresh.beforeSymbolAttrs = nullptr;
        EXPECT_EQ(fresh.Routing().GetPipeStocksWithSpecification(kCs150Id, "Piping").size(), 2u);
        // Cleared while fresh and recording still exist, since both are destroyed at the end of
        // this iteration.
        Vantor::Reference::ManagedServer::ClearSpecificationChangedListeners();
    }
}

// If the wanted specification does not become current, the result is empty, without even "None",
// because stocks gathered then would belong to another specification. Nothing is recorded as an
// answer either, so the same request succeeds once changes are allowed again.
TEST_F(Specifications, ASwitchThatDoesNotReachTheSpecificationGathersNothing) {
    EXPECT_THAT(app.Routing().GetPipeStocksWithSpecification("@DB/NO-SUCH/A", "Piping"), IsEmpty());
    RoutingDatabase::RefuseSpecificationChanges(true);
    EXPECT_THAT(app.Routing().GetPipeStocksWithSpecification(kCs150Id, "Piping"), IsEmpty());
    EXPECT_THAT(app.specificationData.at(kCs150Id).pipeStocks, IsEmpty());

    RoutingDatabase::RefuseSpecificationChanges(false);
    EXPECT_EQ(app.Routing().GetPipeStocksWithSpecification(kCs150Id, "Piping").size(), 2u);
}

// An application without over stock classes still offers "None". The count of 0 covers both
// applications: the first answers from what it kept, the second has no class to ask for.
TEST_F(Specifications, OverStocksAlwaysOfferNoneAndAreGatheredOnce) {
    EXPECT_THAT(app.Routing().GetOverStocks(),
                ElementsAre(Pair("", "None"), Pair("PID_OVER_STOCK::OVS-1", "Over stock")));
    TestApplication without;
    without.overStockClassIds = {};
    EXPECT_THAT(without.Routing().GetOverStocks(), ElementsAre(Pair("", "None")));
    HostCalls::Reset();
    app.Routing().GetOverStocks();
    without.Routing().GetOverStocks();
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassIds"), 0u);
}

// No test setup switches to managed mode here. The lists are empty without "None", yet each
// request creates its record, under the empty id when no specification is given and under "X" as
// passed. The at() calls would throw if a record were absent.
TEST(NativeRoutingData, StocksAreEmptyButTheRecordAndDisciplineMapExist) {
    TestApplication app;
    EXPECT_THAT(app.Routing().GetPipeStocks("Piping"), IsEmpty());
    EXPECT_THAT(app.Routing().GetPipeStocksWithSpecification("X", "Piping"), IsEmpty());
    EXPECT_THAT(app.Routing().GetOverStocks(), IsEmpty());
    EXPECT_EQ(app.specificationData.at("").pipeStocksByDiscipline.count("Piping"), 1u);
    EXPECT_EQ(app.specificationData.at("X").pipeStocksByDiscipline.count("Piping"), 1u);
}

// Keeps order and duplicates, so tests can see how often a node contributes.
std::vector<std::string> NodesOf(const std::vector<Vantor::Routing::AttributeRelationship>& list) {
    std::vector<std::string> nodes;
    for (const auto& relationship : list) {
        nodes.push_back(relationship.GetLibraryNodeId().utf8());
    }
    return nodes;
}

TEST_F(Specifications, RelationshipsAtTheLibraryRootTheNodeAndItsParentsWithRelationships) {
    MakeCurrent("CS150");
    // The node list is set by hand under the part id, while the requests below name the
    // specification as "CS150"; the name has to be resolved to that record.
    app.specificationData[kCs150Id].libraryNodeIds = {"PID_PIPE_STOCK", "PID_NOZZLES"};

    std::vector<Vantor::Routing::AttributeRelationship> relationships;
    // The flanged node is not in the list of nodes with relationships, so only the library root
    // and its parent PID_NOZZLES contribute.
    app.Routing().GetAttributeRelationships("CS150", "PID_NOZZLES_FLANGED", relationships);
    EXPECT_THAT(NodesOf(relationships), ElementsAre("ROUTING_PART_LIBRARY_ROOT_ID", "PID_NOZZLES"));

    relationships.clear();
    // PID_PIPE_STOCK is expected twice: entries are not reduced to one per node.
    app.Routing().GetAttributeRelationships("CS150", "PID_PIPE_STOCK", relationships);
    EXPECT_THAT(NodesOf(relationships),
                ElementsAre("ROUTING_PART_LIBRARY_ROOT_ID", "PID_PIPE_STOCK", "PID_PIPE_STOCK"));

    // An empty node, an empty name and an unknown name each leave the caller's list as it was. The
    // "kept" element would reveal both clearing and adding.
    for (const auto& [name, node] : {std::pair<const char*, const char*>{"CS150", ""},
                                     {"", "PID_PIPE_STOCK"},
                                     {"NO-SUCH", "PID_PIPE_STOCK"}}) {
        relationships.assign(1, Vantor::Routing::AttributeRelationship("kept"));
        app.Routing().GetAttributeRelationships(name, node, relationships);
        EXPECT_THAT(NodesOf(relationships), ElementsAre("kept"));
    }
}

// Both queries leave out the node they are asked about. PID_NOZZLES is in the list, yet it has no
// parent with relationships and no child with any, while PID_ROOT counts because nodes below it
// are listed.
TEST_F(Specifications, ParentsAndChildrenWithRelationshipsOfTheActiveSpecification) {
    MakeCurrent("CS150");
    app.specificationData[kCs150Id].libraryNodeIds = {"PID_PIPE_STOCK", "PID_NOZZLES"};

    EXPECT_THAT(app.GetParentWithAttributeRelationship("PID_NOZZLES_FLANGED"),
                ElementsAre("PID_NOZZLES"));
    EXPECT_THAT(app.GetParentWithAttributeRelationship("PID_NOZZLES"), IsEmpty());
    EXPECT_THAT(app.GetParentWithAttributeRelationship(""), IsEmpty());
    EXPECT_TRUE(app.IsChildrenWithAttributeRelationship("PID_ROOT"));
    EXPECT_FALSE(app.IsChildrenWithAttributeRelationship("PID_NOZZLES"));
    EXPECT_FALSE(app.IsChildrenWithAttributeRelationship(""));

    // A new list of nodes is answered for itself, not from what the last one gave.
    app.specificationData[kCs150Id].libraryNodeIds = {"PID_NOZZLES_FLANGED"};
    // With only the flanged node listed both answers turn round: PID_NOZZLES now has a child with
    // relationships, and the flanged node no longer has such a parent. An answer remembered from
    // the earlier list would fail here.
    EXPECT_TRUE(app.IsChildrenWithAttributeRelationship("PID_NOZZLES"));
    EXPECT_THAT(app.GetParentWithAttributeRelationship("PID_NOZZLES_FLANGED"), IsEmpty());
}

}  // namespace
}  // namespace RoutingTests

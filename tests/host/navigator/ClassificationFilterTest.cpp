// Filtering a classification node: the navigator walks the classification below the node's
// root class as it fills its tree, asking the current application's predicates in its
// order, and records what it showed; the root nodes it hands out; the refusals; and the
// bounds that keep a deep or widely shared hierarchy from running away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "host/navigator/NavigatorTestSupport.h"
#include "host/navigator/ReuseNavigator.h"
#include "support/TempTree.h"

namespace NavigatorTests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::Reference::Navigator;
using Vantor::Reference::NavigatorItem;
using Vantor::ToolingUI::REUSONAVClassificationRootNode;

// The tests run the navigator's two host functions in sequence, first fetching the node of a root
// class and then setting the filter to it. They judge each walk by two logs: the calls the stub
// application received and the runs the navigator recorded. The navigator's switches, item limit
// and runs are reached through static functions, so a test that changes a switch between cases
// puts it back before the next one. The bound tests replace the fixture's classes with generated
// ones, measured by small recursive helpers.
class ClassificationFilter : public ManagedNavigatorTest {
protected:
    int Filter(const char* rootClassId, bool includeContent = true) {
        REUSONAVClassificationRootNode* node =
            REUSONAV_get_classification_root_node(rootClassId, nullptr);
        // The check is an EXPECT because a fatal gtest assertion needs a function returning void.
        // A null node is therefore passed on to the next call, which answers UnknownNodeResult.
        EXPECT_NE(node, nullptr) << rootClassId;
        return REUSONAV_set_filter_to_classification_node(node, includeContent, true, nullptr);
    }
};

TEST_F(ClassificationFilter, AsksEveryQuestionInTheNavigatorsOrder) {
    App().hiddenFolders = {"HIDDEN"};
    App().hiddenObjects = {"VALVES::BALL-1"};
    App().notMemberViewItems = {"VALVES::CHECK-1"};
    // The four calls made for an object that no question before the last one hides. The path id
    // stands in brackets after the name call, and is empty for an object without one.
    const auto object = [](const std::string& id, const std::string& pathId) {
        return std::vector<std::string>{"GetSymbolId " + id,
                                        "GetSymbolName " + id + " object [" + pathId + "]",
                                        "IsICOFilterOut " + id, "CheckReuseMemberViewItem " + id};
    };
    // ROOT has no objects of its own, so the walk goes straight on to VALVES. The objects of a
    // folder are cached together in one call before the first of them is asked about.
    std::vector<std::string> expected = {"IsFolderFilterOut ROOT", "IsFolderFilterOut VALVES",
                                         "CacheSymbolFile GATE-1,BALL-1,CHECK-1"};
    const auto append = [&](std::vector<std::string> calls) {
        expected.insert(expected.end(), calls.begin(), calls.end());
    };
    append(object("VALVES::GATE-1", "@DB/GATE/A"));
    // A hidden object is not asked whether it is a member view item.
    append({"GetSymbolId VALVES::BALL-1", "GetSymbolName VALVES::BALL-1 object []",
            "IsICOFilterOut VALVES::BALL-1"});
    // CHECK-1 is turned down only by the last question, so its four calls look the same as those
    // of a shown object.
    append(object("VALVES::CHECK-1", ""));
    // ACTUATED is a child of VALVES and comes after all of the objects in VALVES: a folder's own
    // objects precede its subfolders.
    append({"IsFolderFilterOut ACTUATED", "CacheSymbolFile ACT-1"});
    append(object("ACTUATED::ACT-1", "@DB/ACT/B"));
    // The hidden folder's child and objects are never asked; a folder without objects
    // caches nothing; a class with two parents is asked again under the second.
    append({"IsFolderFilterOut HIDDEN", "IsFolderFilterOut INSTRUMENTS",
            "IsFolderFilterOut ACTUATED", "CacheSymbolFile ACT-1"});
    append(object("ACTUATED::ACT-1", "@DB/ACT/B"));

    EXPECT_EQ(Filter("ROOT"), 0);
    // Comparing the whole log makes an extra, missing or misplaced call fail, including any
    // question about what lies below HIDDEN.
    EXPECT_EQ(App().Calls(), expected);
    EXPECT_EQ(HostCalls::Of("REUSONAV_set_filter_to_classification_node"), 1u);
    // The path ids did reach the application, as the name calls above show, yet the counters of
    // these two host functions stay at zero.
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetICOItemRevPathId"), 0u) << "the host's own read";
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetClassICOsByClassId"), 0u);
}

TEST_F(ClassificationFilter, RecordsTheTreeWithTheNamesAndWhatHidEachItem) {
    App().hiddenFolders = {"HIDDEN"};
    App().hiddenObjects = {"VALVES::BALL-1"};
    App().notMemberViewItems = {"VALVES::CHECK-1"};
    App().folderLevels = {{"INSTRUMENTS", 3}};
    App().foldersWithRelationship = {"VALVES"};
    ASSERT_EQ(Filter("ROOT"), 0);

    ASSERT_EQ(Navigator::FilterRuns().size(), 1u);
    // This reference and the two items taken from it below point into the recorded run. They are
    // read only before the next Filter call adds another run.
    const auto& run = Navigator::FilterRuns().front();
    EXPECT_EQ(run.rootClassId, "ROOT");
    EXPECT_TRUE(run.includeContent);
    EXPECT_FALSE(run.cut);
    // Hidden items keep their place in the tree together with the question that hid them. A hidden
    // object still has its name, because the name is asked for before the filter; a hidden folder
    // has no children.
    EXPECT_THAT(Outline(run.root),
                ElementsAre("[ROOT]",                                       //
                            "  [VALVES]",                                   //
                            "    VALVES::GATE-1 'name of VALVES::GATE-1'",  //
                            "    VALVES::BALL-1 'name of VALVES::BALL-1' hidden by IsICOFilterOut",
                            "    VALVES::CHECK-1 'name of VALVES::CHECK-1' hidden by "
                            "CheckReuseMemberViewItem",
                            "    [ACTUATED]",                                   //
                            "      ACTUATED::ACT-1 'name of ACTUATED::ACT-1'",  //
                            "  [HIDDEN] hidden by IsFolderFilterOut",           //
                            "  [INSTRUMENTS]",                                  //
                            "    [ACTUATED]",                                   //
                            "      ACTUATED::ACT-1 'name of ACTUATED::ACT-1'"));
    // The index counts the hidden folder too: VALVES is 0, HIDDEN is 1 and INSTRUMENTS is 2.
    const NavigatorItem& valves = run.root.children[0];
    const NavigatorItem& instruments = run.root.children[2];
    EXPECT_TRUE(valves.hasRelationship);
    EXPECT_EQ(valves.name, "VALVES");
    EXPECT_FALSE(instruments.hasRelationship);
    EXPECT_EQ(instruments.level, 3);

    // Every call records a run of its own, of the server as it is then.
    App().hiddenFolders = {"VALVES", "INSTRUMENTS"};
    ASSERT_EQ(Filter("ROOT"), 0);
    ASSERT_EQ(Navigator::FilterRuns().size(), 2u);
    // The new set replaced the old one, so HIDDEN is now open and its child and object appear for
    // the first time, while the first run stays on record.
    EXPECT_THAT(Outline(Navigator::FilterRuns().back().root),
                ElementsAre("[ROOT]", "  [VALVES] hidden by IsFolderFilterOut", "  [HIDDEN]",
                            "    [HIDDEN_CHILD]",
                            "      HIDDEN_CHILD::NEVER-1 'name of HIDDEN_CHILD::NEVER-1'",
                            "  [INSTRUMENTS] hidden by IsFolderFilterOut"));
}

TEST_F(ClassificationFilter, WithoutContentOrWithAHiddenRootOnlyTheRootIsAsked) {
    EXPECT_EQ(Filter("ROOT", false), 0);
    EXPECT_THAT(App().Calls(), ElementsAre("IsFolderFilterOut ROOT"));
    EXPECT_FALSE(Navigator::FilterRuns().back().includeContent);
    EXPECT_THAT(Navigator::FilterRuns().back().root.children, IsEmpty());

    // The log grows across runs. Without clearing it, the second check would find the root's
    // question twice.
    App().Calls().clear();
    App().hiddenFolders = {"ROOT"};
    EXPECT_EQ(Filter("ROOT"), 0);
    EXPECT_THAT(App().Calls(), ElementsAre("IsFolderFilterOut ROOT"));
    EXPECT_THAT(Outline(Navigator::FilterRuns().back().root),
                ElementsAre("[ROOT] hidden by IsFolderFilterOut"));
}

TEST_F(ClassificationFilter, RootNodesExistForTheServersClassesWhileTheNavigatorShowsThem) {
    REUSONAVClassificationRootNode* root = REUSONAV_get_classification_root_node("ROOT", nullptr);
    ASSERT_NE(root, nullptr);
    // Passing null for the navigator and passing the current one must lead to the same node, so
    // the pointers themselves are compared.
    EXPECT_EQ(REUSONAV_get_classification_root_node("ROOT", REUSONAV__get_current_navigator()),
              root)
        << "one node per root class";
    REUSONAVClassificationRootNode* other =
        REUSONAV_get_classification_root_node("OTHER_ROOT", nullptr);
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, root);
    EXPECT_NE(REUSONAV_get_classification_root_node("VALVES", nullptr), nullptr)
        << "any class may be a root";

    // The first three cases vary the id and the last three vary the state of the host. The id
    // "root" shows that ids are matched by exact case.
    const struct {
        const char* why;
        std::function<void()> setUp;
        const char* rootClassId;
    } nulls[] = {
        {"unknown class", [] {}, "NO_SUCH_CLASS"},
        {"empty id", [] {}, ""},
        {"letter case", [] {}, "root"},
        {"navigator hidden", [] { Navigator::SetShown(false); }, "ROOT"},
        {"classification not shown", [] { Navigator::SetClassificationShown(false); }, "ROOT"},
        {"native mode", [] { HostApplication::SetManagedMode(false); }, "ROOT"},
    };
    for (const auto& c : nulls) {
        c.setUp();
        EXPECT_EQ(REUSONAV_get_classification_root_node(c.rootClassId, nullptr), nullptr) << c.why;
        // All three switches are restored after every case, whichever was changed. Otherwise a
        // later case could get its null from an earlier setting.
        Navigator::SetShown(true);
        Navigator::SetClassificationShown(true);
        HostApplication::SetManagedMode(true);
    }
    // Calls that returned null count as well: ROOT twice, OTHER_ROOT and VALVES make four, and the
    // six cases above bring the total to ten.
    EXPECT_EQ(HostCalls::Of("REUSONAV_get_classification_root_node"), 4u + std::size(nulls));
}

TEST_F(ClassificationFilter, RefusesWithoutNavigatorNodeOrApplicationAndRecordsNothing) {
    REUSONAVClassificationRootNode* root = REUSONAV_get_classification_root_node("ROOT", nullptr);
    ASSERT_NE(root, nullptr);
    // A derived type gives an object that is a valid root node by type but was not handed out by
    // the navigator, so only its identity can give it away.
    struct ForeignNode : REUSONAVClassificationRootNode {};
    ForeignNode foreign;
    // The same stub is registered under another name, so the lookup fails because of the name and
    // not for want of an application.
    Vantor::DiagrammingReuso::ApplicationRegistry otherApplications{{"OTHER_APP", &App()}};

    const struct {
        const char* why;
        std::function<void()> setUp;
        Vantor::ToolingUI::REUSONAVNode* node;
        int result;
    } refusals[] = {
        {"navigator hidden", [] { Navigator::SetShown(false); }, root,
         Navigator::NoNavigatorResult},
        {"null node", [] {}, nullptr, Navigator::UnknownNodeResult},
        {"node of another navigator", [] {}, &foreign, Navigator::UnknownNodeResult},
        {"no registry", [] { Navigator::SetApplicationRegistry(nullptr); }, root,
         Navigator::NoApplicationResult},
        {"no entry for the current application",
         [&] { Navigator::SetApplicationRegistry(&otherApplications); }, root,
         Navigator::NoApplicationResult},
    };
    for (const auto& c : refusals) {
        c.setUp();
        // The host function is called directly because Filter would fetch a node of its own, which
        // is null while the navigator is hidden.
        EXPECT_EQ(REUSONAV_set_filter_to_classification_node(c.node, true, true, nullptr), c.result)
            << c.why;
        Navigator::SetShown(true);
        Navigator::SetApplicationRegistry(&stub.registry);
    }
    EXPECT_THAT(Navigator::FilterRuns(), IsEmpty());
    EXPECT_THAT(App().Calls(), IsEmpty());

    // A node handed out earlier is still the navigator's after the server changed.
    HostApplication::SetManagedMode(false);
    EXPECT_EQ(REUSONAV_set_filter_to_classification_node(root, true, true, nullptr), 0);
    // The run succeeds and keeps the root, but in native mode no classes are found below it,
    // although content was asked for.
    EXPECT_THAT(Outline(Navigator::FilterRuns().back().root), ElementsAre("[ROOT]"));
}

TEST_F(ClassificationFilter, AnApplicationsErrorReachesTheCallerAndNothingIsRecorded) {
    // INSTRUMENTS is the last folder below ROOT, so the error comes after VALVES has been walked.
    // The finished part must not be recorded either.
    App().failingFolder = "INSTRUMENTS";
    EXPECT_THROW(Filter("ROOT"), std::runtime_error);
    EXPECT_THAT(Navigator::FilterRuns(), IsEmpty());
    App().failingFolder.clear();
    EXPECT_EQ(Filter("ROOT"), 0);
    EXPECT_EQ(Navigator::FilterRuns().size(), 1u);
}

// A snapshot of generated classes: each entry an id with its parents.
std::string WriteClasses(
    const ReusoTest::TempTree& tree,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& classes) {
    std::string json = R"({"serverVersion": [5, 3, 0], "classes": [)";
    for (std::size_t i = 0; i < classes.size(); ++i) {
        // Ids go into the JSON unescaped, so they must not contain quotes or backslashes. The pair
        // L1 with parent J0 becomes {"id": "L1", "parents": ["J0"]}.
        json += (i == 0 ? "" : ",") + std::string(R"({"id": ")") + classes[i].first + "\"";
        std::string parents;
        for (const std::string& parent : classes[i].second) {
            parents += (parents.empty() ? "\"" : ",\"") + parent + "\"";
        }
        // A class without parents gets no "parents" key at all, rather than an empty list.
        json += parents.empty() ? "}" : R"(, "parents": [)" + parents + "]}";
    }
    return tree.Write("server.json", json + "]}");
}

// Counts the item itself and everything below it, so a lone root gives 1, in line with the item
// limit, which also counts the root.
std::size_t Items(const NavigatorItem& item) {
    std::size_t count = 1;
    for (const auto& child : item.children) {
        count += Items(child);
    }
    return count;
}

// Counts levels, not steps: a root without children has depth 1.
std::size_t Depth(const NavigatorItem& item) {
    std::size_t deepest = 0;
    for (const auto& child : item.children) {
        deepest = std::max(deepest, Depth(child));
    }
    return deepest + 1;
}

TEST_F(ClassificationFilter, ADeepHierarchyIsCutAtTheDepthBound) {
    ReusoTest::TempTree tree;
    std::vector<std::pair<std::string, std::vector<std::string>>> chain{{"C0", {}}};
    // Each class has the one before it as its parent, which makes a single line three times as
    // long as the bound allows.
    for (int i = 1; i < 3 * Navigator::MaxDepth; ++i) {
        chain.push_back({"C" + std::to_string(i), {"C" + std::to_string(i - 1)}});
    }
    Vantor::Reference::ManagedServer::LoadSnapshot(WriteClasses(tree, chain));

    ASSERT_EQ(Filter("C0"), 0);
    const auto& run = Navigator::FilterRuns().back();
    EXPECT_TRUE(run.cut);
    EXPECT_EQ(Depth(run.root), static_cast<std::size_t>(Navigator::MaxDepth));
    // These classes have no objects, so each shown folder costs exactly one question. The equal
    // count proves that the class beyond the bound is not even asked about.
    EXPECT_EQ(App().Calls().size(), static_cast<std::size_t>(Navigator::MaxDepth));
}

// Twenty diamonds in a row reach the last class along 2^20 paths: the tree stops at the item
// bound instead of growing without end.
TEST_F(ClassificationFilter, AWidelySharedHierarchyIsCutAtTheItemBound) {
    ReusoTest::TempTree tree;
    std::vector<std::pair<std::string, std::vector<std::string>>> diamonds{{"J0", {}}};
    // Each round adds two classes below the last junction and a new junction below both, doubling
    // the paths: J1 is reached 2 ways, J2 4 ways and J3 8 ways. Only 61 classes are needed in all.
    for (int i = 1; i <= 20; ++i) {
        const std::string below = "J" + std::to_string(i - 1);
        const std::string left = "L" + std::to_string(i);
        const std::string right = "R" + std::to_string(i);
        diamonds.push_back({left, {below}});
        diamonds.push_back({right, {below}});
        diamonds.push_back({"J" + std::to_string(i), {left, right}});
    }
    Vantor::Reference::ManagedServer::LoadSnapshot(WriteClasses(tree, diamonds));

    ASSERT_EQ(Filter("J0"), 0);
    const auto& run = Navigator::FilterRuns().back();
    EXPECT_TRUE(run.cut);
    EXPECT_EQ(Items(run.root), static_cast<std::size_t>(Navigator::MaxItems));

    Vantor::Reference::ManagedServer::LoadSnapshot(ClassificationSnapshot);
    ASSERT_EQ(Filter("ROOT"), 0);
    EXPECT_FALSE(Navigator::FilterRuns().back().cut) << "every run starts afresh";
}

// The navigator on screen stops at MaxItems; a report of the whole library lifts the limit,
// and a limit of its own cuts the tree where it says, telling that the items ran out.
TEST_F(ClassificationFilter, TheItemLimitIsTheNavigatorsUntilSetAndEveryRunSaysWhatCutIt) {
    ReusoTest::TempTree tree;
    std::vector<std::pair<std::string, std::vector<std::string>>> wide{{"W", {}}};
    // With the root W this makes MaxItems + 11 items, just over the default limit and only two
    // levels deep.
    for (int i = 0; i < Navigator::MaxItems + 10; ++i) {
        wide.push_back({"W" + std::to_string(i), {"W"}});
    }
    Vantor::Reference::ManagedServer::LoadSnapshot(WriteClasses(tree, wide));
    struct Case {
        std::size_t limit;  // 0: as the host starts
        std::size_t items;
        bool cut;
    };
    // The case with limit 0 must come first, since a limit once set stays for the runs after it. A
    // limit equal to the number of items is no cut, and a limit of 7 leaves the root and six
    // children.
    const Case cases[] = {
        {0, Navigator::MaxItems, true},
        {Navigator::NoItemLimit, wide.size(), false},
        {wide.size(), wide.size(), false},
        {7, 7, true},
    };
    for (const Case& c : cases) {
        if (c.limit != 0) {
            Navigator::SetItemLimit(c.limit);
        }
        ASSERT_EQ(Filter("W"), 0);
        const auto& run = Navigator::FilterRuns().back();
        EXPECT_EQ(Items(run.root), c.items) << c.limit;
        EXPECT_EQ(run.cut, c.cut) << c.limit;
        EXPECT_EQ(run.cutAt.items, c.cut) << c.limit;
        // The tree is far too shallow for the depth bound, so a cut here must be put down to the
        // items alone.
        EXPECT_FALSE(run.cutAt.depth) << c.limit;
    }
    // The last case left the limit at 7; Reset has to bring back the default.
    Navigator::Reset();
    EXPECT_EQ(Navigator::ItemLimit(), static_cast<std::size_t>(Navigator::MaxItems));
}

}  // namespace
}  // namespace NavigatorTests

// The snapshot's pipe specifications as the routing side hands them out: one shared record per
// specification, node ids compared exactly, and the reuse trees the snapshot accepts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/XMLSpecificationsManager.h"

namespace {

using namespace ManagedServerTests;
using Vantor::UString;
using Vantor::Reference::ManagedServer;
using Vantor::Reference::SnapshotError;
using Vantor::Routing::AttributeRelationship;
using Vantor::Routing::ReuseLibraryDatabase;
using Vantor::Routing::Specification;
using Vantor::Routing::XMLSpecificationsManager;

// Comparing addresses, not contents, shows that both requests refer to one list. Since the record
// is shared, a specification obtained earlier stays valid when another snapshot takes the model's
// place, but it goes on showing the old data.
TEST_F(ManagedLibraryTest, EveryRequestSharesTheSpecificationsRecordWhichOutlivesTheModel) {
    Specification first;
    Specification second;
    ASSERT_TRUE(XMLSpecificationsManager::GetSpecificationByName("CS150", first));
    ASSERT_TRUE(XMLSpecificationsManager::GetSpecificationByName("CS150", second));
    EXPECT_EQ(&first.GetAttributeRelationships(), &second.GetAttributeRelationships())
        << "one list, not a copy per request";

    ManagedServer::LoadSnapshot(ReplacementSnapshot);
    ASSERT_EQ(first.GetAttributeRelationships().size(), 2u) << "still the old record's";
    EXPECT_EQ(first.GetAttributeRelationships()[1].GetLibraryNodeId(), "PID_PIPE_STOCK");
    EXPECT_FALSE(first.GetPartIdentifier().IsNull());
}

TEST_F(ManagedLibraryTest, ANodeIdInAnotherLetterCaseHoldsNoRelationship) {
    Specification specification;
    ASSERT_TRUE(XMLSpecificationsManager::GetSpecificationByName("CS150", specification));
    // Shared by both misses to show that a node without relationships adds nothing to the list.
    std::vector<AttributeRelationship> found;
    // One id differs in letter case and one by a trailing blank; neither is folded or trimmed to
    // match.
    for (const char* nodeId : {"pid_pipe_stock", "PID_PIPE_STOCK "}) {
        EXPECT_FALSE(specification.HasAttributeRelationship(nodeId)) << nodeId;
        specification.GetAttributeRelationshipsAtNode(nodeId, found);
    }
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(specification.HasAttributeRelationship("PID_PIPE_STOCK"));
    specification.GetAttributeRelationshipsAtNode("PID_PIPE_STOCK", found);
    EXPECT_EQ(found.size(), 1u);
}

// A snapshot whose specification's tree nests its root's child levels deep, each node a class
// of its own.
std::string NestedTree(int levels) {
    // Class C0 is the root, and each later class names the one before it as its parent, so the
    // nesting of the tree agrees with the class hierarchy.
    std::string classes = R"({"id":"C0"})";
    std::string tree = R"({"id":"C0")";
    // Collects the closing brackets while the tree text is still open. For one level the tree is
    // {"id":"C0","children":[{"id":"C1" and closing has become }]}, which ends C1, the list and C0
    // in that order.
    std::string closing = "}";
    for (int level = 1; level <= levels; ++level) {
        const std::string id = "C" + std::to_string(level);
        classes += R"(,{"id":")" + id + R"(","parents":["C)" + std::to_string(level - 1) + "\"]}";
        tree += R"(,"children":[{"id":")" + id + "\"";
        closing += "]}";
    }
    return R"({"serverVersion":[5,3,0],"classes":[)" + classes +
           R"(],"routing":{"specifications":[{"name":"DEEP","tree":)" + tree + closing + "}]}}";
}

// The root is level 0, so C100 is the deepest node accepted. Finding it by name shows that the
// tree was loaded in full and not cut off at some depth.
TEST(ReuseTreeDepth, ANodeNestedAHundredLevelsBelowTheRootLoadsOneMoreDoesNot) {
    TemporaryDirectory directory;
    ManagedServer::LoadSnapshot(directory.Write("deep.json", NestedTree(100)).string());
    ASSERT_TRUE(ReuseLibraryDatabase::Get()->SetCurrentSpecification("DEEP"));
    EXPECT_NE(ReuseLibraryDatabase::Get()->GetMasterRoot()->FindNode("C100"), nullptr);

    const std::string tooDeep = directory.Write("deeper.json", NestedTree(101)).string();
    // Builds the expected place of the error. Each node has one child at index 0, so the node at
    // level 101 is reached by 101 repeats of "/children/0".
    std::string pointer = "/routing/specifications/0/tree";
    for (int level = 1; level <= 101; ++level) {
        pointer += "/children/0";
    }
    try {
        ManagedServer::LoadSnapshot(tooDeep);
        // Reached only if the load returns normally, which would otherwise pass unnoticed because
        // the checks are in the handler.
        ADD_FAILURE() << "a node 101 levels deep was accepted";
    } catch (const SnapshotError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(tooDeep + ": " + pointer + ":"), std::string::npos) << message;
        EXPECT_NE(message.find("more than 100 levels"), std::string::npos) << message;
    }
    // A refused snapshot must leave the loaded model alone, so the choice made from the first file
    // is still current.
    EXPECT_EQ(ReuseLibraryDatabase::Get()->GetSpecificationName(), "DEEP") << "the model stays";
}

// B stands at index 0 and again at index 2, with C between them, so the repeat is found even when
// the two are not neighbours. The error has to point at the id of the second, /children/2/id, and
// not at the first.
TEST(ReuseTreeNodes, ANodeListedTwiceAmongSiblingsIsRefusedAtTheSecond) {
    TemporaryDirectory directory;
    const std::string snapshot = directory
                                     .Write("twice.json", R"({"serverVersion":[5,3,0],
        "classes":[{"id":"A"},{"id":"B","parents":["A"]},{"id":"C","parents":["A"]}],
        "routing":{"specifications":[{"name":"S","tree":{"id":"A",
          "children":[{"id":"B"},{"id":"C"},{"id":"B"}]}}]}})")
                                     .string();
    try {
        ManagedServer::LoadSnapshot(snapshot);
        ADD_FAILURE() << "a node listed twice was accepted";
    } catch (const SnapshotError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(snapshot + ": /routing/specifications/0/tree/children/2/id:"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("in the tree already"), std::string::npos) << message;
    }
}

}  // namespace

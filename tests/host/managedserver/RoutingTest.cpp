// The routing side's reuse-library database and specifications, and the session's server
// version, as the library snapshot sets them up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/datamanagement/ServiceFactory.h"
#include "host/error/Exception.h"
#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/reference/RoutingDatabase.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/XMLSpecificationsManager.h"

namespace {

using namespace ManagedServerTests;
using Vantor::UString;
using Vantor::DataManagement::Services::ServiceFactory;
using Vantor::DataManagement::Session::MajorVersion;
using Vantor::DataManagement::Session::ServerVersion;
using Vantor::Error::Exception;
using Vantor::Reference::HostCalls;
using Vantor::Reference::ManagedServer;
using Vantor::Reference::RoutingDatabase;
using Vantor::Routing::RaiseLoadSpecErrorOption;
using Vantor::Routing::ReuseLibraryDatabase;
using Vantor::Routing::ReuseNode;
using Vantor::Routing::Specification;
using Vantor::Routing::XMLSpecificationsManager;
using Names = std::vector<UString>;

// marked starts as "stale" so that the empty text expected for a discipline without a marked
// specification proves the call wrote it.
Names NamesFor(int discipline, UString& marked) {
    marked = "stale";
    return ReuseLibraryDatabase::Get()->GetSpecificationNamesForDiscipline(
        discipline, marked, RaiseLoadSpecErrorOption::DoNotRaise);
}

TEST_F(ManagedLibraryTest, DisciplinesListTheirSpecificationsAfterTheNoSpecificationName) {
    UString marked;
    // SS316 appears under disciplines 1 and 2, so a specification may belong to several. The
    // marked one need not come first: for discipline 2 it is the last of the list.
    EXPECT_EQ(NamesFor(1, marked), (Names{"None", "CS150", "SS316"}));
    EXPECT_EQ(marked, "CS150");
    EXPECT_EQ(NamesFor(2, marked), (Names{"None", "SS316", "INSTR-A"}));
    EXPECT_EQ(marked, "INSTR-A");
    // A discipline without specifications still offers the "None" entry, so the list is not empty.
    EXPECT_EQ(NamesFor(7, marked), (Names{"None"}));
    EXPECT_EQ(marked, "") << "no marked specification";
    EXPECT_EQ(ManagedServer::CurrentDiscipline(), 1);
    EXPECT_EQ(ManagedServer::LibraryRootClassId(), "PID_ROOT");
}

// The set-up's failure stands for a routing database that cannot read its current
// specification: one read raises the host error, the next one answers again.
TEST_F(ManagedLibraryTest, ASpecificationNameReadFailsOnceWhenTheSetUpSaysSo) {
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    // A specification other than "None" is made current first, so that the later reads can show
    // the failed one left the choice unchanged.
    ASSERT_TRUE(database->SetCurrentSpecification("CS150"));
    RoutingDatabase::FailNextSpecificationNameRead(70055009);
    try {
        database->GetSpecificationName();
        // This records a failure without leaving the test, so the checks after the try block still
        // run when nothing was thrown.
        ADD_FAILURE() << "no error raised";
    } catch (const Exception& error) {
        // The code handed to the set-up comes back in the exception, which shows that it is the
        // arranged failure that was caught and not another error.
        EXPECT_EQ(error.askCode(), 70055009);
        EXPECT_FALSE(error.ShouldRethrow());
    }
    EXPECT_EQ(database->GetSpecificationName(), "CS150");
    EXPECT_EQ(HostCalls::Of("ReuseLibraryDatabase::GetSpecificationName"), 2u)
        << "the failed read is counted too";

    RoutingDatabase::FailNextSpecificationNameRead(70055009);
    RoutingDatabase::FailNextSpecificationNameRead(0);
    EXPECT_EQ(database->GetSpecificationName(), "CS150") << "0 withdraws the failure";
    // The failure is armed again because the read above used none. After Reset the answer is still
    // "CS150", so Reset drops the pending failure but keeps the current specification.
    RoutingDatabase::FailNextSpecificationNameRead(70055009);
    RoutingDatabase::Reset();
    EXPECT_EQ(database->GetSpecificationName(), "CS150") << "so does Reset";
}

// The result tells whether the current specification changed, not whether the name is known:
// repeating the current name gives false, just like an unknown name.
TEST_F(ManagedLibraryTest, TheCurrentSpecificationChangesOnlyToAnotherKnownName) {
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    EXPECT_EQ(database->GetSpecificationName(), "None");
    EXPECT_TRUE(database->SetCurrentSpecification("CS150"));
    EXPECT_FALSE(database->SetCurrentSpecification("CS150")) << "already current";
    EXPECT_FALSE(database->SetCurrentSpecification("cs150")) << "names compare exactly";
    EXPECT_FALSE(database->SetCurrentSpecification("CS999"));
    EXPECT_EQ(database->GetSpecificationName(), "CS150");
    // The name for no specification is accepted like a known one, and this is how a caller goes
    // back to having none.
    EXPECT_TRUE(
        database->SetCurrentSpecification(ReuseLibraryDatabase::GetEmptySpecificationName()));
    EXPECT_EQ(database->GetSpecificationName(), "None");
    // Refused calls count too: CS150 twice, cs150, CS999 and the empty specification's name make
    // 5.
    EXPECT_EQ(HostCalls::Of("ReuseLibraryDatabase::SetCurrentSpecification"), 5u);

    EXPECT_TRUE(ReuseLibraryDatabase::IsEmptySpecificationName("None"));
    EXPECT_FALSE(ReuseLibraryDatabase::IsEmptySpecificationName("none"));
    EXPECT_FALSE(ReuseLibraryDatabase::IsEmptySpecificationName(""));
}

TEST_F(ManagedLibraryTest, AnnouncingAChangeCallsTheListenersInOrder) {
    std::vector<UString> heard;
    // The first listener reads the specification at the time it is called, so its entry
    // "first:SS316" shows that the new value is already in place when the change is announced.
    // Both listeners hold heard by reference and must not be called after this test ends.
    ManagedServer::AddSpecificationChangedListener(
        [&] { heard.push_back("first:" + ReuseLibraryDatabase::Get()->GetSpecificationName()); });
    ManagedServer::AddSpecificationChangedListener([&] { heard.push_back("second"); });
    ReuseLibraryDatabase::Get()->SetCurrentSpecification("SS316");
    EXPECT_TRUE(heard.empty()) << "setting the specification announces nothing by itself";
    ReuseLibraryDatabase::Get()->UpdateSpecificationChanged();
    EXPECT_EQ(heard, (std::vector<UString>{"first:SS316", "second"}));

    // Besides being tested, this drops the listeners before heard goes out of scope, so no later
    // announcement can write to a destroyed vector.
    ManagedServer::Clear();
    ReuseLibraryDatabase::Get()->UpdateSpecificationChanged();
    EXPECT_EQ(heard.size(), 2u) << "Clear forgets the listeners";
}

TEST_F(ManagedLibraryTest, TheMasterRootIsTheCurrentSpecificationsTree) {
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    // With "None" current the root is an empty node and not null, so callers can ask it for
    // members and children without a special case.
    const ReuseNode* none = database->GetMasterRoot();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetMemberCount(), 0);
    EXPECT_FALSE(none->HasChildren());

    database->SetCurrentSpecification("CS150");
    // The root is fetched again because the answer depends on the current specification, which has
    // just changed.
    const ReuseNode* root = database->GetMasterRoot();
    // The search starts with the node itself, so a root finds itself by its own class id.
    EXPECT_EQ(root->FindNode("PID_ROOT"), root);
    EXPECT_EQ(root->GetChildren().size(), 2u);
    const ReuseNode* stocks = root->FindNode("PID_PIPE_STOCK");
    ASSERT_NE(stocks, nullptr);
    // Pointers are compared: the search and the child list must give the same node, not two equal
    // copies.
    EXPECT_EQ(stocks, root->GetChildren()[0]);
    EXPECT_FALSE(stocks->HasChildren());
    ASSERT_EQ(stocks->GetMemberCount(), 1);
    EXPECT_EQ(stocks->GetMember(0)->GetObjectId(), "ICO-0100");
    // With one member the only valid index is 0. The index just past the end and a negative one
    // both give null instead of reading out of range.
    EXPECT_EQ(stocks->GetMember(1), nullptr);
    EXPECT_EQ(stocks->GetMember(-1), nullptr);
    ASSERT_NE(stocks->FindRow("ICO-0100"), nullptr);
    EXPECT_EQ(stocks->FindRow("ICO-0100")->at("nps"), "2") << "characteristics ignore case";
    EXPECT_EQ(stocks->FindRow("ico-0100"), nullptr) << "object names compare exactly";
    EXPECT_EQ(root->FindNode("PID_VALVES"), nullptr);
    EXPECT_EQ(stocks->FindNode("PID_ROOT"), nullptr) << "only the node's own subtree";

    // A member's symbol id is decoded: class "PID:ODD%", object "A::B%".
    const ReuseNode* odd = root->FindNode("PID:ODD%");
    ASSERT_NE(odd, nullptr);
    ASSERT_NE(odd->GetMember(0), nullptr);
    // By the escaping that CombineICOSymbolId applies, this pair is written
    // "PID%3AODD%25::A%3A%3AB%25". Splitting at "::" before decoding keeps the colons of the
    // object id from being taken for the separator.
    EXPECT_EQ(odd->GetMember(0)->GetClassId(), "PID:ODD%");
    EXPECT_EQ(odd->GetMember(0)->GetObjectId(), "A::B%");
}

TEST_F(ManagedLibraryTest, SpecificationsAreFoundByNameWithRelationshipsAndPart) {
    Specification specification;
    ASSERT_TRUE(XMLSpecificationsManager::GetSpecificationByName("CS150", specification));
    const auto& relationships = specification.GetAttributeRelationships();
    ASSERT_EQ(relationships.size(), 2u);
    EXPECT_EQ(relationships[0].GetLibraryNodeId(), "ROUTING_PART_LIBRARY_ROOT_ID");
    EXPECT_TRUE(specification.HasAttributeRelationship("PID_PIPE_STOCK"));
    EXPECT_FALSE(specification.HasAttributeRelationship("PID_VALVES"));
    // The vector starts with one default element, so a call that appends gives 1 + 1 = 2 and puts
    // the match at index 1, while one that cleared the vector first would leave 1.
    std::vector<Vantor::Routing::AttributeRelationship> atNode(1);
    specification.GetAttributeRelationshipsAtNode("PID_PIPE_STOCK", atNode);
    ASSERT_EQ(atNode.size(), 2u) << "appends";
    EXPECT_EQ(atNode[1].GetLibraryNodeId(), "PID_PIPE_STOCK");

    const auto part = specification.GetPartIdentifier();
    ASSERT_FALSE(part.IsNull());
    const auto partObject = part.GetPartObject();
    // The identifier and the object are separate steps: an identifier that is not null can still
    // lead to no object, as the last check of this test shows, so both are tested before use.
    ASSERT_NE(partObject, nullptr);
    EXPECT_EQ(partObject->GetName(), "@DB/SPEC-CS150/A");

    Specification without;
    ASSERT_TRUE(XMLSpecificationsManager::GetSpecificationByName("SS316", without));
    EXPECT_TRUE(without.GetPartIdentifier().IsNull()) << "a specification without a part";
    // "None" is offered in the lists of names but has no specification behind it, so looking it up
    // fails.
    EXPECT_FALSE(XMLSpecificationsManager::GetSpecificationByName("None", without));
    EXPECT_TRUE(without.GetPartIdentifier().IsNull()) << "left as it was";
    EXPECT_EQ(Vantor::DataManagement::PartIdentifier("@DB/SPEC-X/A").GetPartObject(), nullptr);
}

TEST(ManagedServerVersion, VersionsCompareMajorThenMinorThenPatch) {
    // The fixed right-hand side of every comparison below. Its patch number of 7 leaves room for
    // cases just under and just over it.
    const ServerVersion instrumented(MajorVersion::V5, 2, 7);
    struct Case {
        int major, minor, patch;
        bool atLeast;
    };
    // The mixed cases show which number decides: 5.3.0 passes although its patch is below 7, 5.1.9
    // fails although its patch is above 7, and 4.9.9 fails on the major number alone.
    for (const Case c :
         {Case{5, 2, 7, true}, Case{5, 2, 8, true}, Case{5, 3, 0, true}, Case{6, 0, 0, true},
          Case{5, 2, 6, false}, Case{5, 1, 9, false}, Case{4, 9, 9, false}, Case{0, 0, 0, false}}) {
        const ServerVersion version(static_cast<MajorVersion>(c.major), c.minor, c.patch);
        EXPECT_EQ(version >= instrumented, c.atLeast)
            << c.major << "." << c.minor << "." << c.patch;
    }
}

TEST_F(ManagedLibraryTest, TheSessionReportsTheSnapshotsServerVersion) {
    auto* session = ServiceFactory::GetSessionService();
    ASSERT_NE(session, nullptr);
    // Repeated calls give the same session object, so a caller may keep the pointer.
    EXPECT_EQ(session, ServiceFactory::GetSessionService());
    EXPECT_TRUE(session->GetServerVersion() >= ServerVersion(MajorVersion::V5, 2, 7));
    // Versions are compared with >= alone, so the snapshot's version is pinned between two bounds:
    // at least 5.2.7 and below 5.3.1.
    EXPECT_FALSE(session->GetServerVersion() >= ServerVersion(MajorVersion::V5, 3, 1));
    EXPECT_EQ(HostCalls::Of("ISessionService::GetServerVersion"), 2u);

    ManagedServer::Clear();
    // The session obtained before Clear is asked again and now reports less than 1.0.0, so it
    // looks the version up at each call and does not keep the one it started with.
    EXPECT_FALSE(session->GetServerVersion() >= ServerVersion(MajorVersion::V1, 0, 0));
}

}  // namespace

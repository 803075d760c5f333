// The routing database's native specification files: read from the folder the host
// preference names, after the snapshot's specifications, anew on every request.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/reference/Preferences.h"
#include "host/reference/RoutingDatabase.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/XMLSpecificationsManager.h"
#include "support/TempTree.h"

namespace {

using Vantor::UString;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::Reference::ManagedServer;
using Vantor::Reference::Preferences;
using Vantor::Reference::RoutingDatabase;
using Vantor::Routing::RaiseLoadSpecErrorOption;
using Vantor::Routing::ReuseLibraryDatabase;
using Vantor::Routing::Specification;
using Vantor::Routing::XMLSpecificationsManager;
using Names = std::vector<UString>;

constexpr const char* FolderPreference = "Schematic_SpecificationsFolder_WIN";

// The library snapshot has CS150 (discipline 1, marked), SS316 (1 and 2) and INSTR-A (2,
// marked). The folder is named through an environment reference.
class NativeSpecificationsTest : public ::testing::Test {
protected:
    // Each file stands for one way a specification can be accepted, limited or passed over. The
    // environment variable is overwritten because each test has a tree of its own, and the call
    // counts are reset last so that the set-up does not show in them.
    void SetUp() override {
        HostApplication::SetManagedMode(true);
        ManagedServer::LoadSnapshot(ManagedServerTests::LibrarySnapshot);
        ::setenv("REUSO_SPEC_ROOT", tree.Root().c_str(), 1);
        Preferences::SetString(FolderPreference, "${REUSO_SPEC_ROOT}/specs");
        // Two disciplines separated by a comma and a blank, and three relationships of which the
        // middle one names no node.
        Write("A100.xml", R"(<Specification disciplines="1, 2" marked="true">
            <Relationship node="ROUTING_PART_LIBRARY_ROOT_ID"/><Relationship/>
            <Relationship node="PID_PIPE_STOCK"/></Specification>)");
        // Without a disciplines attribute the specification belongs to all disciplines. The value
        // "yes" does not mark it: discipline 4 lists ALL and still has no marked name.
        Write("ALL.xml", R"(<Specification marked="yes"/>)");
        // An ordinary literal, not a raw one, so that \t is a real tab. Blank, tab and comma all
        // separate, and the empty entry between the two commas is skipped, which leaves
        // disciplines 2 and 7.
        Write("B200.xml", "<Specification disciplines=\"2 x\t7,,1x\"/>");
        // The element is never closed, so the file cannot be read as XML and is left out of the
        // lists until a test rewrites it.
        Write("Broken.xml", R"(<Specification disciplines="1")");
        Write("CS150.xml", R"(<Specification disciplines="3" marked="1"/>)");
        Write("M1.xml", R"(<Specification disciplines="1 3" marked="1"/>)");
        // Bears the name that heads each list. The lists still have a single "None", and the name
        // cannot be looked up as a specification.
        Write("None.xml", "<Specification/>");
        Write("Other.xml", R"(<Symbol type="2"/>)");
        // The extension is matched in either letter case, so this file is listed as UPPER.
        Write("UPPER.XML", R"(<Specification disciplines="4"/>)");
        Write("notes.txt", "<Specification/>");
        // A folder whose name ends like a specification file, which must not be taken for one.
        tree.Folder("specs/Folder.xml");
        HostCalls::Reset();
    }

    std::string Write(const std::string& name, const std::string& content) const {
        return tree.Write("specs/" + name, content);
    }

    // The marked name starts out as "stale", so the empty result expected for disciplines 4 and 7
    // proves that the listing overwrites it even when nothing is marked.
    static Names NamesFor(int discipline, UString& marked) {
        marked = "stale";
        return ReuseLibraryDatabase::Get()->GetSpecificationNamesForDiscipline(
            discipline, marked, RaiseLoadSpecErrorOption::DoNotRaise);
    }

    ReusoTest::TempTree tree;
};

// A list starts with None, followed by the snapshot's matches and then the files by name. For
// discipline 1 that is CS150 and SS316, then A100, ALL and M1. The first marked entry in this
// order wins, so CS150 comes before A100, which is marked as well. For discipline 3 the marked
// CS150.xml is ignored and M1 is the first.
TEST_F(NativeSpecificationsTest, FilesFollowTheSnapshotPerDisciplineWithTheFirstMarkedOne) {
    EXPECT_EQ(RoutingDatabase::NativeSpecificationsFolder(), tree.Path("specs"));
    struct Case {
        int discipline;
        Names names;
        const char* marked;
    };
    // CS150.xml adds nothing: the snapshot has CS150, whose record (discipline 1) stays.
    // B200's "x" and "1x" are no discipline numbers.
    const Case cases[] = {
        {1, {"None", "CS150", "SS316", "A100", "ALL", "M1"}, "CS150"},
        {2, {"None", "SS316", "INSTR-A", "A100", "ALL", "B200"}, "INSTR-A"},
        {3, {"None", "ALL", "M1"}, "M1"},
        {4, {"None", "ALL", "UPPER"}, ""},
        {7, {"None", "ALL", "B200"}, ""},
    };
    for (const Case& c : cases) {
        UString marked;
        EXPECT_EQ(NamesFor(c.discipline, marked), c.names) << c.discipline;
        EXPECT_EQ(marked, c.marked) << c.discipline;
    }
    EXPECT_EQ(HostCalls::Total(), 2 * std::size(cases))
        << "Get and the listing only: reading the folder counts no call";

    // Read anew on every request.
    std::filesystem::remove(tree.Path("specs/ALL.xml"));
    // Now well formed and of discipline 7, the file appears in the next listing, while the deleted
    // ALL is gone. No reload is needed in between.
    Write("Broken.xml", R"(<Specification disciplines="7"/>)");
    UString marked;
    EXPECT_EQ(NamesFor(7, marked), (Names{"None", "B200", "Broken"}));
}

TEST_F(NativeSpecificationsTest, ANativeSpecificationHasItsRelationshipsAndNoPart) {
    Specification native;
    ASSERT_TRUE(XMLSpecificationsManager::GetSpecificationByName("A100", native));
    const auto& relationships = native.GetAttributeRelationships();
    ASSERT_EQ(relationships.size(), 2u) << "a relationship without a node is held nowhere";
    EXPECT_EQ(relationships[0].GetLibraryNodeId(), "ROUTING_PART_LIBRARY_ROOT_ID");
    EXPECT_EQ(relationships[1].GetLibraryNodeId(), "PID_PIPE_STOCK");
    EXPECT_TRUE(native.HasAttributeRelationship("PID_PIPE_STOCK"));
    EXPECT_TRUE(native.GetPartIdentifier().IsNull());

    // CS150 exists both in the snapshot and as a file. A file's specification has no part, so a
    // part identifier that is not null shows which of the two was returned.
    Specification snapshots;
    ASSERT_TRUE(XMLSpecificationsManager::GetSpecificationByName("CS150", snapshots));
    EXPECT_FALSE(snapshots.GetPartIdentifier().IsNull()) << "the snapshot's record";

    // Each name fails for its own reason: a file that is not well formed, another root element,
    // the reserved None, another extension, another letter case, a folder, and an empty name.
    for (const char* unknown : {"Broken", "Other", "None", "notes", "a100", "Folder", ""}) {
        Specification left;
        EXPECT_FALSE(XMLSpecificationsManager::GetSpecificationByName(unknown, left)) << unknown;
    }
}

// False from SetCurrentSpecification has two meanings here, an unknown name or one that is current
// already, so a caller must not read it as "not found". A native specification still has a master
// root, but one without members or children.
TEST_F(NativeSpecificationsTest, ANativeSpecificationBecomesCurrentWithAnEmptyTree) {
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    EXPECT_FALSE(database->SetCurrentSpecification("a100")) << "names compare exactly";
    EXPECT_FALSE(database->SetCurrentSpecification("Broken"));
    ASSERT_TRUE(database->SetCurrentSpecification("A100"));
    EXPECT_FALSE(database->SetCurrentSpecification("A100")) << "already current";
    EXPECT_EQ(database->GetSpecificationName(), "A100");
    EXPECT_EQ(database->GetMasterRoot()->GetMemberCount(), 0);
    EXPECT_FALSE(database->GetMasterRoot()->HasChildren());

    // The current specification does not depend on its file staying there: the name is kept and
    // the root can still be asked for.
    std::filesystem::remove(tree.Path("specs/A100.xml"));
    EXPECT_EQ(database->GetSpecificationName(), "A100") << "the current name stays";
    EXPECT_FALSE(database->GetMasterRoot()->HasChildren());

    ASSERT_TRUE(database->SetCurrentSpecification("CS150"));
    EXPECT_TRUE(database->GetMasterRoot()->HasChildren()) << "the snapshot's tree";
}

// The refusal covers file and snapshot specifications alike and leaves the initial name, None. It
// is undone by resetting the routing database, not by clearing the server. M1 comes from a file,
// so it can still be chosen after the snapshot is gone.
TEST_F(NativeSpecificationsTest, RefusedChangesLeaveTheCurrentSpecification) {
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    RoutingDatabase::RefuseSpecificationChanges(true);
    EXPECT_FALSE(database->SetCurrentSpecification("M1"));
    EXPECT_FALSE(database->SetCurrentSpecification("CS150"));
    EXPECT_EQ(database->GetSpecificationName(), "None");

    ManagedServer::Clear();
    EXPECT_FALSE(database->SetCurrentSpecification("M1")) << "clearing the server keeps it";
    RoutingDatabase::Reset();
    EXPECT_TRUE(database->SetCurrentSpecification("M1"));
    // Refused attempts count too: three failures and one success.
    EXPECT_EQ(HostCalls::Of("ReuseLibraryDatabase::SetCurrentSpecification"), 4u);
}

TEST_F(NativeSpecificationsTest, TheFolderComesFromTheTextPreferenceAlone) {
    // Takes away both the snapshot and managed mode, so what is still listed can come from the
    // folder alone.
    ManagedServer::Clear();
    HostApplication::SetManagedMode(false);
    UString marked;
    EXPECT_EQ(NamesFor(1, marked), (Names{"None", "A100", "ALL", "M1"}))
        << "without a snapshot, in native mode";
    EXPECT_EQ(marked, "A100");
    // With no snapshot record in the way, CS150.xml joins discipline 3. It sorts before M1 and is
    // marked, so it also takes over as the marked name.
    EXPECT_EQ(NamesFor(3, marked), (Names{"None", "ALL", "CS150", "M1"}))
        << "without the snapshot's CS150 the file counts";
    EXPECT_EQ(marked, "CS150");

    Preferences::SetString(FolderPreference, tree.Path("specs") + "/");
    EXPECT_EQ(NamesFor(1, marked).size(), 4u) << "a folder written with a final slash";

    // An undefined variable expands to nothing and the rest of the path stays. This also covers
    // the form without braces.
    Preferences::SetString(FolderPreference, "$REUSO_UNDEFINED_SPEC_ROOT/specs");
    EXPECT_EQ(RoutingDatabase::NativeSpecificationsFolder(), "/specs");

    // Checks the folder and the listing together: with no folder, the list is reduced to None and
    // is not an error.
    const auto expectNoFolder = [&](const char* why) {
        EXPECT_EQ(RoutingDatabase::NativeSpecificationsFolder(), "") << why;
        EXPECT_EQ(NamesFor(1, marked), (Names{"None"})) << why;
    };
    Preferences::SetString(FolderPreference, "");
    expectNoFolder("an empty text");
    // The integer replaces the text under the same name, and it is not converted into a folder.
    Preferences::SetInt(FolderPreference, 1);
    expectNoFolder("an integer preference");
    Preferences::Remove(FolderPreference);
    expectNoFolder("no preference");
}

}  // namespace

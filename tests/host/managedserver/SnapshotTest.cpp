// Loading managed-server snapshots: a load replaces the whole model, and every malformed
// snapshot is refused with the file and the JSON pointer of the offending value while the
// model loaded before stays as it was.

#include <gtest/gtest.h>

#include <string>

#include "host/datamanagement/ServiceFactory.h"
#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/routing/ReuseLibraryDatabase.h"

namespace {

using namespace ManagedServerTests;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::DataManagement::Services::ServiceFactory;
using Vantor::DataManagement::Session::MajorVersion;
using Vantor::DataManagement::Session::ServerVersion;
using Vantor::Reference::ManagedServer;
using Vantor::Reference::SnapshotError;
using Vantor::Routing::ReuseLibraryDatabase;

// The class id is left empty, so the object is looked up by its own id alone; null means that the
// loaded model has no such object.
bool HasObject(const char* objectId) {
    return ReusoUtils::GetICOByICOId("", objectId) != nullptr;
}

// Asks the session service, not the snapshot, so it checks the version that callers of the service
// see. The major version is an enum there, hence the cast; the other two compare as plain numbers.
bool VersionIs(int major, int minor, int patch) {
    const ServerVersion version = ServiceFactory::GetSessionService()->GetServerVersion();
    return version.GetMajorVersion() == static_cast<MajorVersion>(major) &&
           version.GetMinorVersion() == minor && version.GetPatchVersion() == patch;
}

// The fixture starts with the library snapshot loaded. Each check after the second load looks for
// something that would remain if the models were merged: an object, a class's parents, a folder's
// content, the version, the current specification.
TEST_F(ManagedLibraryTest, LoadingReplacesTheWholeModelAndClearEmptiesIt) {
    // Chosen by hand before the load, so that a choice surviving from the old model would show
    // below as "CS150" instead of "ONLY".
    ASSERT_TRUE(ReuseLibraryDatabase::Get()->SetCurrentSpecification("CS150"));

    ManagedServer::LoadSnapshot(ReplacementSnapshot);
    EXPECT_EQ(ManagedServer::SnapshotPath(), ReplacementSnapshot);
    EXPECT_FALSE(HasObject("ICO-0001"));
    EXPECT_TRUE(HasObject("ICO-9000"));
    EXPECT_TRUE(ReusoUtils::GetParentClassIdsByClassId("PID_VALVES", true, true).empty());
    Vantor::Cavel::Core::Listing lines;
    ReusoUtils::AskQuarnFolderContents({"FLD-LINES"}, lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(VersionIs(5, 2, 6));
    EXPECT_EQ(ReuseLibraryDatabase::Get()->GetSpecificationName(), "ONLY")
        << "the current specification comes from the new snapshot";
    EXPECT_EQ(ManagedServer::CurrentDiscipline(), 1) << "piping when the snapshot names none";
    EXPECT_EQ(ManagedServer::LibraryRootClassId(), "");

    // An emptied model still answers: the path is empty, the version is 0.0.0 and the
    // specification's name is "None", the name a snapshot may not give to a specification of its
    // own.
    ManagedServer::Clear();
    EXPECT_EQ(ManagedServer::SnapshotPath(), "");
    EXPECT_FALSE(HasObject("ICO-9000"));
    EXPECT_TRUE(VersionIs(0, 0, 0));
    EXPECT_EQ(ReuseLibraryDatabase::Get()->GetSpecificationName(), "None");
}

TEST_F(ManagedLibraryTest, AFileThatCannotBeOpenedIsRefused) {
    const std::string missing = LibrarySnapshot + ".missing";
    try {
        // FAIL() returns from the test at once, so the checks after the try block run only when
        // the load has thrown.
        ManagedServer::LoadSnapshot(missing);
        FAIL() << "loaded a file that does not exist";
    } catch (const SnapshotError& error) {
        // The message has no JSON pointer, because no document was read that one could point into.
        EXPECT_EQ(std::string(error.what()), missing + ": cannot be opened");
    }
    EXPECT_THROW(ManagedServer::LoadSnapshot(REUSO_FIXTURES_DIR), SnapshotError) << "a folder";
    // Neither failed load may have touched the model the fixture loaded.
    EXPECT_TRUE(HasObject("ICO-0001"));
}

TEST_F(ManagedLibraryTest, ADatasetLinkedOutOfTheSnapshotsFolderIsRefused) {
    const TemporaryDirectory directory;
    // The target lies beside the snapshot's folder, within the same temporary directory. The path
    // in the snapshot, data/a.xml, is relative and has no "..", so only following the link can
    // show that it leads out.
    const fs::path secret = directory.Write("secret.txt", "not a dataset");
    // Both folders must exist before the link is made in them.
    fs::create_directories(directory.Path() / "snapshot" / "data");
    fs::create_symlink(secret, directory.Path() / "snapshot" / "data" / "a.xml");
    const std::string file = directory
                                 .Write("snapshot/snapshot.json",
                                        R"({"serverVersion":[5,3,0],"items":[{"id":"V",
                                           "revision":"A","datasets":[{"kind":"Text",
                                           "file":"data/a.xml"}]}]})")
                                 .string();
    try {
        ManagedServer::LoadSnapshot(file);
        FAIL() << "the snapshot was accepted";
    } catch (const SnapshotError& error) {
        // The pointer names the file field of the first dataset of the first item, and the message
        // quotes the path as the snapshot gives it, not the target of the link.
        EXPECT_NE(std::string(error.what())
                      .find("/items/0/datasets/0/file: \"data/a.xml\" leads "
                            "outside the snapshot's folder"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(HasObject("ICO-0001")) << "the previous model stays";
}

// Links are followed wherever they are, the file itself or a folder on its way, and each
// folder's answer holds for every dataset in it.
TEST_F(ManagedLibraryTest, DatasetsAreConfinedThroughLinkedFilesAndFolders) {
    // One snapshot with two datasets, given by their files. Most cases pair a plain file with a
    // linked one, so that a good first dataset cannot hide a bad second; in one case both files
    // lie in the same outside folder.
    struct Case {
        const char* name;
        const char* first;  // the two datasets' files, quoted
        const char* second;
        // False means that the load must throw and say that a file leads outside.
        bool accepted;
    };
    const Case cases[] = {
        {"plain files", R"("data/a.xml")", R"("data/b.xml")", true},
        {"a file linked inside", R"("data/a.xml")", R"("data/inner.xml")", true},
        {"a folder linked inside", R"("data/a.xml")", R"("alias/b.xml")", true},
        {"a folder linked outside", R"("data/a.xml")", R"("out/secret.xml")", false},
        {"a second file of a folder linked outside", R"("out/secret.xml")", R"("out/other.xml")",
         false},
        {"a file linked outside", R"("data/a.xml")", R"("data/secret.xml")", false},
    };
    for (const Case& c : cases) {
        // New for each case, so the links and files of one cannot affect the next.
        const TemporaryDirectory directory;
        directory.Write("secret/secret.xml", "<Symbol/>");
        directory.Write("secret/other.xml", "<Symbol/>");
        directory.Write("snapshot/data/a.xml", "<Symbol/>");
        directory.Write("snapshot/data/b.xml", "<Symbol/>");
        // A relative target is resolved from the folder that holds the link, so inner.xml leads to
        // data/a.xml, inside the snapshot's folder.
        fs::create_symlink("a.xml", directory.Path() / "snapshot/data/inner.xml");
        // Makes alias/b.xml another way to data/b.xml: the path goes through a link but ends
        // inside, so it is accepted.
        fs::create_directory_symlink("data", directory.Path() / "snapshot/alias");
        // Here the folder is the link and the files in it are plain, so out/secret.xml can be
        // found out only by resolving the folders on its way, not just the last name.
        fs::create_directory_symlink(directory.Path() / "secret",
                                     directory.Path() / "snapshot/out");
        // The reverse of the case above: data is a real folder inside, and the file in it is the
        // link that leads out.
        fs::create_symlink(directory.Path() / "secret/secret.xml",
                           directory.Path() / "snapshot/data/secret.xml");
        // The quoted paths are pasted in as they are. For the first case the datasets read
        // {"kind":"Text","file":"data/a.xml"} and {"kind":"Image","file":"data/b.xml"}.
        const std::string file =
            directory
                .Write("snapshot/snapshot.json",
                       R"({"serverVersion":[5,3,0],"items":[{"id":"V","revision":"A","datasets":[
                          {"kind":"Text","file":)" +
                           std::string(c.first) + R"(},{"kind":"Image","file":)" + c.second +
                           "}]}]}")
                .string();
        bool accepted = true;
        try {
            ManagedServer::LoadSnapshot(file);
        } catch (const SnapshotError& error) {
            accepted = false;
            // Checked in the handler, so a load that fails for some other reason does not pass as
            // the expected refusal.
            EXPECT_NE(std::string(error.what()).find("leads outside the snapshot's folder"),
                      std::string::npos)
                << c.name << ": " << error.what();
        }
        EXPECT_EQ(accepted, c.accepted) << c.name;
    }
}

// The file's order of sections is free: a section that refers to others waits for them.
TEST_F(ManagedLibraryTest, SectionsMayComeInAnyOrder) {
    const TemporaryDirectory directory;
    directory.Write("data/a.xml", "<Symbol/>");
    // Nearly every section comes before what it refers to: the folder before its item, the objects
    // before their classes, item and attribute, the routing before the classes and objects of its
    // tree, and the version last of all.
    const std::string file = directory
                                 .Write("snapshot.json",
                                        R"({"folders":[{"id":"F","items":["V/A"]}],
                       "objects":[{"class":"B","id":"O1","item":"V/A","attributes":{"1001":"x"}},
                                  {"class":"A","id":"O2"}],
                       "routing":{"currentSpecification":"S","specifications":[{"name":"S",
                                  "tree":{"id":"A","members":["B::O1"]}}]},
                       "attributeDefinitions":[{"id":1001,"name":"Symbol name"}],
                       "items":[{"id":"V","revision":"A","datasets":[{"kind":"Text",
                                 "file":"data/a.xml"}]}],
                       "classes":[{"id":"A"},{"id":"B","parents":["A"]}],
                       "serverVersion":[5,3,1]})")
                                 .string();
    ManagedServer::LoadSnapshot(file);
    EXPECT_TRUE(VersionIs(5, 3, 1));
    // at() throws when the attribute is absent, so the test fails as well if the value was dropped
    // because its definition came later.
    EXPECT_EQ(ReusoUtils::GetICOAttributesByICO(ReusoUtils::GetICOByICOId("B", "O1")).at(1001),
              "x");
    // O2 is the one object filed under A itself; O1, filed under the child class B, does not add
    // to the count.
    EXPECT_EQ(ReusoUtils::GetClassICOsByClassId("A", true).size(), 1u);
    // The snapshot names only B's parent. That B is listed as a child of A shows that the link was
    // also made the other way.
    EXPECT_EQ(ReusoUtils::GetChildrenClassIdsByClassId("A", false, ""),
              std::vector<Vantor::UString>{"B"});
    Vantor::Cavel::Core::Listing items;
    ReusoUtils::AskQuarnFolderContents({"F"}, items);
    EXPECT_EQ(items.size(), 1u);
    // S is the current specification, so its tree is the one asked. Its root node A has the single
    // member B::O1, an object of another class than the node's own.
    EXPECT_EQ(ReuseLibraryDatabase::Get()->GetMasterRoot()->GetMemberCount(), 1);
}

// One document with one fault and the two things its refusal must name: where the fault is and
// what it is. The fields are pointers to string literals, which live as long as the program, so
// copies of a case stay valid.
struct MalformedCase {
    const char* name;
    const char* document;
    // Written as it appears in the message. A fault in the document's top value has "(document)"
    // here instead of a path, as for the document 7.
    const char* pointer;  // empty for a document that is not JSON at all
    // Only a part is compared, so the rest of the wording may change without breaking the case.
    const char* problem;  // a part of the message after the pointer
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The name then
// appears in its output; without it, the raw bytes of the struct would.
void PrintTo(const MalformedCase& malformed, std::ostream* out) {
    *out << malformed.name;
}

// Takes the loaded library model from the fixture and the case from the parameter. Each case thus
// starts with a good model that the refused load must leave alone.
class MalformedSnapshotTest : public ManagedLibraryTest,
                              public ::testing::WithParamInterface<MalformedCase> {};

// Checks the message first and then the model. The message must begin with the file and the
// pointer, and the problem must follow them.
TEST_P(MalformedSnapshotTest, IsRefusedNamingFileAndPointerAndKeepsThePreviousModel) {
    const MalformedCase& malformed = GetParam();
    const TemporaryDirectory directory;
    // The shared item and several cases name data/a.xml. It has to exist, or they would be refused
    // for a missing file instead of the fault they are about.
    directory.Write("data/a.xml", "<Symbol/>");
    const std::string file = directory.Write("snapshot.json", malformed.document).string();

    try {
        ManagedServer::LoadSnapshot(file);
        // Ends the test here, so the checks of the kept model below are reached only after a
        // refusal.
        FAIL() << "the snapshot was accepted";
    } catch (const SnapshotError& error) {
        const std::string message = error.what();
        // For DuplicateClass this is the file, then ": /classes/1/id: ". With an empty pointer, as
        // for NotJson, it is just the file and one ": ".
        const std::string where =
            file + ": " + (*malformed.pointer ? std::string(malformed.pointer) + ": " : "");
        // A result of 0 means that the message starts with this text. The ": " after the pointer
        // is part of it, so a longer pointer, say one that goes a level deeper, does not match.
        EXPECT_EQ(message.rfind(where, 0), 0u) << message;
        // The search starts behind the file and the pointer, so a word that happens to be in the
        // path or the pointer cannot satisfy it.
        EXPECT_NE(message.find(malformed.problem, where.size()), std::string::npos) << message;
    }

    // The path, an object, the version and the class tree are each checked, so a load that
    // replaced some parts before it met the fault would be noticed.
    EXPECT_EQ(ManagedServer::SnapshotPath(), LibrarySnapshot);
    EXPECT_TRUE(HasObject("ICO-0001"));
    EXPECT_TRUE(VersionIs(5, 3, 0));
    EXPECT_EQ(ReusoUtils::GetChildrenClassIdsByClassId("PID_PIPING", false, "").size(), 2u);
}

// Parts that the cases share: a version, two classes, an item, an attribute and an object.
#define SNAP_VERSION R"("serverVersion":[5,3,0])"
// B is a child of A, so an id can be known and still be wrong in its place, as with O1 looked up
// in B.
#define SNAP_CLASSES R"("classes":[{"id":"A"},{"id":"B","parents":["A"]}])"
// Gives the item revision V/A, the name under which objects and folders refer to it. V/Z and W/A
// are therefore unknown in the cases that use them.
#define SNAP_ITEM \
    R"("items":[{"id":"V","revision":"A","datasets":[{"kind":"Text","file":"data/a.xml"}]}])"
// 1001 is the only id defined, so 1009 is well formed but unknown, while "+1001" is no attribute
// id at all.
#define SNAP_ATTRIBUTE R"("attributeDefinitions":[{"id":1001,"name":"Symbol name"}])"
// O1 is filed under A. In the trees A::O1 is therefore a good member, B::O1 names the wrong class,
// and A::O9 names no object.
#define SNAP_OBJECT R"("objects":[{"class":"A","id":"O1"}])"
// A routing section with one specification whose fields follow.
#define SNAP_SPEC(fields)                             \
    "{" SNAP_VERSION "," SNAP_CLASSES "," SNAP_OBJECT \
    R"(,"routing":{"specifications":[{"name":"S",)" fields "}]}}"

// In a JSON pointer "~" is written "~0" and "/" is written "~1", so the key "1/0~1" appears as
// "1~10~01" and "O/1" as "O~11". Indexes count from 0 and name the entry that brings the fault in:
// for two equal ids, the second. In ParentCycle A lists R and B while B lists A, and the fault is
// put at A's second parent, /classes/1/parents/1. In TwoMarkedForOneDiscipline the lists 1, 2 and
// 3, 2 share discipline 2, so the second mark is refused.
const MalformedCase MalformedCases[] = {
    {"NotJson", "{" SNAP_VERSION ",", "", "not valid JSON"},
    {"ObjectBeforeItsClassesIsStillChecked",
     "{"
     R"("objects":[{"class":"A","id":"O1"},{"class":"Z","id":"O2"}],)" SNAP_CLASSES "," SNAP_VERSION
     "}",
     "/objects/1/class", R"(unknown class "Z")"},
    {"KeyGivenTwiceAtTheTop", "{" SNAP_VERSION "," SNAP_CLASSES "," SNAP_CLASSES "}", "/classes",
     "key given twice"},
    {"ScalarDocument", "7", "(document)", "must be an object, not number"},
    {"NotJsonAfterAGoodSection", "{" SNAP_VERSION "," SNAP_CLASSES ",\"items\":[{]}", "",
     "not valid JSON"},
    {"DocumentNotObject", "[1]", "(document)", "must be an object, not array"},
    {"UnknownTopLevelKey", "{" SNAP_VERSION R"(,"clases":[]})", "/clases", "unknown key"},
    {"VersionMissing", R"({"classes":[]})", "/serverVersion", "missing"},
    {"VersionTooShort", R"({"serverVersion":[5,3]})", "/serverVersion", "three numbers"},
    {"SectionNotArray", "{" SNAP_VERSION R"(,"classes":{"id":"A"}})", "/classes",
     "must be an array"},
    {"IdNotText", "{" SNAP_VERSION R"(,"classes":[{"id":5}]})", "/classes/0/id",
     "must be a text, not number"},
    {"DuplicateClass", "{" SNAP_VERSION R"(,"classes":[{"id":"A"},{"id":"A"}]})", "/classes/1/id",
     R"(duplicate class id "A")"},
    {"UnknownParent", "{" SNAP_VERSION R"(,"classes":[{"id":"A"},{"id":"B","parents":["PID_X"]}]})",
     "/classes/1/parents/0", R"(unknown class "PID_X")"},
    {"ParentCycle",
     "{" SNAP_VERSION
     R"(,"classes":[{"id":"R"},{"id":"A","parents":["R","B"]},{"id":"B","parents":["A"]}]})",
     "/classes/1/parents/1", R"(class "A" would be its own ancestor)"},
    {"ItemIdWithSlash", "{" SNAP_VERSION R"(,"items":[{"id":"V/1","revision":"A"}]})",
     "/items/0/id", "no '/'"},
    {"DuplicateItemRevision",
     "{" SNAP_VERSION R"(,"items":[{"id":"V","revision":"A"},{"id":"V","revision":"A"}]})",
     "/items/1/revision", R"(duplicate item revision "V/A")"},
    {"MissingDatasetFile",
     "{" SNAP_VERSION
     R"(,"items":[{"id":"V","revision":"A","datasets":[{"kind":"Text","file":"data/a.xml"},
        {"kind":"Image","file":"data/missing.png"}]}]})",
     "/items/0/datasets/1/file", "does not exist"},
    {"DatasetFileClimbsOut",
     "{" SNAP_VERSION
     R"(,"items":[{"id":"V","revision":"A","datasets":[{"kind":"Text","file":"data/../../x.xml"}]}]})",
     "/items/0/datasets/0/file", "must not climb out of the snapshot's folder"},
    {"DatasetFileAbsolute",
     "{" SNAP_VERSION
     R"(,"items":[{"id":"V","revision":"A","datasets":[{"kind":"Text","file":"/etc/passwd"}]}]})",
     "/items/0/datasets/0/file", "must be relative to the snapshot's folder"},
    {"ModifiedNotUtcTime",
     "{" SNAP_VERSION
     R"(,"items":[{"id":"V","revision":"A","datasets":[{"kind":"Text","file":"data/a.xml",
        "modified":"2026-03-01 10:00"}]}]})",
     "/items/0/datasets/0/modified", "UTC time"},
    {"AttributeIdZero", "{" SNAP_VERSION R"(,"attributeDefinitions":[{"id":0,"name":"x"}]})",
     "/attributeDefinitions/0/id", "1 or more"},
    {"ObjectOfUnknownClass",
     "{" SNAP_VERSION "," SNAP_CLASSES
     R"(,"objects":[{"class":"A","id":"O1"},{"class":"PID_X","id":"O2"}]})",
     "/objects/1/class", R"(unknown class "PID_X")"},
    {"ObjectOfUnknownItem",
     "{" SNAP_VERSION "," SNAP_CLASSES "," SNAP_ITEM
     R"(,"objects":[{"class":"A","id":"O1","item":"V/Z"}]})",
     "/objects/0/item", R"(unknown item revision "V/Z")"},
    {"ObjectIdTakenInAnotherClass",
     "{" SNAP_VERSION "," SNAP_CLASSES
     R"(,"objects":[{"class":"A","id":"O1"},{"class":"B","id":"O1"}]})",
     "/objects/1/id", R"(duplicate object id "O1")"},
    {"PointerEscapesSlashAndTilde",
     "{" SNAP_VERSION "," SNAP_CLASSES "," SNAP_ATTRIBUTE
     R"(,"objects":[{"class":"A","id":"O1","attributes":{"1/0~1":"x"}}]})",
     "/objects/0/attributes/1~10~01", "must be an attribute id"},
    {"UnknownAttributeId",
     "{" SNAP_VERSION "," SNAP_CLASSES "," SNAP_ATTRIBUTE
     R"(,"objects":[{"class":"A","id":"O1","attributes":{"1009":"x"}}]})",
     "/objects/0/attributes/1009", "unknown attribute id 1009"},
    {"AttributeKeyNotANumber",
     "{" SNAP_VERSION "," SNAP_CLASSES "," SNAP_ATTRIBUTE
     R"(,"objects":[{"class":"A","id":"O1","attributes":{"+1001":"x"}}]})",
     "/objects/0/attributes/+1001", "must be an attribute id"},
    {"AttributeGivenTwice",
     "{" SNAP_VERSION "," SNAP_CLASSES "," SNAP_ATTRIBUTE
     R"(,"objects":[{"class":"A","id":"O1","attributes":{"1001":"a","1001":"b"}}]})",
     "/objects/0/attributes/1001", "key given twice"},
    {"FolderOfUnknownItem",
     "{" SNAP_VERSION "," SNAP_ITEM R"(,"folders":[{"id":"F","items":["V/A","W/A"]}]})",
     "/folders/0/items/1", R"(unknown item revision "W/A")"},
    {"RoutingUnknownKey", "{" SNAP_VERSION R"(,"routing":{"currentDicipline":1}})",
     "/routing/currentDicipline", "unknown key"},
    {"UnknownCurrentSpecification",
     "{" SNAP_VERSION
     R"(,"routing":{"currentSpecification":"CS999","specifications":[{"name":"CS150"}]}})",
     "/routing/currentSpecification", R"(unknown specification "CS999")"},
    {"UnknownLibraryRootClass",
     "{" SNAP_VERSION "," SNAP_CLASSES R"(,"routing":{"libraryRootClassId":"PID_X"}})",
     "/routing/libraryRootClassId", R"(unknown class "PID_X")"},
    {"SpecificationNamedNone",
     "{" SNAP_VERSION R"(,"routing":{"specifications":[{"name":"None"}]}})",
     "/routing/specifications/0/name", "stands for no specification"},
    {"DuplicateSpecification",
     "{" SNAP_VERSION R"(,"routing":{"specifications":[{"name":"S"},{"name":"S"}]}})",
     "/routing/specifications/1/name", R"(duplicate specification name "S")"},
    {"TwoMarkedForOneDiscipline",
     "{" SNAP_VERSION
     R"(,"routing":{"specifications":[{"name":"S1","disciplines":[1,2],"marked":true},
        {"name":"S2","disciplines":[3,2],"marked":true}]}})",
     "/routing/specifications/1/marked", R"("S1" is marked for discipline 2)"},
    {"DisciplineNotWhole", SNAP_SPEC(R"("disciplines":[1.5])"),
     "/routing/specifications/0/disciplines/0", "must be a whole number"},
    {"UnknownPart", SNAP_SPEC(R"("part":"SPEC/A")"), "/routing/specifications/0/part",
     R"(unknown item revision "SPEC/A")"},
    {"UnknownRelationshipNode",
     SNAP_SPEC(R"("relationships":["ROUTING_PART_LIBRARY_ROOT_ID","PID_X"])"),
     "/routing/specifications/0/relationships/1", R"(unknown library node "PID_X")"},
    {"TreeNodeOfUnknownClass", SNAP_SPEC(R"("tree":{"id":"A","children":[{"id":"PID_X"}]})"),
     "/routing/specifications/0/tree/children/0/id", R"(unknown class "PID_X")"},
    {"TreeNodeTwice",
     SNAP_SPEC(R"("tree":{"id":"A","children":[{"id":"B","children":[{"id":"A"}]}]})"),
     "/routing/specifications/0/tree/children/0/children/0/id", "in the tree already"},
    {"MemberUnknownObject", SNAP_SPEC(R"("tree":{"id":"A","members":["A::O9"]})"),
     "/routing/specifications/0/tree/members/0", R"(unknown object "O9" in class "A")"},
    {"MemberInWrongClass", SNAP_SPEC(R"("tree":{"id":"A","members":["A::O1","B::O1"]})"),
     "/routing/specifications/0/tree/members/1", R"(unknown object "O1" in class "B")"},
    {"MemberNotClassified", SNAP_SPEC(R"("tree":{"id":"A","members":["O1"]})"),
     "/routing/specifications/0/tree/members/0", "not a classified symbol id"},
    {"RowOfUnknownObject", SNAP_SPEC(R"("tree":{"id":"A","rows":{"O/1":{}}})"),
     "/routing/specifications/0/tree/rows/O~11", R"(unknown object "O/1")"},
    {"RowCharacteristicTwiceIgnoringCase",
     SNAP_SPEC(R"("tree":{"id":"A","rows":{"O1":{"NPS":"2","nps":"3"}}})"),
     "/routing/specifications/0/tree/rows/O1/nps", "given twice"},
};

#undef SNAP_VERSION
#undef SNAP_CLASSES
#undef SNAP_ITEM
#undef SNAP_ATTRIBUTE
#undef SNAP_OBJECT
#undef SNAP_SPEC

// Makes one test of each table entry, named after it. GoogleTest accepts only letters, digits and
// underscores in such names and wants each to be unique, so a new entry's name must keep to that.
INSTANTIATE_TEST_SUITE_P(ManagedServerSnapshot, MalformedSnapshotTest,
                         ::testing::ValuesIn(MalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Symbol files as the symbol library's reader and the symbol-authoring library see them:
// symbol types and the reader's memory of them, what a native symbol id names, symbol-in-file
// ids, the display names of native and managed parts, and native files' display names.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/services/TemporaryDirectory.h"
#include "host/symbollibrary/FileReader.h"
#include "host/symbols/SymbolsHostFixtures.h"
#include "support/TempTree.h"

namespace {

using namespace Vantor::DiagrammingLibAuthor;
using SymbolsHostTests::Fixture;
using Vantor::UString;
using Vantor::Diagramming::SymbolLibrary::FileReader;
using Vantor::Reference::HostCalls;

// The two texts differ only in the type number, so when a test writes one over the other, the
// answer 1 or 4 tells which version of the file the reader went by.
const char* const SymbolOfType1 = R"(<Symbol name="Valve" type="1"/>)";
const char* const SymbolOfType4 = R"(<Symbol name="Valve" type="4"/>)";

// The path is a member of the reader that GetFileReader hands out, and it stays set after the
// question. A ClearCacheData that follows therefore acts on the path asked about last.
int ReadType(const std::string& path) {
    FileReader* reader = FileReader::GetFileReader();
    reader->path = path;
    return reader->GetSymbolType();
}

// Each file is asked three questions: the type of the symbol in it, what a symbol id naming it
// stands for (1 a definition file, 2 a part with a symbol, 0 neither), and its definition file.
// The first two are independent: unnamed_symbol_part.xml gives 1 and 2, because its symbol has
// type 1 but the file is a part.
TEST(SymbolFileKinds, TypeIdTypeAndDefinitionFileFollowTheFile) {
    struct Case {
        const char* file;
        int symbolType;
        int idType;
    };
    const Case cases[] = {
        {"node_symbol.xml", 1, 1},  {"line_symbol.xml", 2, 1},
        {"port_part.xml", 4, 2},    {"unnamed_symbol_part.xml", 1, 2},
        {"bare_part.xml", 0, 0},    // a part, but it carries no symbol
        {"worded_type.xml", 0, 1},  // a definition file whose type is no number
        {"not_a_symbol.xml", 0, 0}, {"malformed.xml", 0, 0},
        {"node_symbol.txt", 1, 0},  // the reader reads any file; a symbol id names ".xml" files
        {"single.qaf", 0, 0},       {"missing.xml", 0, 0},
    };
    // ReadType uses the pointer without a check, so the test has to stop here on null rather than
    // go on into the loop.
    ASSERT_NE(FileReader::GetFileReader(), nullptr);
    for (const Case& c : cases) {
        const UString path = Fixture(c.file);
        EXPECT_EQ(ReadType(path.utf8()), c.symbolType) << c.file;
        EXPECT_EQ(GetSymbolIdType(path), c.idType) << c.file;
        // A part is its own definition file; nothing else has one inside it.
        EXPECT_EQ(GetSymbolDefFileInPartSymbol(path), c.idType == 2 ? path : UString()) << c.file;
    }
}

TEST(SymbolFileKinds, TextsThatNameNoSymbolFileAreNothing) {
    // The NUL byte would make the path read as the node symbol's.
    const std::string withNul = Fixture("node_symbol.xml") + std::string("\0.xml", 5);
    // The text before the bar names a real definition file. An answer of 0 for the whole id shows
    // that these functions take the text as it is and do not split it first.
    const UString symbolInFile = CombineSymbolIdForICO(Fixture("node_symbol.xml"), "BODY");
    ReusoTest::TemporaryDirectory scratch;
    // The folder and the pipe both carry the ".xml" ending, so the ending alone cannot rule them
    // out; what lies at the path has to be looked at.
    const UString directory = (scratch.Path() / "folder.xml").string();
    std::filesystem::create_directory(directory.utf8());
    // A pipe no one writes to: reading it would wait for ever.
    const UString pipe = (scratch.Path() / "pipe.xml").string();
    // Without the pipe its path would merely name a missing file, which also gives 0, and the case
    // would pass without testing anything.
    ASSERT_EQ(::mkfifo(pipe.utf8_str(), 0600), 0);
    // Not well-formed, though a NUL after "/" where the file ends in '>' could pass for "/>".
    const UString cut =
        scratch.Write("cut.xml", std::string("<Symbol /\0\0\0 name=\"x\">'#</Symbol>", 33))
            .string();
    // ReadType comes first for each text, so the reader itself must turn the pipe down without
    // waiting on it. A test that hangs here is a failure of that rule.
    for (const UString& text : {UString(), UString(withNul), symbolInFile, directory, pipe, cut}) {
        EXPECT_EQ(ReadType(text.utf8()), 0) << text;
        EXPECT_EQ(GetSymbolIdType(text), 0) << text;
        EXPECT_EQ(GetSymbolDefFileInPartSymbol(text), UString()) << text;
    }
}

TEST(SymbolFileKinds, AFileRewrittenBetweenTwoQuestionsIsReadAgain) {
    ReusoTest::TemporaryDirectory directory;
    const UString path = directory.Write("valve.xml", SymbolOfType1).string();
    // The first answer has to be 1, or the 2 and the 0 expected later would not prove that the
    // file was read again.
    ASSERT_EQ(GetSymbolIdType(path), 1);
    directory.Write("valve.xml", R"(<Part name="Valve"><Symbol name="Valve" type="4"/></Part>)");
    EXPECT_EQ(GetSymbolIdType(path), 2);
    EXPECT_EQ(GetSymbolDefFileInPartSymbol(path), path);
    // The new text is well-formed but its root is neither a symbol nor a part, so the answer drops
    // to 0 rather than staying at the earlier 2.
    directory.Write("valve.xml", "<Drawing/>");
    EXPECT_EQ(GetSymbolIdType(path), 0);
}

// Unlike GetSymbolIdType, the reader answers from memory. Both files go from type 1 to type 4 but
// only one is cleared, so 4 for the cleared file and 1 for the other show that the memory is kept
// per file.
TEST(SymbolFileReader, KeepsEachFilesTypeUntilThatFileIsCleared) {
    ReusoTest::TemporaryDirectory directory;
    const std::string valve = directory.Write("valve.xml", SymbolOfType1).string();
    const std::string other = directory.Write("other.xml", SymbolOfType1).string();
    ASSERT_EQ(ReadType(valve), 1);
    ASSERT_EQ(ReadType(other), 1);

    directory.Write("valve.xml", SymbolOfType4);
    directory.Write("other.xml", SymbolOfType4);
    EXPECT_EQ(ReadType(valve), 1) << "a changed file is seen only after clearing";

    FileReader* reader = FileReader::GetFileReader();
    // ClearCacheData takes no argument; the path set here chooses which file is forgotten.
    reader->path = valve;
    reader->ClearCacheData();
    EXPECT_EQ(ReadType(valve), 4);
    EXPECT_EQ(ReadType(other), 1) << "clearing one file keeps what the reader knows of others";

    std::filesystem::remove(valve);
    // The file is gone, yet its remembered type is still given. This call also leaves the reader's
    // path at the valve file, which the clearing below depends on: a read of another file in
    // between would clear that one instead.
    EXPECT_EQ(ReadType(valve), 4);
    reader->ClearCacheData();
    EXPECT_EQ(ReadType(valve), 0);
    // The count is exact and the test does not reset the counters itself, so it also needs them to
    // start at zero.
    EXPECT_EQ(HostCalls::Of("FileReader::ClearCacheData"), 2u);
}

// Only the last bar divides, so "a|b|c" gives "a|b" and "c". In the object name %7C stands for a
// bar and %25 for a percent sign: "A%7CB%25C" becomes "A|B%C".
TEST(SymbolInFileIds, SplitAtTheLastBar) {
    struct Case {
        const char* id;
        const char* file;
        const char* objectName;
    };
    const Case cases[] = {
        {"/lib/valve.xml|BODY", "/lib/valve.xml", "BODY"},
        {"a|b|c", "a|b", "c"},
        {"|", "", ""},
        {"", "", ""},
        {"/lib/valve.xml", "/lib/valve.xml", ""},
        {"/lib/valve.xml|", "/lib/valve.xml", ""},
        {"|BODY", "", "BODY"},
        {"/lib/a.xml|A%7CB%25C", "/lib/a.xml", "A|B%C"},
        {"/lib/a.xml|100%", "/lib/a.xml", "100%"},  // not an escape: kept as it is
    };
    for (const Case& c : cases) {
        // Both results start with a text no case expects, so a split that leaves one untouched
        // fails even where the expected part is empty.
        UString file = "stale";
        UString objectName = "stale";
        SeparateSymbolIdForICO(c.id, file, objectName);
        EXPECT_EQ(file, c.file) << c.id;
        EXPECT_EQ(objectName, c.objectName) << c.id;
    }
    UString id = "/lib/valve.xml|BODY";
    UString objectName;
    // Here the id and the file result are one variable. Storing the file before the object name
    // has been taken out would cut off the bar and lose "BODY".
    SeparateSymbolIdForICO(id, id, objectName);
    EXPECT_EQ(id, "/lib/valve.xml") << "the id may also receive its file";
    EXPECT_EQ(objectName, "BODY");
}

// The object name has to be escaped for this to hold. A plain "A|B" would be split at its own bar,
// and a plain "%7C" would come back as "|", so the percent sign needs escaping as well as the bar.
TEST(SymbolInFileIds, CombiningThenSplittingGivesBothTextsBack) {
    const UString files[] = {"/lib/valve.xml", "", "dir|with|bars/v.xml", "Ventil-\xC3\xBC.xml",
                             "line\nbreak"};
    const UString objectNames[] = {"BODY", "",  "A::B", "x/y",       "\xC3\xBC", "A|B",
                                   "|",    "%", "%7C",  "50%|50%25", "||"};
    for (const UString& file : files) {
        for (const UString& objectName : objectNames) {
            const UString id = CombineSymbolIdForICO(file, objectName);
            // The file stands in front unchanged, bars included; that is harmless because the
            // split looks for the last bar.
            EXPECT_TRUE(id.starts_with(file + "|")) << id;
            UString splitFile;
            UString splitObject;
            SeparateSymbolIdForICO(id, splitFile, splitObject);
            EXPECT_EQ(splitFile, file) << id;
            EXPECT_EQ(splitObject, objectName) << id;
        }
    }
}

// Only objects directly under the symbol count: in pump.xml the one inside the group is left out,
// while the one without a name still adds an empty text and so keeps its place in the order.
TEST(ObjectsInSymbolFiles, TheMainNameIsSetAndTheObjectNamesAppendedInDocumentOrder) {
    using Names = std::vector<UString>;
    ReusoTest::TempTree tree;
    tree.Folder("folder.xml");
    tree.Write("pump.xml", R"(<Symbol name="Pump" type="4" main="BODY">
        <Object name="BODY"/><Object name="INLET"/><Object/><Object name="OUTLET"/>
        <Group><Object name="NESTED"/></Group></Symbol>)");
    tree.Write("no_main.xml", R"(<Symbol type="4"><Object name="A"/></Symbol>)");
    tree.Write("main_only.xml", R"(<Symbol type="4" main="BODY"/>)");
    tree.Write("skid.xml", R"(<Part name="Skid"><Object name="OUTSIDE"/>
        <Symbol type="4" main="FRAME"><Object name="FRAME"/></Symbol></Part>)");
    // This file and the next carry a main name and an object but no symbol, so neither may be
    // reported.
    tree.Write("bare_part.xml", R"(<Part name="Skid" main="M"><Object name="A"/></Part>)");
    tree.Write("other_root.xml", R"(<Equipment main="M"><Object name="A"/></Equipment>)");
    struct Case {
        std::string file;
        const char* mainName;
        Names objectNames;
    };
    const Case cases[] = {
        {tree.Path("pump.xml"), "BODY", {"BODY", "INLET", "", "OUTLET"}},
        {tree.Path("no_main.xml"), "", {"A"}},
        {tree.Path("main_only.xml"), "BODY", {}},
        {tree.Path("skid.xml"), "FRAME", {"FRAME"}},  // a part's objects are its symbol's
        {tree.Path("bare_part.xml"), "", {}},
        {tree.Path("other_root.xml"), "", {}},
        {tree.Path("folder.xml"), "", {}},
        {tree.Path("missing.xml"), "", {}},
        {Fixture("malformed.xml"), "", {}},
        {Fixture("single.qaf"), "", {}},
        {Fixture("node_symbol.txt"), "", {}},  // a symbol file is a ".xml" file
        {"", "", {}},
    };
    HostCalls::Reset();
    for (const Case& c : cases) {
        UString mainName = "stale";
        // The two results follow different rules: the main name is replaced, even by an empty
        // text, while the list keeps what it held and grows at the end.
        Names objectNames{"kept"};
        GetIcoNamesInSymbolFile(c.file, mainName, objectNames);
        EXPECT_EQ(mainName, c.mainName) << c.file;
        Names expected{"kept"};
        expected.insert(expected.end(), c.objectNames.begin(), c.objectNames.end());
        EXPECT_EQ(objectNames, expected) << c.file;
    }
    EXPECT_EQ(HostCalls::Of("DiagrammingLibAuthor::GetIcoNamesInSymbolFile"), std::size(cases));
    // The total equals the count of this one function, so it must not reach the files through
    // another counted call such as the reader's ClearCacheData.
    EXPECT_EQ(HostCalls::Total(), std::size(cases)) << "reading the files counts no call";
}

TEST(PartSymbolDisplayNames, NativePartsAreNamedByTheirSymbolElseByThemselves) {
    struct Case {
        const char* file;
        const char* name;
    };
    const Case cases[] = {
        {"port_part.xml", "Flanged nozzle"},
        {"unnamed_symbol_part.xml", "TANK-VERTICAL"},
        {"bare_part.xml", "BARE-PART"},
        {"node_symbol.xml", ""},  // a definition file is no part
        {"not_a_symbol.xml", ""},
        {"malformed.xml", ""},
        {"missing.xml", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPartSymbolDisplayName(Fixture(c.file)), c.name) << c.file;
    }
    // The empty text is asked on its own because Fixture("") would name the fixture directory
    // instead.
    EXPECT_EQ(GetPartSymbolDisplayName(""), "");
}

// A part's own name is GetPartSymbolDisplayName's; the native display name of any file but a
// definition file is its file name.
TEST(NativeDisplayNames, ADefinitionFileIsNamedByItsNameAttributeAnyOtherFileByItsFileName) {
    const ReusoTest::TemporaryDirectory directory;
    // The ending counts in either case. If ".XML" were not accepted, the answer would be the file
    // name "GATE" and not the symbol's "Gate valve".
    const auto upperCase =
        directory.Write("GATE.XML", ReusoTest::ContentOf(Fixture("node_symbol.xml")));
    std::filesystem::create_directory(directory.Path() / "folder.xml");
    struct Case {
        std::string path;
        const char* name;
    };
    const Case cases[] = {
        {Fixture("node_symbol.xml"), "Gate valve"},
        {Fixture("line_symbol.xml"), "Process line"},
        {upperCase.string(), "Gate valve"},
        {Fixture("unnamed_symbol.xml"), "unnamed_symbol"},
        {Fixture("empty_name_symbol.xml"), "empty_name_symbol"},
        {Fixture("port_part.xml"), "port_part"},
        {Fixture("not_a_symbol.xml"), "not_a_symbol"},
        {Fixture("malformed.xml"), "malformed"},
        {Fixture("node_symbol.txt"), "node_symbol"},  // a definition only in a part file
        {Fixture("single.qaf"), "single"},
        {Fixture("missing.xml"), "missing"},
        {(directory.Path() / "folder.xml").string(), "folder"},
        {"", ""},
    };
    HostCalls::Reset();
    for (const Case& c : cases) {
        EXPECT_EQ(Vantor::Cavel::Core::ReusoUtils::GetNativeDisplayName(c.path), c.name) << c.path;
    }
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetNativeDisplayName"), std::size(cases));
}

// SetUp runs before each test, so one that switches to native mode does not change the mode for
// the next test of this fixture.
class ManagedPartDisplayNames : public ::testing::Test {
protected:
    void SetUp() override {
        Vantor::Reference::HostApplication::SetManagedMode(true);
        Vantor::Reference::ManagedServer::LoadSnapshot(SymbolsHostTests::ManagedSnapshot);
    }
};

TEST_F(ManagedPartDisplayNames, AnItemRevisionIsReadFromItsFirstTextDataset) {
    // This one name that is found shows that the snapshot is loaded; without it the empty answers
    // below would prove nothing.
    EXPECT_EQ(GetPartSymbolDisplayName("PUMP-001/A"), "Centrifugal pump");
    EXPECT_EQ(GetPartSymbolDisplayName("TANK-001/B"), "") << "its Text dataset is no part";
    EXPECT_EQ(GetPartSymbolDisplayName("BARE-001/A"), "") << "an item without a Text dataset";
    EXPECT_EQ(GetPartSymbolDisplayName("PUMP-001/B"), "") << "a revision the server lacks";
    EXPECT_EQ(GetPartSymbolDisplayName("@DB/PUMP-001/A"), "") << "a part-file name is no part name";
}

// A part name comes from a symbol id, so it never names a file of its own: one the
// server lacks has no part, even when a file of that relative path exists.
TEST_F(ManagedPartDisplayNames, APartNameTheServerLacksIsNotReadAsAPath) {
    const auto previous = std::filesystem::current_path();
    // The current directory belongs to the whole process, so the answers are stored and the old
    // directory is put back before anything is compared.
    std::filesystem::current_path(REUSO_FIXTURES_DIR);
    const UString name = GetPartSymbolDisplayName("symbols-host/port_part.xml");
    const UString climbing = GetPartSymbolDisplayName("../port_part.xml");
    std::filesystem::current_path(previous);
    EXPECT_EQ(name, "");
    EXPECT_EQ(climbing, "");
}

TEST_F(ManagedPartDisplayNames, InNativeModeTheTextIsAPath) {
    Vantor::Reference::HostApplication::SetManagedMode(false);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(REUSO_FIXTURES_DIR);
    // The same text and directory give an empty name in managed mode, so it is the mode, not the
    // file, that decides the answer there.
    const UString name = GetPartSymbolDisplayName("symbols-host/port_part.xml");
    std::filesystem::current_path(previous);
    EXPECT_EQ(name, "Flanged nozzle");
}

TEST_F(ManagedPartDisplayNames, InNativeModeNoServerIsAsked) {
    Vantor::Reference::HostApplication::SetManagedMode(false);
    // With the same snapshot loaded, managed mode gives "Centrifugal pump" for this text; here it
    // is only a path at which no part lies.
    EXPECT_EQ(GetPartSymbolDisplayName("PUMP-001/A"), "");
}

}  // namespace

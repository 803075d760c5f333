// Symbol ids that come from outside and name nothing, or try to name something they should
// not: every question gets the empty answer, nothing crashes and no file is written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/reference/Diagnostics.h"
#include "host/reference/HostApplication.h"
#include "host/reference/Menus.h"
#include "symbols/SymbolTestSupport.h"

namespace SymbolTests {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;
using Vantor::UString;
using Vantor::Reference::HostApplication;
using Vantor::Reference::Menus;
using Vantor::SchematicReuso::ICOType;

// Every entry below a directory with its size, so that a new, removed or rewritten file shows.
std::map<std::string, std::uintmax_t> Entries(const std::string& directory) {
    std::map<std::string, std::uintmax_t> entries;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        std::error_code error;
        // The error_code overloads keep an entry that cannot be read from throwing here. A
        // directory is entered with size 0, so even a new empty folder changes the map.
        entries[entry.path().string()] =
            entry.is_regular_file(error) ? entry.file_size(error) : std::uintmax_t{0};
    }
    return entries;
}

// Directories are left out, so a temporary directory that holds only empty folders still gives an
// empty list.
std::vector<std::string> RegularFilesBelow(const std::string& directory) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

// The working directory belongs to the whole process, so the fixture must put it back. The
// destructor body runs before the base class is torn down, so the process has left the tree by
// then.
class HostileIds : public SymbolTest {
protected:
    HostileIds() {
        // Relative paths in an id resolve inside the tree.
        const std::string working = tree->Folder("work/a/b");
        // Saved before the switch; read afterwards, it would hold the folder inside the tree and
        // the destructor would restore nothing.
        previousDirectory = fs::current_path();
        // Two levels below "work" are enough for the relative ids: "../../x.qaf" asked from
        // work/a/b means work/x.qaf, which the listing of "work" would show if it were written.
        fs::current_path(working);
    }
    ~HostileIds() override { fs::current_path(previousDirectory); }

    fs::path previousDirectory;
};

TEST_F(HostileIds, GetTheEmptyAnswersAndWriteNothing) {
    // The defaults are the empty answers, so a row spells out a name and path id only where the id
    // is a well-formed part-file name.
    struct Case {
        bool managed;
        UString id;
        UString name = "";
        UString pathId = "";
    };
    const std::string longItem(5000, 'X');
    const std::vector<Case> cases = {
        {false, "../../etc/passwd|x"},
        {false, "../../etc/passwd"},
        {false, "@DB/../A"},
        {false, "::"},
        {false, "|"},
        {false, "||"},
        {false, std::string(5000, 'a') + ".xml"},
        {false, "/" + std::string(6000, 'd') + "/x.xml|BODY"},
        {false, std::string(300, 'v') + ".qaf|variant"},
        {false, "../../x.qaf|../../y"},
        {false, std::string("a\nb\x01.xml")},
        {true, "../../etc/passwd|x"},
        {true, "::"},
        {true, "%3A::%25"},
        {true, "PID_VALVES::../../ICO-BALL"},
        {true, "PID_VALVES::" + std::string(200000, 'A')},
        {true, std::string("@DB/VLV-GATE\n/A")},
        {true, "@DB//A"},
        {true, "@DB/VLV-GATE/A/../../x"},
        // Part-file names by the host's rule, of items the server does not have: named by
        // their part name, truncated to the decoder's buffer.
        {true, "@DB/../A", "../A", "@DB/../A"},
        {true, "@DB/ITEM/..", "ITEM/..", "@DB/ITEM/.."},
        {true, "@DB/" + longItem + "/A", std::string(399, 'X'), "@DB/" + longItem + "/A"},
    };
    UseManagedServer();
    // Both listings are taken after the server is set up, so a difference at the end can only come
    // from the questions in the loop.
    const auto fixturesBefore = Entries(kFixtures);
    const auto treeBefore = Entries(tree->Path("work"));
    const std::string temporary = HostTemporaryDirectory();

    for (const Case& c : cases) {
        SCOPED_TRACE((c.managed ? "managed " : "native ") + c.id.utf8().substr(0, 60));
        HostApplication::SetManagedMode(c.managed);
        // A new application for each id, made once the mode is set, so no answer can come from a
        // cache that an earlier row filled.
        TestApplication app;
        EXPECT_EQ(app.GetSymbolPathId(c.id), c.pathId);
        EXPECT_EQ(app.GetSymbolICODisplayName(c.id), c.name);
        EXPECT_EQ(app.GetSymbolICODisplayName(c.id, ICOType::PipeStock), c.name);
        EXPECT_EQ(app.GetSymbolName(c.id, nullptr, c.id), c.name);
        EXPECT_EQ(app.GetItemRevDisplayName(c.id), c.name);
        EXPECT_EQ(app.GetSymbolType(c.id), 0);
        EXPECT_EQ(app.GetSymbolICO(c.id), nullptr);
        EXPECT_EQ(app.GetProxySymbolICO(c.id), nullptr);
        EXPECT_EQ(app.GetSymbolXMLFile(c.id), "");
        EXPECT_EQ(app.GetSymbolImageFile(c.id), "");
        EXPECT_THAT(app.GetSymbolAttrs(c.id), IsEmpty());
        app.InsertSymbol(c.id);
        EXPECT_THAT(Menus::Activations(), IsEmpty());
        // The questions above may have left empty answers in the caches under this id; forgetting
        // it has to remove those entries as well.
        app.ClearCacheData(c.id);
        EXPECT_EQ(app.symbolXmlFiles.count(c.id), 0u);
        EXPECT_EQ(app.displayNames.count(c.id), 0u);
    }
    EXPECT_THAT(Vantor::Reference::Diagnostics::Assertions(), IsEmpty());
    EXPECT_EQ(Entries(kFixtures), fixturesBefore);
    EXPECT_EQ(Entries(tree->Path("work")), treeBefore);
    EXPECT_THAT(RegularFilesBelow(temporary), IsEmpty());
}

}  // namespace
}  // namespace SymbolTests

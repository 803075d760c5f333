// A native library folder as the navigator shows it: directories first, then the part files
// and symbol archives, each named and asked by the current application, with the objects of
// an equipment file after it; links to directories not followed; nothing to show without an
// application or a folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "host/navigator/NavigatorTestSupport.h"
#include "support/TempTree.h"

namespace NavigatorTests {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using Vantor::Reference::Navigator;
using Vantor::Reference::NavigatorItem;

class NativeLibrary : public ::testing::Test {
protected:
    NativeLibrary() {
        for (const char* file : {"lib/b.xml", "lib/a.qaf", "lib/A.xml", "lib/notes.txt", "lib/.xml",
                                 "lib/valves/gate.XML", "lib/valves/deep/ball.xml",
                                 "outside/secret.xml", "outside/linked.xml"}) {
            tree.Write(file, "<Part/>");
        }
        tree.Folder("lib/empty");
        fs::create_directory_symlink(tree.Path("outside"), tree.Path("lib/link-to-outside"));
        fs::create_symlink(tree.Path("outside/linked.xml"), tree.Path("lib/linked.xml"));
        library = tree.Path("lib");
    }

    std::string In(const std::string& relative) const { return library + "/" + relative; }

    ReusoTest::TempTree tree;
    std::string library;
};

// Every folder, file and object counts, in the order shown; what the limit leaves out is
// left out of every folder after it, and the walk says that the items ran out.
TEST_F(NativeLibrary, TheItemLimitCutsTheTreeInTheOrderShown) {
    RegisteredStub stub;
    struct Case {
        std::size_t limit;
        std::vector<std::string> last;  // the last item shown
        bool cut;
    };
    const Case cases[] = {
        {1, {library}, true},
        {3, {In("valves")}, true},
        {5, {In("valves/deep/ball.xml")}, true},
        {Navigator::NoItemLimit, {In("linked.xml")}, false},
    };
    for (const Case& c : cases) {
        Navigator::SetItemLimit(c.limit);
        Vantor::Reference::TreeCut cut;
        const NavigatorItem root = Navigator::ShowNativeLibrary(library, &cut);
        std::vector<const NavigatorItem*> shown;
        const std::function<void(const NavigatorItem&)> collect = [&](const NavigatorItem& item) {
            shown.push_back(&item);
            for (const NavigatorItem& child : item.children) {
                collect(child);
            }
        };
        collect(root);
        EXPECT_EQ(shown.size(), std::min(c.limit, std::size_t{10})) << c.limit;
        EXPECT_EQ(shown.back()->id, c.last.front()) << c.limit;
        EXPECT_EQ(cut.items, c.cut) << c.limit;
        EXPECT_FALSE(cut.depth);
    }
}

TEST_F(NativeLibrary, ShowsDirectoriesThenLibraryFilesInBytewiseOrder) {
    RegisteredStub stub;
    stub.app.hiddenFiles = {In("b.xml")};
    const NavigatorItem root = Navigator::ShowNativeLibrary(library);

    const auto file = [&](const std::string& relative, const std::string& verdict = "") {
        return "  " + In(relative) + " 'name of " + In(relative) + "'" + verdict;
    };
    EXPECT_EQ(root.name, "lib");
    EXPECT_THAT(Outline(root),
                ElementsAre("[" + library + "]",                          //
                            "  [" + In("empty") + "]",                    //
                            "  [" + In("valves") + "]",                   //
                            "    [" + In("valves/deep") + "]",            //
                            "    " + file("valves/deep/ball.xml"),        //
                            "  " + file("valves/gate.XML"),               //
                            file("A.xml"),                                //
                            file("a.qaf"),                                //
                            file("b.xml", " hidden by IsFileFilterOut"),  //
                            file("linked.xml")));
    EXPECT_EQ(root.children[1].name, "valves");
    EXPECT_EQ(root.children[1].kind, NavigatorItem::Kind::Folder);
    EXPECT_EQ(root.children[2].kind, NavigatorItem::Kind::File);

    // Each file is named with no object and its own path, then asked; a file without
    // several objects is no equipment file and is not asked as a symbol.
    const std::string ball = In("valves/deep/ball.xml");
    EXPECT_THAT(std::vector<std::string>(stub.app.Calls().begin(), stub.app.Calls().begin() + 4),
                ElementsAre("GetSymbolName " + ball + " null [" + ball + "]",
                            "IsFileFilterOut " + ball, "GetSymbolIdsOfEquipments " + ball,
                            "GetSymbolName " + In("valves/gate.XML") + " null [" +
                                In("valves/gate.XML") + "]"));
}

// An equipment file stands for its objects: they follow it, and stay when the application
// hides the file as a symbol. A file with one object, or one the file filter hid, has none.
TEST_F(NativeLibrary, TheObjectsOfAnEquipmentFileFollowItInItsPlace) {
    RegisteredStub stub;
    const std::string equipment = In("A.xml");
    const std::string body = equipment + "|BODY";
    const std::string stem = equipment + "|STEM";
    stub.app.equipmentObjects = {{equipment, {body, body, stem}},  // the main object first
                                 {In("a.qaf"), {In("a.qaf") + "|ONLY"}},
                                 {In("b.xml"), {In("b.xml") + "|X", In("b.xml") + "|Y"}}};
    stub.app.hiddenObjects = {equipment, stem, In("a.qaf")};
    stub.app.hiddenFiles = {In("b.xml")};
    const NavigatorItem root = Navigator::ShowNativeLibrary(library);

    const std::vector<std::string> lines = Outline(root);
    const auto at =
        std::find(lines.begin(), lines.end(),
                  "  " + equipment + " 'name of " + equipment + "' hidden by IsICOFilterOut");
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, 5);
    EXPECT_THAT(std::vector<std::string>(at + 1, at + 5),
                ElementsAre("  " + body + " 'name of " + body + "'",
                            "  " + stem + " 'name of " + stem + "' hidden by IsICOFilterOut",
                            "  " + In("a.qaf") + " 'name of " + In("a.qaf") + "'",
                            "  " + In("b.xml") + " 'name of " + In("b.xml") +
                                "' hidden by IsFileFilterOut"));
    EXPECT_EQ(root.children[4].kind, NavigatorItem::Kind::Object);

    const auto& calls = stub.app.Calls();
    const auto first = std::find(calls.begin(), calls.end(), "IsFileFilterOut " + equipment);
    ASSERT_GE(calls.end() - first, 7);
    EXPECT_THAT(
        std::vector<std::string>(first, first + 7),
        ElementsAre("IsFileFilterOut " + equipment, "GetSymbolIdsOfEquipments " + equipment,
                    "IsICOFilterOut " + equipment, "GetSymbolName " + body + " null [" + body + "]",
                    "IsICOFilterOut " + body, "GetSymbolName " + stem + " null [" + stem + "]",
                    "IsICOFilterOut " + stem));
    for (const std::string& unasked :
         {"IsICOFilterOut " + In("a.qaf"), "GetSymbolIdsOfEquipments " + In("b.xml")}) {
        EXPECT_EQ(std::count(calls.begin(), calls.end(), unasked), 0) << unasked;
    }
}

// Asked only what tells an archive's items, the walk lists every archive and its objects as
// the navigator shows them, in the same places, and asks nothing of a part file nor any name.
TEST_F(NativeLibrary, AskedOnlyForArchiveItemsTheArchivesStandForTheSameItems) {
    const std::string equipment = In("a.qaf");
    const std::string hidden = In("valves/z.qaf");
    tree.Write("lib/valves/z.qaf", "<SymbolArchive/>");
    const auto setUp = [&](StubApplication& app) {
        app.equipmentObjects = {{equipment, {equipment + "|X", equipment + "|X", equipment + "|Y"}},
                                {hidden, {hidden + "|P", hidden + "|Q"}},
                                {In("A.xml"), {In("A.xml") + "|BODY", In("A.xml") + "|STEM"}}};
        app.hiddenFiles = {hidden};
        app.hiddenObjects = {equipment + "|Y"};
    };
    const auto archiveItems = [](const NavigatorItem& root) {
        std::vector<std::string> ids;
        const std::function<void(const NavigatorItem&)> collect = [&](const NavigatorItem& item) {
            if (item.id.utf8().find(".qaf") != std::string::npos) {
                ids.push_back(item.id.utf8());
            }
            for (const NavigatorItem& child : item.children) {
                collect(child);
            }
        };
        collect(root);
        return ids;
    };
    std::vector<std::string> shown;
    {
        RegisteredStub stub;
        setUp(stub.app);
        shown = archiveItems(Navigator::ShowNativeLibrary(library));
    }
    RegisteredStub stub;
    setUp(stub.app);
    Vantor::Reference::TreeCut cut;
    const NavigatorItem listed = Navigator::ShowNativeLibrary(
        library, &cut, Vantor::Reference::NativeQuestions::ArchiveItems);

    EXPECT_THAT(shown, ElementsAre(hidden, equipment, equipment + "|X", equipment + "|Y"));
    EXPECT_EQ(archiveItems(listed), shown);
    EXPECT_FALSE(cut.Any());
    EXPECT_THAT(stub.app.Calls(),
                ElementsAre("IsFileFilterOut " + hidden, "IsFileFilterOut " + equipment,
                            "GetSymbolIdsOfEquipments " + equipment));
}

// The whole tree is held until it is shown: no folder keeps room beyond its items.
TEST_F(NativeLibrary, EachFolderHoldsItsItemsInTheRoomTheyNeed) {
    RegisteredStub stub;
    const NavigatorItem root = Navigator::ShowNativeLibrary(library);
    ASSERT_EQ(root.children.size(), 6u);  // a list grown item by item has room for 8
    const std::function<void(const NavigatorItem&)> check = [&](const NavigatorItem& item) {
        EXPECT_EQ(item.children.capacity(), item.children.size()) << item.id;
        for (const NavigatorItem& child : item.children) {
            check(child);
        }
    };
    check(root);
}

TEST_F(NativeLibrary, WithoutApplicationOrFolderTheFolderIsShownEmpty) {
    const NavigatorItem unasked = Navigator::ShowNativeLibrary(library);
    EXPECT_EQ(unasked.id, library);
    EXPECT_EQ(unasked.kind, NavigatorItem::Kind::Folder);
    EXPECT_THAT(unasked.children, IsEmpty());

    RegisteredStub stub;
    for (const std::string& directory :
         {In("missing"), In("A.xml"), std::string(), library + std::string(1, '\0') + "x"}) {
        const NavigatorItem shown = Navigator::ShowNativeLibrary(directory);
        EXPECT_EQ(shown.id, directory);
        EXPECT_FALSE(shown.hidden);
        EXPECT_THAT(shown.children, IsEmpty()) << directory;
    }
    EXPECT_THAT(stub.app.Calls(), IsEmpty());
    EXPECT_EQ(Navigator::ShowNativeLibrary(library + "/").name, "lib");
}

}  // namespace
}  // namespace NavigatorTests

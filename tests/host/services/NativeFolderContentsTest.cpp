// Listing a native library folder: the regular files of one type, as full paths, in
// bytewise order of their names, appended to what the caller holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/files/FileTypes.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/services/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::Files::FileTypes;

// Fills one folder with matching files and near misses, then lists it by type through
// AskNativeFolderContents. List starts from an empty vector, and Under joins the expected names to
// the folder's path in the order given, so that an equality check covers order as well as content.
// Tests about appending call the service directly with a vector that already holds a path.
std::vector<UString> List(const std::string& directory, int type) {
    std::vector<UString> paths;
    ReusoUtils::AskNativeFolderContents(directory, type, paths);
    return paths;
}

class NativeFolderContents : public ::testing::Test {
protected:
    void SetUp() override {
        // The near misses: "notes.xml.bak" ends in another extension, "xml" has no dot, and ".xml"
        // has nothing before it.
        for (const char* name : {"b.xml", "a.xml", "B.xml", "c.XML", "_z.xml", "valve.qaf",
                                 "valve.png", "notes.xml.bak", "xml", ".xml"}) {
            folder.Write(name, "<Symbol/>");
        }
        fs::create_directory(folder.Path() / "sub.xml");
        // Would appear in the listing if the service went down into subdirectories.
        folder.Write("sub.xml/inner.xml", "<Symbol/>");
        fs::create_symlink(folder.Path() / "a.xml", folder.Path() / "link.xml");
        // "gone" is never created, so this link leads nowhere, while link.xml leads to a regular
        // file and is listed.
        fs::create_symlink(folder.Path() / "gone", folder.Path() / "dangling.xml");
    }

    std::vector<UString> Under(std::initializer_list<const char*> names) const {
        std::vector<UString> paths;
        for (const char* name : names) {
            paths.emplace_back(dir + "/" + name);
        }
        return paths;
    }

    ReusoTest::TemporaryDirectory folder;
    // Initialised from folder, so it has to be declared after it.
    std::string dir = folder.Path().string();
};

TEST_F(NativeFolderContents, ListsRegularFilesOfTheTypeInBytewiseOrder) {
    // Byte order puts 'B' (0x42) before '_' (0x5F) and 'a' (0x61). The extension matches in either
    // case, so c.XML belongs to the list.
    EXPECT_EQ(List(dir, FileTypes::PartFile),
              Under({"B.xml", "_z.xml", "a.xml", "b.xml", "c.XML", "link.xml"}))
        << "no directory, no dangling link, no name without a stem";
    EXPECT_EQ(List(dir, FileTypes::SymbolArchive), Under({"valve.qaf"}));
    EXPECT_EQ(List(dir, FileTypes::PngImage), Under({"valve.png"}));
    EXPECT_EQ(List(dir, FileTypes::GifImage), Under({}));
}

TEST_F(NativeFolderContents, TypesWithoutAnExtensionListNothing) {
    EXPECT_TRUE(List(dir, FileTypes::None).empty());
    EXPECT_TRUE(List(dir, 9999).empty());
}

TEST_F(NativeFolderContents, AppendsToWhatTheCallerHolds) {
    std::vector<UString> paths = {"/kept/first.xml"};
    ReusoUtils::AskNativeFolderContents(dir + "/sub.xml/", FileTypes::PartFile, paths);
    EXPECT_EQ(paths, (std::vector<UString>{"/kept/first.xml", UString(dir + "/sub.xml/inner.xml")}))
        << "a directory written with a trailing slash gets no second one";
}

TEST_F(NativeFolderContents, MissingOrUnusableDirectoriesContributeNothing) {
    // In turn: no such entry, a file instead of a directory, an empty path, and a path that begins
    // with a zero byte, kept by the explicit length 2.
    for (const std::string& missing :
         {dir + "/missing", dir + "/a.xml", std::string(), std::string("\0/", 2)}) {
        std::vector<UString> paths = {"/kept.xml"};
        ReusoUtils::AskNativeFolderContents(missing, FileTypes::PartFile, paths);
        EXPECT_EQ(paths, std::vector<UString>{"/kept.xml"}) << "directory: " << missing;
    }
}

}  // namespace

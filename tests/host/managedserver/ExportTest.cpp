// Export of managed datasets: real copies into a real directory, named after the dataset's
// file but never outside the directory and never over a file that is already there.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "host/files/CFI.h"
#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/memory/SM.h"
#include "host/reusecore/ReuseCore.h"

namespace {

using namespace ManagedServerTests;
using Vantor::Reference::ManagedServer;

using ExportFunction = char* (*)(const char*, bool, const char*, const char*);

// The path an export returned (released with SM_free), or nothing for null.
std::optional<fs::path> Exported(ExportFunction exportFunction, const char* pathId,
                                 bool overwriteExisting, const char* kind, const fs::path& into) {
    // A null pathId or kind goes through unchanged, which lets the tests try null arguments. The
    // pointer from into.c_str() stays valid for the whole call because into refers to the caller's
    // path.
    char* path = exportFunction(pathId, overwriteExisting, kind, into.c_str());
    if (path == nullptr) {
        return std::nullopt;
    }
    // The text is copied into a path of its own before SM_free releases the buffer; afterwards
    // path must not be read again.
    fs::path result = path;
    SM_free(path);
    return result;
}

// Leaving out the last argument asks for an export that must not replace anything, so a test has
// to write true where it wants overwriting.
std::optional<fs::path> Export(const char* pathId, const char* kind, const fs::path& into,
                               bool overwriteExisting = false) {
    return Exported(REUSO_ask_exported_dataset, pathId, overwriteExisting, kind, into);
}

// Returning a set makes comparisons independent of the order in which directory_iterator lists
// entries, which the standard leaves open. Subfolders are listed by name but not entered.
std::set<std::string> Entries(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A snapshot written at run time, so that dataset names can hold what no fixture file in the
// repository should: a control character.
class ManagedDatasetExportTest : public ::testing::Test {
protected:
    // Each dataset file gets its own content, so the text read back from a copy tells which
    // dataset was exported, even when the copy's name differs from the source's.
    void SetUp() override {
        root.Write("snapshot/data/valve.xml", "first");
        root.Write("snapshot/data/valve_new.xml", "latest");
        root.Write("snapshot/data/valve_same_time.xml", "as late, listed later");
        root.Write("snapshot/data/picture.png", "image");
        root.Write("outside.xml", "outside");
        root.Write("snapshot/data/we\x01ird..name.png", "odd");
        root.Write("victim.txt", "untouched");
        // The target has to exist before a test exports into it: a missing directory gives null
        // and is not created.
        fs::create_directory(out);
        const fs::path snapshot = root.Write("snapshot/snapshot.json", R"({
          "serverVersion": [5, 3, 0],
          "items": [
            { "id": "VLV", "revision": "A", "datasets": [
              { "kind": "Text", "file": "data/valve.xml", "modified": "2026-03-01T10:00:00Z" },
              { "kind": "Text", "file": "data/valve_new.xml", "modified": "2026-03-05T10:00:00Z" },
              { "kind": "Text", "file": "data/valve_same_time.xml",
                "modified": "2026-03-05T10:00:00Z" },
              { "kind": "Image", "file": "data/picture.png" } ] },
            { "id": "CLIMB", "revision": "A", "datasets": [
              { "kind": "Image", "file": "data/we\u0001ird..name.png" } ] } ] })");
        Vantor::Reference::HostApplication::SetManagedMode(true);
        ManagedServer::LoadSnapshot(snapshot.string());
    }

    TemporaryDirectory root;
    // Members are initialised in the order they are declared, so out must stay below root, whose
    // path it is built from. It needs no removal of its own, since root deletes its whole tree.
    const fs::path out = root.Path() / "out";
};

// One dataset is exported three times. The first copy takes valve.xml, the second finds that name
// in use and becomes valve-1.xml, and the third, with overwriting allowed, goes back to valve.xml.
TEST_F(ManagedDatasetExportTest, ExportsAreCopiesThatNeverReplaceAFileUnlessAsked) {
    const auto first = Export("@DB/VLV/A", "Text", out);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, out / "valve.xml");
    EXPECT_EQ(ReadFile(*first), "first") << "the first dataset of the kind";

    // Opening the stream truncates the file, and the temporary closes at the end of the statement,
    // so the edit is complete on disk before the next export looks at the directory.
    std::ofstream(*first) << "edited locally";
    const auto second = Export("@DB/VLV/A", "Text", out);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, out / "valve-1.xml");
    EXPECT_EQ(ReadFile(*second), "first");
    EXPECT_EQ(ReadFile(*first), "edited locally");

    const auto replaced = Export("@DB/VLV/A", "Text", out, true);
    // An empty optional compares unequal to a path, so a null result fails here without a separate
    // check.
    EXPECT_EQ(replaced, out / "valve.xml");
    EXPECT_EQ(ReadFile(*first), "first");
    // Comparing the full listing also shows that the overwriting export left no third file behind.
    EXPECT_EQ(Entries(out), (std::set<std::string>{"valve.xml", "valve-1.xml"}));
}

TEST_F(ManagedDatasetExportTest, TheLastModifiedDatasetIsTheLatestAndTheFirstListedOfEqualTimes) {
    const auto latest =
        Exported(REUSO_exported_last_modified_dataset, "@DB/VLV/A", false, "Text", out);
    ASSERT_TRUE(latest);
    EXPECT_EQ(*latest, out / "valve_new.xml");
    // The file sharing the latest time holds "as late, listed later", so a wrong choice between
    // the two would show in the content as well as in the name.
    EXPECT_EQ(ReadFile(*latest), "latest");
    EXPECT_EQ(Vantor::Reference::HostCalls::Of("REUSO_exported_last_modified_dataset"), 1u);
}

TEST_F(ManagedDatasetExportTest, NothingToExportGivesNullAndWritesNothing) {
    // Each call spoils one argument of an export that otherwise works, so a null result can be put
    // down to that argument alone.
    EXPECT_EQ(Export("@DB/VLV/A", "JPEG", out), std::nullopt) << "no dataset of the kind";
    EXPECT_EQ(Export("@DB/VLV/B", "Text", out), std::nullopt) << "unknown item revision";
    EXPECT_EQ(Export("VLV/A", "Text", out), std::nullopt) << "a part name, not a path id";
    EXPECT_EQ(Export("@DB/VLV/A", "text", out), std::nullopt) << "kinds compare exactly";
    EXPECT_EQ(Export(nullptr, "Text", out), std::nullopt);
    EXPECT_EQ(Export("@DB/VLV/A", nullptr, out), std::nullopt);
    EXPECT_EQ(Export("@DB/VLV/A", "Text", out / "missing"), std::nullopt);
    // Checked once after all the calls, so a file left by any of the refused exports would show up
    // here.
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_FALSE(fs::exists(out / "missing"));
}

TEST_F(ManagedDatasetExportTest, AnEmptyDirectoryMeansTheHostsTemporaryDirectory) {
    const auto image = Export("@DB/VLV/A", "Image", "");
    ASSERT_TRUE(image);
    // Only the folder is compared: the host's temporary directory is shared, and if it already
    // holds a picture.png the copy gets another name.
    EXPECT_EQ(image->parent_path(), fs::path(CFI_ask_temporary_directory()));
    EXPECT_EQ(ReadFile(*image), "image");
    // This copy lies outside root, whose destructor would not reach it, so the test has to delete
    // it itself.
    fs::remove(*image);
}

TEST_F(ManagedDatasetExportTest, ServerNamesBecomeOneSafeNameInsideTheDirectory) {
    const auto odd = Export("@DB/CLIMB/A", "Image", out);
    ASSERT_TRUE(odd);
    // Traced through the name: "we", then "_" for the byte 0x01, then "ird", then a single "." for
    // the two dots, then "name.png".
    EXPECT_EQ(*odd, out / "we_ird.name.png") << "control character and dot run replaced";

    // A link planted under the export's name is neither followed nor replaced.
    fs::create_symlink(root.Path() / "victim.txt", out / "valve.xml");
    // Both modes are needed: without overwriting the link's name merely counts as taken, while
    // with overwriting a plain open for writing would follow the link and change victim.txt.
    for (const bool overwriteExisting : {false, true}) {
        const auto exported = Export("@DB/VLV/A", "Text", out, overwriteExisting);
        ASSERT_TRUE(exported);
        EXPECT_EQ(exported->parent_path(), out);
        EXPECT_FALSE(fs::is_symlink(*exported));
        EXPECT_EQ(ReadFile(*exported), "first");
    }
    EXPECT_EQ(ReadFile(root.Path() / "victim.txt"), "untouched");
    EXPECT_EQ(ReadFile(root.Path() / "outside.xml"), "outside");
    // The listing of root itself shows that no export landed beside out, which the checks on the
    // returned paths could not reveal.
    EXPECT_EQ(Entries(root.Path()),
              (std::set<std::string>{"snapshot", "outside.xml", "victim.txt", "out"}));
}

}  // namespace

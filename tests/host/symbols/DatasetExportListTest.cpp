// Exporting the datasets of a list of objects: every dataset of the kind of each object's
// item revision, copied into the directory in list order, an item shared by two objects
// exported for each of them, and no file in the directory replaced.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/datamanagement/DatabaseIdentifier.h"
#include "host/files/CFI.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reusecore/ReuseCore.h"
#include "host/services/TemporaryDirectory.h"
#include "host/symbols/SymbolsHostFixtures.h"

namespace {

namespace fs = std::filesystem;
using ReusoTest::ContentOf;
using Vantor::UString;
using Vantor::DataManagement::DatabaseIdentifier;
using Ids = std::vector<DatabaseIdentifier>;

// Exports datasets from a loaded server snapshot and judges the result by the files on disk. The
// fixture switches to managed mode, loads the snapshot and supplies a fresh output directory;
// Export passes these to the host call, which returns one path per file written. Contents reads
// those files in the order of the paths, so one comparison covers both content and order, while
// EntriesIn shows whether anything else was left in the directory.
std::vector<std::string> Contents(const std::vector<UString>& paths) {
    std::vector<std::string> contents;
    for (const UString& path : paths) {
        contents.push_back(ContentOf(path.utf8()));
    }
    return contents;
}

// A default-constructed directory_iterator is the end position, so the distance is the number of
// direct entries; subdirectories are not entered.
std::size_t EntriesIn(const fs::path& directory) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

class DatasetExportList : public ::testing::Test {
protected:
    void SetUp() override {
        Vantor::Reference::HostApplication::SetManagedMode(true);
        Vantor::Reference::ManagedServer::LoadSnapshot(SymbolsHostTests::ManagedSnapshot);
    }
    std::vector<UString> Export(const Ids& objects, const char* kind) const {
        return REUSO_ask_exported_dataset(objects, kind, out.Path().string());
    }

    // Built anew for each test, so entry counts start from zero.
    ReusoTest::TemporaryDirectory out;
};

TEST_F(DatasetExportList, EachObjectsDatasetsOfTheKindInListOrder) {
    // Only the two pumps yield images, front and side for each, which makes four. The null
    // identifier, the unknown one and the objects without a matching dataset are passed over
    // without ending the export.
    const Ids objects = {DatabaseIdentifier("ICO-PUMP-1"),  DatabaseIdentifier(),
                         DatabaseIdentifier("ICO-NO-ITEM"), DatabaseIdentifier("ICO-UNKNOWN"),
                         DatabaseIdentifier("ICO-BARE"),    DatabaseIdentifier("ICO-TANK"),
                         DatabaseIdentifier("ICO-PUMP-2")};
    const std::vector<UString> paths = Export(objects, "Image");
    EXPECT_EQ(Contents(paths),
              (std::vector<std::string>{"front view", "side view", "front view", "side view"}));
    for (const UString& path : paths) {
        EXPECT_EQ(fs::path(path.utf8()).parent_path(), out.Path()) << path;
    }
    EXPECT_NE(paths[0], paths[2]) << "the shared item's second export is a file of its own";
    // Counted before the "Text" export below, which writes into the same directory.
    EXPECT_EQ(EntriesIn(out.Path()), 4u);

    EXPECT_EQ(Contents(Export(objects, "Text")).size(), 5u) << "two of each pump, one tank";
    EXPECT_TRUE(Export(objects, "JPEG").empty());
    EXPECT_TRUE(Export({}, "Image").empty());
}

TEST_F(DatasetExportList, AFileAlreadyThereIsKept) {
    // Occupies the file name before the export, with a content that differs from the dataset's, so
    // a replacement would show.
    const fs::path taken = out.Write("pump_front.png", "mine");
    const std::vector<UString> paths = Export({DatabaseIdentifier("ICO-PUMP-1")}, "Image");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NE(fs::path(paths[0].utf8()), taken);
    EXPECT_EQ(ContentOf(paths[0].utf8()), "front view");
    EXPECT_EQ(ContentOf(taken), "mine");
}

TEST_F(DatasetExportList, TheEmptyDirectoryIsTheTemporaryOneAndAMissingOneTakesNothing) {
    const auto intoTemporary =
        REUSO_ask_exported_dataset({DatabaseIdentifier("ICO-TANK")}, "Text", "");
    ASSERT_EQ(intoTemporary.size(), 1u);
    EXPECT_EQ(fs::path(intoTemporary[0].utf8()).parent_path(),
              fs::path(CFI_ask_temporary_directory()));
    EXPECT_EQ(ContentOf(intoTemporary[0].utf8()), "tank symbol");

    const std::string missing = (out.Path() / "missing").string();
    EXPECT_TRUE(
        REUSO_ask_exported_dataset({DatabaseIdentifier("ICO-TANK")}, "Text", missing).empty());
    // The length 5 is needed because the string would otherwise end at the NUL. Cut at that NUL,
    // the path would name the existing output directory, and the export would land there; the
    // final count of zero rules that out.
    const std::string withNul = out.Path().string() + std::string("\0/sub", 5);
    EXPECT_TRUE(
        REUSO_ask_exported_dataset({DatabaseIdentifier("ICO-TANK")}, "Text", withNul).empty());
    EXPECT_EQ(EntriesIn(out.Path()), 0u);
}

}  // namespace

// Downloads of the datasets the host exported: one file per item revision and dataset, named
// after both, the dataset's own earlier copy replaced by a newer one and every other file left
// as it is; and exports that the set-up has report a file they do not write.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/datamanagement/DatabaseIdentifier.h"
#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/memory/SM.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"

namespace {

using namespace ManagedServerTests;
using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::DataManagement::DatabaseIdentifier;
using Vantor::Reference::HostCalls;
using Vantor::Reference::ManagedServer;

const fs::path Snapshot = fs::path(REUSO_FIXTURES_DIR) / "managedserver/downloads/snapshot.json";
// The same server after the other item's dataset was revised.
const fs::path Revised = Snapshot.parent_path() / "revised.json";

// Expected contents are read from the fixture files the snapshot lies beside, so the tests compare
// whole files and not just names.
std::string Source(const std::string& name) {
    return ReadFile(Snapshot.parent_path() / "data" / name);
}

// Lists the directory itself without descending, and includes links and subdirectories. Comparing
// the whole set also catches a stray file that no test asked about.
std::set<std::string> Entries(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// What the export function answered (released with SM_free); empty for null.
std::string Exported(char* (*exportFunction)(const char*, bool, const char*, const char*),
                     const char* pathId, const char* kind, const fs::path& into) {
    // The answer is copied into a string before it is freed, and null is turned into an empty
    // string first because std::string cannot be built from a null pointer.
    char* path = exportFunction(pathId, false, kind, into.c_str());
    const std::string result = path == nullptr ? "" : path;
    SM_free(path);
    return result;
}

std::string Export(const char* pathId, const char* kind, const fs::path& into) {
    // REUSO_ask_exported_dataset also has a form taking a list of identifiers. The parameter type
    // of Exported selects the character form.
    return Exported(REUSO_ask_exported_dataset, pathId, kind, into);
}

std::string MakeUnique(const std::string& partName, const std::string& local) {
    return ReusoUtils::MakeDownloadedFileUnique(partName, local).utf8();
}

// An export and its download, as the plug-in fetches a symbol's file.
std::string Download(const char* pathId, const char* kind, const fs::path& into) {
    const std::string exported = Export(pathId, kind, into);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a failure the empty path still goes on to MakeUnique.
    EXPECT_FALSE(exported.empty()) << pathId << " " << kind;
    return MakeUnique(REUSO_QUARN_decode_cli_part_file(UString(pathId)).utf8(), exported);
}

std::string NameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// Tells a new file from one rewritten in place: rewriting keeps the inode number, while a new file
// put over an existing one has another. lstat looks at the name itself and does not follow a link.
ino_t InodeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

class DatasetDownloads : public ::testing::Test {
protected:
    // The call counts are reset last, so that each test body starts counting from zero.
    void SetUp() override {
        Vantor::Reference::HostApplication::SetManagedMode(true);
        ManagedServer::LoadSnapshot(Snapshot.string());
        HostCalls::Reset();
    }

    // Googletest builds a new fixture object for each test, so no test sees the files of another.
    TemporaryDirectory root;
};

TEST_F(DatasetDownloads, EachDatasetOfAnItemKeepsAFileOfItsOwn) {
    struct Case {
        const char* pathId;
        const char* definitionName;
        const char* previewName;
        const char* definitionSource;
        const char* previewSource;
    };
    // A download is named after the item revision, the kind and the extension of the exported
    // file, with the slash written as %2F because a file name cannot hold one. SHARED/A, Text and
    // .dat give SHARED%2FA~Text.dat; the files of TWIN have no extension, so none is added.
    const Case cases[] = {
        {"@DB/TWIN/A", "TWIN%2FA~Text", "TWIN%2FA~Image", "twin_symbol", "twin_preview"},
        {"@DB/SHARED/A", "SHARED%2FA~Text.dat", "SHARED%2FA~Image.dat", "shared_definition.dat",
         "shared_preview.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathId);
        // Each case gets a directory of its own, so that the listing at the end holds that case's
        // files only.
        const fs::path out = root.Path() / c.definitionSource;
        fs::create_directory(out);
        const std::string definition = Download(c.pathId, "Text", out);
        const std::string preview = Download(c.pathId, "Image", out);
        EXPECT_EQ(definition, (out / c.definitionName).string());
        EXPECT_EQ(preview, (out / c.previewName).string());
        EXPECT_EQ(ReadFile(definition), Source(c.definitionSource));
        EXPECT_EQ(ReadFile(preview), Source(c.previewSource));
        EXPECT_EQ(Entries(out), (std::set<std::string>{c.definitionName, c.previewName}))
            << "nothing else is left behind";
    }
}

TEST_F(DatasetDownloads, SeveralDatasetsOfOneKindAreNumberedFromTheSecondInEveryExportForm) {
    const fs::path out = root.Path();
    // The form with identifiers exports every dataset of the kind in one call, in the server's
    // order. The numbering below relies on that order.
    const std::vector<UString> exported =
        REUSO_ask_exported_dataset({DatabaseIdentifier("ICO-MULTI")}, "Image", out.string());
    ASSERT_EQ(exported.size(), 2u);
    const std::string front = MakeUnique("MULTI/A", exported[0].utf8());
    const std::string side = MakeUnique("MULTI/A", exported[1].utf8());
    // The first dataset carries no number and the second gets ~2 before the extension. This
    // differs from the -1 that is added when a name is already taken.
    EXPECT_EQ(NameOf(front), "MULTI%2FA~Image.png");
    EXPECT_EQ(NameOf(side), "MULTI%2FA~Image~2.png");
    EXPECT_EQ(ReadFile(front), Source("multi_front.png"));
    EXPECT_EQ(ReadFile(side), Source("multi_side.png"));

    // Taken before the next download, which removes the file this number belongs to.
    const ino_t earlier = InodeOf(front);
    EXPECT_EQ(Download("@DB/MULTI/A", "Image", out), front)
        << "the character form exports the same first dataset";
    EXPECT_NE(InodeOf(front), earlier) << "a new copy replaced the earlier one";
    EXPECT_EQ(ReadFile(side), Source("multi_side.png"));

    // The last modified Text is the second: its download is that dataset's, not the first's.
    const std::string latest = MakeUnique(
        "MULTI/A", Exported(REUSO_exported_last_modified_dataset, "@DB/MULTI/A", "Text", out));
    // Both Text datasets are .xml files of the same item and kind, so only the ~2 keeps them
    // apart. The first is downloaded after the second on purpose: it must not land on the newer
    // one's file.
    const std::string first = Download("@DB/MULTI/A", "Text", out);
    EXPECT_EQ(NameOf(latest), "MULTI%2FA~Text~2.xml");
    EXPECT_EQ(NameOf(first), "MULTI%2FA~Text.xml");
    EXPECT_EQ(ReadFile(latest), Source("multi_new.xml"));
    EXPECT_EQ(ReadFile(first), Source("multi_old.xml"));
    EXPECT_EQ(Entries(out), (std::set<std::string>{"MULTI%2FA~Image.png", "MULTI%2FA~Image~2.png",
                                                   "MULTI%2FA~Text.xml", "MULTI%2FA~Text~2.xml"}));
}

TEST_F(DatasetDownloads, ARedownloadReplacesOnlyThatDatasetsOwnEarlierFile) {
    const fs::path out = root.Path();
    const std::string definition = Download("@DB/TWIN/A", "Text", out);
    const std::string preview = Download("@DB/TWIN/A", "Image", out);
    const std::string other = Download("@DB/OTHER/A", "Text", out);

    // The content is the same before and after, so only the inode can show that the file was
    // really replaced.
    const ino_t earlier = InodeOf(definition);
    EXPECT_EQ(Download("@DB/TWIN/A", "Text", out), definition);
    EXPECT_NE(InodeOf(definition), earlier);
    EXPECT_EQ(ReadFile(definition), Source("twin_symbol"));

    // The server revises the other item's dataset: its newer copy takes its file's place.
    ManagedServer::LoadSnapshot(Revised.string());
    // The name does not depend on the content, so the revised dataset returns to the same path.
    // The earlier file is still recognised as this dataset's own although a snapshot was loaded in
    // between; otherwise the copy would have moved on to another name.
    EXPECT_EQ(Download("@DB/OTHER/A", "Text", out), other);
    EXPECT_EQ(ReadFile(other), Source("other_v2.xml"));
    EXPECT_EQ(ReadFile(definition), Source("twin_symbol")) << "another item's download";
    EXPECT_EQ(ReadFile(preview), Source("twin_preview"));
    EXPECT_EQ(Entries(out),
              (std::set<std::string>{"TWIN%2FA~Text", "TWIN%2FA~Image", "OTHER%2FA~Text.xml"}));
}

TEST_F(DatasetDownloads, TheItemIsTheExportedOneWhateverItemTheCallerNames) {
    const fs::path out = root.Path();
    const std::string other = Download("@DB/OTHER/A", "Text", out);
    // The caller names OTHER/A but passes an export of TWIN/A. The name follows the item the host
    // exported, so the file of OTHER/A is not touched.
    const std::string twin = MakeUnique("OTHER/A", Export("@DB/TWIN/A", "Text", out));
    EXPECT_EQ(NameOf(twin), "TWIN%2FA~Text");
    EXPECT_EQ(ReadFile(other), Source("other.xml"));
}

// Whatever takes the name of a download and is not that dataset's copy as the host left it
// stays as it is: the download takes the next free name, and its re-download that name again.
TEST_F(DatasetDownloads, ANameTakenByAnythingElseIsPassedByAndLeftAlone) {
    const std::string wanted = "OTHER%2FA~Text.xml";
    // Lies in the root, outside the directories of the cases, so it does not show up in their
    // listings.
    const fs::path victim = root.Write("victim.txt", "untouched");
    // Some cases also call this while setting up, because they need a real earlier download to
    // tamper with.
    const auto download = [](const fs::path& directory) {
        return Download("@DB/OTHER/A", "Text", directory);
    };
    const auto holds = [](const char* content) {
        // Captures the pointer and not the text, so the content must outlive the returned
        // function, as string literals do.
        return [content](const fs::path& occupied) { EXPECT_EQ(ReadFile(occupied), content); };
    };
    // Each case puts something under the wanted name and later checks that it is still as it was
    // left. The first function is given the directory, the second the full path of the occupied
    // name.
    struct Case {
        const char* occupant;
        std::function<void(const fs::path& directory)> occupy;
        std::function<void(const fs::path& occupied)> check;
    };
    const Case cases[] = {
        {"another item's export of a dataset file of that name",
         [&](const fs::path& directory) {
             // The dataset file of SQUAT/A itself bears the wanted name, so the plain export is
             // enough to occupy it. The file is one the host wrote, but for another dataset.
             ASSERT_EQ(Export("@DB/SQUAT/A", "Text", directory), (directory / wanted).string());
         },
         [&](const fs::path& occupied) {
             EXPECT_EQ(ReadFile(occupied), Source("OTHER%2FA~Text.xml"));
         }},
        {"a file the host did not write",
         [&](const fs::path& directory) { std::ofstream(directory / wanted) << "mine"; },
         holds("mine")},
        {"the dataset's earlier download, edited since",
         [&](const fs::path& directory) { std::ofstream(download(directory)) << "my edits"; },
         holds("my edits")},
        {"the dataset's earlier download, replaced by another file",
         [&](const fs::path& directory) {
             // The rename puts a different file over the download, so the path is the same while
             // the file behind it is not.
             fs::rename(root.Write("saved.xml", "mine"), download(directory));
         },
         holds("mine")},
        {"the dataset's earlier download, removed and created anew",
         // The new file usually gets the old one's inode number.
         [&](const fs::path& directory) {
             const std::string earlier = download(directory);
             fs::remove(earlier);
             // The path is the same and the inode may be too, so neither is enough to recognise
             // the dataset's copy. The same holds for the edited file above, which is truncated
             // and rewritten in place.
             std::ofstream(earlier) << "mine";
         },
         holds("mine")},
        {"a link to a file elsewhere",
         [&](const fs::path& directory) { fs::create_symlink(victim, directory / wanted); },
         [&](const fs::path& occupied) {
             // Both ends matter: the link must still point at the victim, and nothing may have
             // been written through it.
             EXPECT_EQ(fs::read_symlink(occupied), victim);
             EXPECT_EQ(ReadFile(victim), "untouched");
         }},
        {"a link to nothing",
         [&](const fs::path& directory) {
             fs::create_symlink(root.Path() / "nothing", directory / wanted);
         },
         [&](const fs::path& occupied) {
             // is_symlink examines the link itself. A plain existence check would follow it and
             // report nothing there.
             EXPECT_TRUE(fs::is_symlink(occupied));
             EXPECT_FALSE(fs::exists(root.Path() / "nothing")) << "the link was not followed";
         }},
        {"a directory",
         [&](const fs::path& directory) { fs::create_directory(directory / wanted); },
         [&](const fs::path& occupied) { EXPECT_TRUE(fs::is_empty(occupied)); }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.occupant);
        // The directories are named 1, 2 and so on, which lets every case start with the wanted
        // name free.
        const fs::path out = root.Path() / std::to_string(++number);
        fs::create_directory(out);
        c.occupy(out);

        const std::string copy = download(out);
        // The suffix goes before the extension: with OTHER%2FA~Text.xml taken, the next name is
        // OTHER%2FA~Text-1.xml.
        EXPECT_EQ(NameOf(copy), "OTHER%2FA~Text-1.xml");
        EXPECT_EQ(ReadFile(copy), Source("other.xml"));
        const ino_t earlier = InodeOf(copy);
        // The second download finds the wanted name still taken and must settle on -1 again.
        // Treating its own copy as a stranger would lead to -2 and leave one more file with each
        // download.
        EXPECT_EQ(download(out), copy);
        EXPECT_NE(InodeOf(copy), earlier) << "its own earlier copy is replaced";

        // Checked after both downloads, so that a replacement by the second one would be noticed
        // too.
        c.check(out / wanted);
        EXPECT_EQ(Entries(out), (std::set<std::string>{wanted, "OTHER%2FA~Text-1.xml"}));
    }
}

TEST_F(DatasetDownloads, AFileTheHostDidNotExportIsNamedAfterTheItemButSparesDatasetFiles) {
    const fs::path out = root.Path();
    // The Note dataset of SQUAT/A has a file named just as a loose .xml file of LOOSE/A would be,
    // which sets up the clash below.
    const std::string dataset = Export("@DB/SQUAT/A", "Note", out);
    ASSERT_EQ(NameOf(dataset), "LOOSE%2FA.xml");
    const fs::path loose = root.Write("loose.xml", "loose");

    // With the name held by a dataset's file, the loose file keeps its path and gets no numbered
    // name, unlike a download.
    EXPECT_EQ(MakeUnique("LOOSE/A", loose.string()), loose.string());
    EXPECT_EQ(ReadFile(dataset), Source("LOOSE%2FA.xml"));
    EXPECT_EQ(ReadFile(loose), "loose");
    // Here the name is free and the file is renamed. No kind appears in the name, since the host
    // has no dataset on record for this file.
    EXPECT_EQ(MakeUnique("FREE/A", loose.string()), (out / "FREE%2FA.xml").string());
}

// Adds nothing to the fixture; it gives these tests a suite name of their own and inherits the
// set-up.
class UnwrittenExports : public DatasetDownloads {};

TEST_F(UnwrittenExports, AnswerAFreePathOfTheKindInBothFormsAndWriteNothing) {
    const fs::path out = root.Path();
    ManagedServer::ReportUnwrittenExports("Image", true);

    const std::string unwritten = Export("@DB/TWIN/A", "Image", out);
    EXPECT_EQ(unwritten, (out / "twin_preview").string());
    // Nothing was written at the path just answered, so the test creates the file itself. The next
    // export must then avoid it, and as the name has no extension the suffix goes at the end.
    std::ofstream(out / "twin_preview") << "an earlier export";
    const std::string next = Export("@DB/TWIN/A", "Image", out);
    EXPECT_EQ(next, (out / "twin_preview-1").string()) << "never a file that is there";
    const std::vector<UString> listed =
        REUSO_ask_exported_dataset({DatabaseIdentifier("ICO-MULTI")}, "Image", out.string());
    ASSERT_EQ(listed.size(), 2u);
    for (const UString& path : listed) {
        EXPECT_EQ(fs::path(path.utf8()).parent_path(), out);
        // symlink_status does not follow links, so even a link to nothing would count as something
        // present.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path.utf8()))) << path;
    }
    // The path comes back unchanged when there is no file behind it to rename.
    EXPECT_EQ(MakeUnique("TWIN/A", next), next) << "no file to name";
    // Both forms are counted under one name: two character exports and one with identifiers. The
    // check has to stand before the exports below, which would raise the count.
    EXPECT_EQ(HostCalls::Of("REUSO_ask_exported_dataset"), 3u);

    EXPECT_EQ(ReadFile(Export("@DB/TWIN/A", "Text", out)), Source("twin_symbol"))
        << "other kinds are written";
    EXPECT_EQ(ReadFile(Exported(REUSO_exported_last_modified_dataset, "@DB/TWIN/A", "Image", out)),
              Source("twin_preview"))
        << "the last modified dataset's export is written";
    EXPECT_EQ(Export("@DB/TWIN/A", "JPEG", out), "") << "no dataset of the kind: still null";
    // The last modified export wrote twin_preview-1: twin_preview was taken by the file made
    // above, while the earlier answer of the same -1 path had reserved nothing.
    EXPECT_EQ(Entries(out),
              (std::set<std::string>{"twin_preview", "twin_preview-1", "twin_symbol"}));
}

TEST_F(UnwrittenExports, StopWhenWithdrawnOrWhenTheServerIsClearedButNotOnALoad) {
    const fs::path out = root.Path();
    // Makes a new export at each call, so the answer reflects the set-up at that moment.
    const auto written = [&] { return fs::exists(Export("@DB/TWIN/A", "Image", out)); };
    ManagedServer::ReportUnwrittenExports("Image", true);
    // Loading the snapshot again replaces no set-up: the export is still only reported.
    ManagedServer::LoadSnapshot(Snapshot.string());
    EXPECT_FALSE(written());
    ManagedServer::ReportUnwrittenExports("Image", false);
    // This file stays in the directory. The false expected further down therefore also needs the
    // export to answer a path other than this one.
    EXPECT_TRUE(written());

    ManagedServer::ReportUnwrittenExports("Image", true);
    // Withdrawing "image" leaves the set-up for "Image" in force.
    ManagedServer::ReportUnwrittenExports("image", false);
    EXPECT_FALSE(written()) << "kinds compare exactly";
    // Clearing drops the set-up along with the model, so the snapshot has to be loaded again
    // before there is a dataset to export.
    ManagedServer::Clear();
    ManagedServer::LoadSnapshot(Snapshot.string());
    EXPECT_TRUE(written());
}

}  // namespace

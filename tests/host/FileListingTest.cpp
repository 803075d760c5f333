// One listing, one look at the files: inside a FileListing the host answers every question
// about a path from what it saw first, and sees its own writes at once; outside one, and in
// the next listing, it looks again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/files/CFI.h"
#include "host/files/FileTypes.h"
#include "host/files/ListedFiles.h"
#include "host/memory/SM.h"
#include "host/reference/FileListing.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/symbollibrary/SymbolArchive.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::Files::FileTypes;
using Vantor::Reference::FileListing;

std::string Symbol(const std::string& name) {
    return "<Symbol name=\"" + name + "\" type=\"1\"/>";
}

std::string DisplayName(const std::string& path) {
    return ReusoUtils::GetNativeDisplayName(UString(path)).utf8();
}

bool FileExists(const std::string& path) {
    return CFI_ask_file_exist(path.c_str()) == 0;
}

void ListFolder(const std::string& folder) {
    std::vector<UString> paths;
    ReusoUtils::AskNativeFolderContents(UString(folder), FileTypes::PartFile, paths);
}

// What others do to the library while a listing is open is seen by the next listing: a
// file's content, a file made in a folder the listing read, a file removed from it, and a
// path of a folder the listing did not read.
TEST(FileListing, WhatOthersChangeMeanwhileIsSeenByTheNextListing) {
    const ReusoTest::TempTree tree;
    const std::string valve = tree.Write("library/valve.xml", Symbol("Gate valve"));
    const std::string retired = tree.Write("library/retired.xml", Symbol("Old valve"));
    const std::string added = tree.Path("library/added.xml");
    const std::string elsewhere = tree.Path("unlisted/pump.xml");
    std::optional<FileListing> listing(std::in_place);
    ListFolder(tree.Path("library"));
    EXPECT_EQ(DisplayName(valve), "Gate valve");
    EXPECT_FALSE(FileExists(elsewhere));

    tree.Write("library/valve.xml", Symbol("Ball valve"));
    fs::remove(retired);
    tree.Write("library/added.xml", Symbol("New valve"));
    tree.Write("unlisted/pump.xml", Symbol("Pump"));
    EXPECT_EQ(DisplayName(valve), "Gate valve");
    EXPECT_TRUE(FileExists(retired));
    EXPECT_FALSE(FileExists(added));
    EXPECT_FALSE(FileExists(elsewhere));
    {
        const FileListing nested;  // the outermost listing decides
    }
    EXPECT_EQ(DisplayName(valve), "Gate valve");

    listing.reset();
    EXPECT_EQ(DisplayName(valve), "Ball valve");
    EXPECT_FALSE(FileExists(retired));
    EXPECT_TRUE(FileExists(added));
    EXPECT_TRUE(FileExists(elsewhere));
    const FileListing next;
    EXPECT_EQ(DisplayName(added), "New valve");
}

// A preview the host extracts into its temporary directory while a listing that read the
// directory is open is there at once.
TEST(FileListing, TheHostsOwnExtractedPreviewIsSeenAtOnce) {
    const ReusoTest::TempTree tree;
    const std::string archive =
        tree.Write("library/valves.qaf",
                   "<SymbolArchive><Variant name=\"Gate\"><Symbol name=\"Gate\" type=\"1\"/>"
                   "<Preview format=\"png\">iVBORw0KGgo=</Preview></Variant></SymbolArchive>");
    const FileListing listing;
    const std::string temporary = CFI_ask_temporary_directory();
    ListFolder(temporary);
    const std::string preview = Vantor::Diagramming::SymbolLibrary::ExtractSymbolPreviewFileFromQAF(
                                    UString(archive), UString("Gate"))
                                    .utf8();
    ASSERT_FALSE(preview.empty());
    EXPECT_EQ(fs::path(preview).parent_path(), fs::path(temporary));
    EXPECT_TRUE(FileExists(preview));
}

std::string ArchiveOf(const std::vector<std::pair<std::string, std::string>>& variants) {
    std::string archive = "<SymbolArchive>";
    for (const auto& [name, preview] : variants) {
        archive += "<Variant name=\"" + name + "\"><Symbol name=\"" + name +
                   "\" type=\"1\"/><Preview format=\"png\">" + preview + "</Preview></Variant>";
    }
    return archive + "</SymbolArchive>";
}

std::vector<std::string> VariantNames(const std::string& archive) {
    std::vector<std::string> names;
    for (const UString& name :
         Vantor::Diagramming::SymbolLibrary::GetAllSymbolVariantNamesInQAF(UString(archive))) {
        names.push_back(name.utf8());
    }
    return names;
}

// The bytes of the preview extracted from the archive's variant.
std::string PreviewBytes(const std::string& archive, const std::string& variant) {
    const std::string preview = Vantor::Diagramming::SymbolLibrary::ExtractSymbolPreviewFileFromQAF(
                                    UString(archive), UString(variant))
                                    .utf8();
    std::ifstream file(preview, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// An archive asked for its variants' names and then for a preview in one listing is read
// once for both: what others write to it meanwhile is seen by the next listing, and a change
// the host itself makes at once.
TEST(FileListing, AnArchiveIsReadOnceForItsNamesAndAPreview) {
    const ReusoTest::TempTree tree;
    const std::string archive = tree.Write("library/valves.qaf", ArchiveOf({{"Gate", "QUJD"}}));
    {
        const FileListing listing;
        EXPECT_EQ(VariantNames(archive), std::vector<std::string>{"Gate"});
        tree.Write("library/valves.qaf", ArchiveOf({{"Gate", "WFla"}, {"Ball", "QUJD"}}));
        EXPECT_EQ(PreviewBytes(archive, "Gate"), "ABC");
        EXPECT_EQ(VariantNames(archive), std::vector<std::string>{"Gate"});
        Vantor::Files::ListedFiles::Changed(archive);
        EXPECT_EQ(VariantNames(archive), (std::vector<std::string>{"Gate", "Ball"}));
        EXPECT_EQ(PreviewBytes(archive, "Ball"), "ABC");
    }
    EXPECT_EQ(PreviewBytes(archive, "Gate"), "XYZ");
    tree.Write("library/valves.qaf", ArchiveOf({{"Gate", "QUJD"}}));
    const FileListing next;
    EXPECT_EQ(VariantNames(archive), std::vector<std::string>{"Gate"});
    EXPECT_EQ(PreviewBytes(archive, "Gate"), "ABC");
}

// An export and its download's rename while a listing that read the export directory is
// open: the exported file is there, and after the rename only the download's name is. What
// the host wrote itself the listing knows without looking: a download removed behind its back
// is seen by the next listing.
TEST(FileListing, TheHostsOwnExportAndDownloadAreSeenAtOnce) {
    const ReusoTest::TempTree tree;
    tree.Write("snapshot/data/valve.xml", Symbol("Gate valve"));
    const std::string snapshot = tree.Write("snapshot/server.json", R"({
      "serverVersion": [5, 3, 0],
      "items": [ { "id": "VLV", "revision": "A",
                   "datasets": [ { "kind": "Text", "file": "data/valve.xml" } ] } ] })");
    Vantor::Reference::HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(snapshot);
    const std::string out = tree.Folder("out");
    std::optional<FileListing> listing(std::in_place);
    ListFolder(out);
    char* written = REUSO_ask_exported_dataset("@DB/VLV/A", false, "Text", out.c_str());
    ASSERT_NE(written, nullptr);
    const std::string exported = written;
    SM_free(written);
    EXPECT_TRUE(FileExists(exported));
    EXPECT_EQ(DisplayName(exported), "Gate valve");

    const std::string download =
        ReusoUtils::MakeDownloadedFileUnique(UString("VLV/A"), UString(exported)).utf8();
    ASSERT_NE(download, exported);
    EXPECT_FALSE(FileExists(exported));
    EXPECT_EQ(DisplayName(exported), "valve") << "no symbol file there any more";
    fs::remove(download);
    EXPECT_TRUE(FileExists(download));
    listing.reset();
    EXPECT_FALSE(FileExists(download));
}

}  // namespace

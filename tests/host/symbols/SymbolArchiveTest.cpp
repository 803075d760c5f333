// Symbol archives: their variant names, and previews decoded into new files of the host's
// temporary directory, whatever the archive calls its variants.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/files/CFI.h"
#include "host/symbollibrary/SymbolArchive.h"
#include "host/symbols/SymbolsHostFixtures.h"

namespace {

namespace fs = std::filesystem;
using SymbolsHostTests::Fixture;
using Vantor::UString;
using namespace Vantor::Diagramming::SymbolLibrary;
using Names = std::vector<UString>;

// Lists the variants of symbol archives and extracts their previews, then compares the resulting
// files byte for byte with fixture images. Most extractions go through ExtractedInside, which
// checks the place, type and name of the file before handing back its path. The tests share the
// host's temporary directory as their output and count or prepare files in it, so they rely on
// starting with it empty. An unusable preview or archive is reported by an empty path, not by an
// exception.
std::string Content(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Asked for once and then kept, so all checks compare against the same path.
const fs::path& TemporaryDirectory() {
    static const fs::path directory = CFI_ask_temporary_directory();
    return directory;
}

std::set<std::string> TemporaryFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(TemporaryDirectory())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Accepts a single visible path component: no separator, no "..", no control characters and at
// most 255 bytes. The cast to unsigned char matters where char is signed, because bytes of UTF-8
// letters would otherwise be negative and count as below 0x20.
bool IsSafeName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find("..") == std::string::npos && name.size() <= 255 &&
           std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The preview's path, checked to be a plain file directly inside the temporary directory.
fs::path ExtractedInside(const std::string& archive, const UString& variant) {
    // An empty result, the sign of a failed extraction, has no parent directory and so fails the
    // next check.
    const fs::path path = ExtractSymbolPreviewFileFromQAF(Fixture(archive), variant).utf8();
    EXPECT_EQ(path.parent_path(), TemporaryDirectory()) << variant;
    // symlink_status does not follow links, so a link that points to a regular file is not
    // accepted as one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path;
    EXPECT_TRUE(IsSafeName(path.filename().string())) << path;
    return path;
}

TEST(SymbolArchives, ListVariantNamesInFileOrder) {
    EXPECT_EQ(GetAllSymbolVariantNamesInQAF(Fixture("empty.qaf")), Names{});
    EXPECT_EQ(GetAllSymbolVariantNamesInQAF(Fixture("single.qaf")), Names{"Ball valve"});
    EXPECT_EQ(GetAllSymbolVariantNamesInQAF(Fixture("pair.qaf")),
              (Names{"Check valve", "Check valve, swing"}));
    // A file of another kind, a malformed one and a missing one all give the same answer as an
    // archive without variants.
    for (const char* notAnArchive : {"node_symbol.xml", "malformed.xml", "missing.qaf"}) {
        EXPECT_EQ(GetAllSymbolVariantNamesInQAF(Fixture(notAnArchive)), Names{}) << notAnArchive;
    }
}

TEST(SymbolArchives, PreviewsAreDecodedIntoNewFilesOfTheTemporaryDirectory) {
    const fs::path ball = ExtractedInside("single.qaf", "Ball valve");
    EXPECT_EQ(Content(ball), Content(Fixture("preview.png.bin")));
    EXPECT_EQ(ball.extension(), ".png") << "png when the archive names no format";

    const fs::path swing = ExtractedInside("pair.qaf", "Check valve, swing");
    EXPECT_EQ(Content(swing), Content(Fixture("preview.gif.bin")));
    EXPECT_EQ(swing.extension(), ".gif");
    const fs::path check = ExtractedInside("pair.qaf", "Check valve");
    EXPECT_EQ(Content(check), Content(Fixture("preview.png.bin")));

    // The file still holds exactly this preview, so it is handed out again and no second copy is
    // made.
    const fs::path again = ExtractedInside("single.qaf", "Ball valve");
    EXPECT_EQ(again, ball) << "the same preview, extracted before";
    // The temporary stream is closed at the end of the statement, so the edit is on disk before
    // the next extraction looks at the file.
    std::ofstream(ball) << "edited";
    const fs::path afterEdit = ExtractedInside("single.qaf", "Ball valve");
    EXPECT_NE(afterEdit, ball) << "an existing preview file is never replaced";
    EXPECT_EQ(Content(ball), "edited");
    EXPECT_EQ(Content(afterEdit), Content(Fixture("preview.png.bin")));
}

TEST(SymbolArchives, APreviewFindsANameWhenEveryUsualNameIsTaken) {
    const fs::path first = ExtractedInside("single.qaf", "Ball valve");
    const std::string stem = first.stem().string();
    std::ofstream(first) << "taken";
    // Takes the suffixes -1 to -999 besides the plain name, 1000 files in all. None holds the
    // preview's bytes, so none can be reused, and the extraction has to find a name outside this
    // series.
    for (int n = 1; n < 1000; ++n) {
        std::ofstream(first.parent_path() / (stem + "-" + std::to_string(n) + ".png")) << "taken";
    }
    const fs::path next = ExtractedInside("single.qaf", "Ball valve");
    EXPECT_EQ(next.parent_path(), first.parent_path());
    EXPECT_EQ(Content(next), Content(Fixture("preview.png.bin")));
    EXPECT_EQ(Content(first), "taken");
}

TEST(SymbolArchives, AFileInTheWayIsNeitherReplacedNorWrittenThrough) {
    const fs::path first = ExtractedInside("single.qaf", "Ball valve");
    const fs::path target = TemporaryDirectory() / "target.txt";
    std::ofstream(target) << "keep";
    // Puts a link where the preview used to be. Opening that name for writing would follow the
    // link and overwrite target.txt, so the extraction must move on to another name.
    fs::remove(first);
    fs::create_symlink(target, first);

    const fs::path next = ExtractedInside("single.qaf", "Ball valve");
    EXPECT_NE(next, first);
    EXPECT_EQ(Content(target), "keep");
    EXPECT_EQ(Content(next), Content(Fixture("preview.png.bin")));
}

TEST(SymbolArchives, HostileVariantNamesStayOneNameInsideTheTemporaryDirectory) {
    const std::string longName(300, 'L');
    // The literal is split after "\x01" because a hex escape takes in all hex digits that follow,
    // and the "be" of "bell" would become part of it.
    const UString hostile[] = {"../../x",
                               "a/b",
                               "tab\tnew\nline\x01"
                               "bell",
                               "..",
                               "",
                               "%2E%2E",
                               longName};
    // A set drops equal paths, so its size matches the number of variants only if no two share a
    // file. Their images are identical, so equal content alone must not lead to sharing.
    std::set<fs::path> paths;
    for (const UString& variant : hostile) {
        const fs::path path = ExtractedInside("hostile.qaf", variant);
        EXPECT_EQ(Content(path), Content(Fixture("preview.png.bin"))) << variant;
        paths.insert(path);
    }
    EXPECT_EQ(paths.size(), std::size(hostile)) << "each variant has a file of its own";
    EXPECT_EQ(TemporaryFiles().size(), std::size(hostile)) << "nothing was written elsewhere";
    // This is where "../../x" would end up if the variant name were joined to the temporary
    // directory unchanged.
    EXPECT_FALSE(fs::exists(TemporaryDirectory().parent_path().parent_path() / "x.png"));
}

TEST(SymbolArchives, NoFileForPreviewsThatAreNotValidBase64OrNotThere) {
    const UString unusable[] = {"foreign character", "short group",   "padding inside",
                                "too much padding",  "empty preview", "no preview"};
    for (const UString& variant : unusable) {
        EXPECT_EQ(ExtractSymbolPreviewFileFromQAF(Fixture("bad_base64.qaf"), variant), "")
            << variant;
    }
    EXPECT_EQ(ExtractSymbolPreviewFileFromQAF(Fixture("hostile.qaf"), "climbing format"), "");
    // The archive is readable but holds no variant of this name; the next call differs from an
    // existing one only in the case of its first letter.
    EXPECT_EQ(ExtractSymbolPreviewFileFromQAF(Fixture("single.qaf"), "Gate valve"), "");
    EXPECT_EQ(ExtractSymbolPreviewFileFromQAF(Fixture("single.qaf"), "ball valve"), "")
        << "variant names are compared exactly";
    EXPECT_EQ(ExtractSymbolPreviewFileFromQAF(Fixture("missing.qaf"), "Ball valve"), "");
    // A failed extraction must not leave an empty or partly written file behind either.
    EXPECT_TRUE(TemporaryFiles().empty());
}

}  // namespace

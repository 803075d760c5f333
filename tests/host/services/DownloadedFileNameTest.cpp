// Naming a downloaded file that no export of the host wrote after its item: the part name
// becomes one safe file name, distinct for distinct part names, in the file's own directory;
// hostile part names are refused, and only the item's earlier download is ever replaced.
// (Files the host exported are named after their dataset: managedserver/DatasetDownloadTest.)

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/reuseutils/ReusoUtils.h"
#include "host/services/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using ReusoTest::ContentOf;
using Vantor::Cavel::Core::ReusoUtils;

// Each test writes a file into the fixture's temporary directory with Export, hands a part name
// and that path to MakeDownloadedFileUnique through MakeUnique, and compares the returned path
// with what then lies on disk. A different path back means the file was renamed; the same path
// back means it was left alone, either because the call declined or because the name was already
// right. NamesIn sorts since directory iteration has no fixed order, so that whole listings can be
// compared.
std::vector<std::string> NamesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsSafeComponent(const std::string& name) {
    // The cast matters for UTF-8: where char is signed, the byte 0xC3 of the umlaut would be
    // negative, hence below 0x20, and be taken for a control character.
    const bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find("..") == std::string::npos && !hasControl;
}

class DownloadedFileName : public ::testing::Test {
protected:
    // A file as the server's export leaves it in the export directory.
    fs::path Export(const std::string& name = "export.xml", const std::string& content = "new") {
        return exports.Write(name, content);
    }
    static std::string MakeUnique(const std::string& partName, const fs::path& local) {
        return ReusoUtils::MakeDownloadedFileUnique(partName, local.string()).utf8();
    }

    // The test framework builds a new fixture object for each test, so files left by one test are
    // not seen by the next.
    ReusoTest::TemporaryDirectory exports;
};

TEST_F(DownloadedFileName, EncodesThePartNameAsOneComponentBesideTheExport) {
    struct Case {
        std::string partName;
        std::string fileName;
    };
    // An encoded byte becomes a percent sign and two uppercase hex digits: '/' is 0x2F and gives
    // %2F, '.' gives %2E. Backslash and the two UTF-8 bytes of the umlaut pass through. The
    // literal after \x01 is split because the hex escape would otherwise swallow the C, and the
    // length 5 keeps the embedded zero byte in the string.
    const Case cases[] = {
        {"VLV-001/A", "VLV-001%2FA.xml"},
        {"A/B/C", "A%2FB%2FC.xml"},
        {"/A", "%2FA.xml"},
        {"PIPE-2.5/A", "PIPE-2%2E5%2FA.xml"},
        {"..hidden/A", "%2E%2Ehidden%2FA.xml"},
        {"A../B.", "A%2E%2E%2FB%2E.xml"},
        {"100%/A", "100%25%2FA.xml"},
        {"A~Text/B", "A%7EText%2FB.xml"},
        {"A\nB/\x01"
         "C",
         "A%0AB%2F%01C.xml"},
        {"A\x7F/B", "A%7F%2FB.xml"},
        {std::string("A\0B/C", 5), "A%00B%2FC.xml"},
        {"A\\B/C", "A\\B%2FC.xml"},
        {"Ventil-\xC3\xBC/A", "Ventil-\xC3\xBC%2FA.xml"},
    };
    for (const Case& c : cases) {
        // Exported anew in each round, because the previous call moved the file away.
        const fs::path local = Export();
        const std::string unique = MakeUnique(c.partName, local);
        EXPECT_EQ(unique, (exports.Path() / c.fileName).string()) << "part name: " << c.partName;
        EXPECT_EQ(fs::path(unique).parent_path(), local.parent_path());
        EXPECT_TRUE(IsSafeComponent(fs::path(unique).filename().string())) << unique;
        EXPECT_EQ(ContentOf(unique), "new");
        EXPECT_FALSE(fs::exists(local)) << "the export was renamed, not copied";
    }
}

TEST_F(DownloadedFileName, RefusesNamesThatReduceToNothingOrReadAsPaths) {
    // Whole segments decide: "A/../B" has one that equals ".." and is refused, while "A../B." in
    // the table above is encoded. Control characters alone are refused too, though they are
    // encoded beside other text. The last name would need 300 + 4 + 4 = 308 bytes with "%2FA" and
    // ".xml", more than the 255 that common file systems allow.
    const std::string refused[] = {
        "",
        "/",
        "//",
        ".",
        "..",
        "...",
        std::string("\x01\x02\0", 3),
        "./A",
        "A/.",
        "A/./B",
        "../../etc/passwd/A",
        "A/../B",
        "A/..",
        "../A",
        std::string(300, 'X') + "/A",
    };
    // One export serves the whole loop, since a refused call must leave it in place under its own
    // name.
    const fs::path local = Export();
    for (const std::string& partName : refused) {
        EXPECT_EQ(MakeUnique(partName, local), local.string()) << "part name: " << partName;
        EXPECT_EQ(NamesIn(exports.Path()), std::vector<std::string>{"export.xml"});
        EXPECT_EQ(ContentOf(local), "new");
    }
}

TEST_F(DownloadedFileName, DistinctPartNamesNeverShareAFile) {
    // Turning '/' into '_' would merge the first pair. The percent sign is itself encoded to keep
    // the next two apart: "A/B" gives A%2FB, but "A%2FB" gives A%252FB.
    const std::pair<const char*, const char*> pairs[] = {
        {"A_B/C", "A/B_C"}, {"A/B", "A%2FB"}, {"A.B/C", "A%2EB/C"}, {"A/B", "A/B/"}};
    for (const auto& [first, second] : pairs) {
        const std::string one = MakeUnique(first, Export("one.xml", first));
        const std::string other = MakeUnique(second, Export("other.xml", second));
        EXPECT_NE(one, other) << first << " and " << second;
        // Read after both calls, so a second download that overwrote the first would show up here
        // as the wrong content.
        EXPECT_EQ(ContentOf(one), first);
        EXPECT_EQ(ContentOf(other), second);
    }
}

TEST_F(DownloadedFileName, KeepsTheExtensionSoAnItemsDatasetsStayApart) {
    const std::string definition = MakeUnique("VLV-001/A", Export("gate valve.xml", "symbol"));
    // The extension starts at the last dot: "gate.valve.png" keeps .png, not .valve.png.
    const std::string preview = MakeUnique("VLV-001/A", Export("gate.valve.png", "image"));
    const std::string plain = MakeUnique("VLV-001/A", Export("noextension", "plain"));
    // Ends at the same name as the download before it and so replaces that file: same item, and
    // neither has an extension.
    const std::string dotted = MakeUnique("VLV-001/A", Export(".profile", "dotted"));
    EXPECT_EQ(fs::path(definition).filename(), "VLV-001%2FA.xml");
    EXPECT_EQ(fs::path(preview).filename(), "VLV-001%2FA.png");
    EXPECT_EQ(fs::path(plain).filename(), "VLV-001%2FA");
    EXPECT_EQ(fs::path(dotted).filename(), "VLV-001%2FA") << "a leading dot starts no extension";
    EXPECT_EQ(ContentOf(preview), "image");
}

TEST_F(DownloadedFileName, ReplacesOnlyTheSameItemsEarlierDownload) {
    const std::string first = MakeUnique("VLV-001/A", Export("export.xml", "first"));
    const std::string again = MakeUnique("VLV-001/A", Export("export.xml", "second"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(ContentOf(again), "second");
    // The full listing also shows that no export or intermediate file is left behind.
    EXPECT_EQ(NamesIn(exports.Path()), std::vector<std::string>{"VLV-001%2FA.xml"});

    const fs::path unchanged = exports.Path() / "VLV-001%2FA.xml";
    // Source and target are the same path here; clearing the target before the move would destroy
    // the download.
    EXPECT_EQ(MakeUnique("VLV-001/A", unchanged), unchanged.string())
        << "an export that already has the item's name stays where it is";
    EXPECT_EQ(ContentOf(unchanged), "second");
}

TEST_F(DownloadedFileName, LeavesWhatIsNotAPlainFileAtTheNameAlone) {
    ReusoTest::TemporaryDirectory elsewhere;
    const fs::path secret = elsewhere.Write("secret", "secret");
    // The link occupies the exact name the first item would get, and the directory below does the
    // same for the second.
    fs::create_symlink(secret, exports.Path() / "VLV-001%2FA.xml");
    fs::create_directory(exports.Path() / "VLV-002%2FA.xml");

    const fs::path local = Export();
    EXPECT_EQ(MakeUnique("VLV-001/A", local), local.string());
    EXPECT_EQ(MakeUnique("VLV-002/A", local), local.string());
    EXPECT_TRUE(fs::is_symlink(exports.Path() / "VLV-001%2FA.xml"));
    // Together with the link check this rules out both replacing the link and writing through it
    // into its target.
    EXPECT_EQ(ContentOf(secret), "secret");
    EXPECT_TRUE(fs::is_directory(exports.Path() / "VLV-002%2FA.xml"));
    EXPECT_EQ(ContentOf(local), "new");
}

TEST_F(DownloadedFileName, WithoutAPlainExportedFileWithASafeExtensionNothingHappens) {
    const std::string missing = (exports.Path() / "missing.xml").string();
    // The trailing slash leaves an empty file name.
    const std::string directoryOnly = exports.Path().string() + "/";
    // Export() also creates export.xml here, so the link points to an existing regular file and is
    // still turned down as a link.
    fs::create_symlink(Export(), exports.Path() / "link.xml");
    // The length 17 covers "/export.xml", the zero byte and "/../x". A system call would stop at
    // the zero byte and find the existing export.xml, although the string goes on.
    for (const std::string& local :
         {missing, directoryOnly, std::string(), (exports.Path() / "link.xml").string(),
          exports.Path().string() + std::string("/export.xml\0/../x", 17)}) {
        EXPECT_EQ(MakeUnique("VLV-001/A", local), local) << "local file: " << local;
    }
    EXPECT_EQ(NamesIn(exports.Path()), (std::vector<std::string>{"export.xml", "link.xml"}));

    // The extension is carried over as it stands, not encoded like the part name, so a bad byte in
    // it has to stop the rename.
    const fs::path controlExtension = Export("export.x\x01ml");
    EXPECT_EQ(MakeUnique("VLV-001/A", controlExtension), controlExtension.string())
        << "an extension with a control character cannot be kept";
}

TEST_F(DownloadedFileName, ARelativeExportStaysInTheWorkingDirectory) {
    Export();
    ASSERT_EQ(::chdir(exports.Path().c_str()), 0);  // every test runs in a process of its own
    // The input has no directory part, so the result is a bare name without a "./" in front.
    EXPECT_EQ(MakeUnique("VLV-001/A", "export.xml"), "VLV-001%2FA.xml");
    EXPECT_EQ(ContentOf(exports.Path() / "VLV-001%2FA.xml"), "new");
}

}  // namespace

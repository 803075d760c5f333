// The host's file services: existence of files and directories on the real file
// system, joining names with the type extensions of this host, type codes of
// paths, and the process's temporary directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/files/CFI.h"
#include "host/files/FileTypes.h"
#include "host/memory/SM.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory under $TMPDIR holding a file, a directory and a link to each.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "cfi-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        file = root / "valve.xml";
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before a test looks at the file.
        std::ofstream(file) << "<Symbol/>";
        directory = root / "symbols";
        fs::create_directory(directory);
        fs::create_symlink(file, root / "file-link");
        fs::create_directory_symlink(directory, root / "directory-link");
    }
    void TearDown() override {
        // Passing an error code keeps remove_all from throwing out of TearDown. The links inside
        // are removed themselves, not followed.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    fs::path file;
    fs::path directory;
};

TEST_F(FileSystemTest, FileExistOnlyForRegularFiles) {
    EXPECT_EQ(CFI_ask_file_exist(file.c_str()), 0);
    EXPECT_EQ(CFI_ask_file_exist((root / "file-link").c_str()), 0) << "a link to a file";
    EXPECT_NE(CFI_ask_file_exist(directory.c_str()), 0);
    // Links are followed and the target decides: the link to a file counts as a file, the link to
    // a directory does not.
    EXPECT_NE(CFI_ask_file_exist((root / "directory-link").c_str()), 0);
    EXPECT_NE(CFI_ask_file_exist((root / "missing.xml").c_str()), 0);
    EXPECT_NE(CFI_ask_file_exist(""), 0);
    EXPECT_NE(CFI_ask_file_exist(nullptr), 0);

    // The same path was found above, so this fails if the earlier answer was kept. The link itself
    // still exists, but its target is gone.
    fs::remove(file);
    EXPECT_NE(CFI_ask_file_exist(file.c_str()), 0) << "the answer is not remembered";
    EXPECT_NE(CFI_ask_file_exist((root / "file-link").c_str()), 0) << "a dangling link";
}

TEST_F(FileSystemTest, DirectoryExistOnlyForDirectories) {
    EXPECT_EQ(CFI_ask_directory_exist(directory.c_str()), 0);
    // A trailing slash must not change the answer.
    EXPECT_EQ(CFI_ask_directory_exist((directory.string() + "/").c_str()), 0);
    EXPECT_EQ(CFI_ask_directory_exist((root / "directory-link").c_str()), 0);
    EXPECT_NE(CFI_ask_directory_exist(file.c_str()), 0);
    EXPECT_NE(CFI_ask_directory_exist((root / "missing").c_str()), 0);
    EXPECT_NE(CFI_ask_directory_exist(""), 0);
    EXPECT_NE(CFI_ask_directory_exist(nullptr), 0);
}

// Takes a char** output, frees it with SM_free and gives its text ("<null>" for
// null, "<unset>" when the call left the caller's stale value in place).
template <typename Call>
std::string Output(int& status, Call call) {
    // The output starts at a non-null address, so a call that fails without touching it can be
    // told from one that sets it to null.
    char stale[] = "stale";
    char* text = stale;
    status = call(&text);
    // This compares addresses, not texts, and has to return before SM_free, because stale is a
    // local array and not host memory.
    if (text == stale) {
        return "<unset>";
    }
    if (text == nullptr) {
        return "<null>";
    }
    // The text is copied before the host's memory is freed, so the caller owns nothing that needs
    // releasing.
    std::string copy = text;
    SM_free(text);
    return copy;
}

// One call of CFI_merge_filespec and the path it should give. A fileType of 0 means that no
// extension is appended.
struct MergeCase {
    const char* directory;
    const char* name;
    int fileType;
    const char* expected;
};

TEST(Files, MergeFilespecJoinsAndAppendsTheTypeExtensionOnce) {
    // An extension already at the end is matched in any letter case and keeps its spelling, so
    // valve.XML stays as it is. Only the end counts: valve.xml.bak still gets .xml. A directory
    // ending in a slash gets no second one, and an empty directory adds none, so the result is the
    // bare valve.xml.
    const MergeCase cases[] = {
        {"/lib", "valve", 181, "/lib/valve.xml"},
        {"/lib/", "valve", 181, "/lib/valve.xml"},
        {"/lib", "valve.xml", 181, "/lib/valve.xml"},
        {"/lib", "valve.XML", 181, "/lib/valve.XML"},
        {"/lib", "valve.xml.bak", 181, "/lib/valve.xml.bak.xml"},
        {"/lib", "valve", 0, "/lib/valve"},
        {"/lib", "valve.png", 0, "/lib/valve.png"},
        {"/lib", "preview", 147, "/lib/preview.png"},
        {"/lib", "preview", 162, "/lib/preview.jpg"},
        {"/lib", "pack", 2, "/lib/pack.qaf"},
        {"", "valve", 181, "valve.xml"},
        {"/lib", "sub/valve", 181, "/lib/sub/valve.xml"},
        {"/", "valve", 0, "/valve"},
    };
    for (const auto& c : cases) {
        // Starting at -1 means that the 0 expected below must come from the call.
        int status = -1;
        const std::string merged = Output(status, [&](char** out) {
            return CFI_merge_filespec(c.directory, c.name, c.fileType, out);
        });
        EXPECT_EQ(status, 0) << c.directory << " + " << c.name;
        EXPECT_EQ(merged, c.expected) << c.directory << " + " << c.name << " type " << c.fileType;
    }
}

TEST(Files, MergeFilespecFailsWithNullOutput) {
    // Here status starts at 0, so a failure has to be reported by the call. Each status check
    // belongs to the Output call just before it, which overwrites the variable, so the pairs must
    // stay together.
    int status = 0;
    EXPECT_EQ(Output(status, [](char** out) { return CFI_merge_filespec("/lib", "v", 999, out); }),
              "<null>");
    EXPECT_NE(status, 0) << "a type without an extension";
    EXPECT_EQ(Output(status, [](char** out) { return CFI_merge_filespec("/lib", "v", -1, out); }),
              "<null>");
    EXPECT_NE(status, 0);
    EXPECT_EQ(Output(status, [](char** out) { return CFI_merge_filespec(nullptr, "v", 181, out); }),
              "<null>");
    EXPECT_NE(status, 0);
    EXPECT_EQ(
        Output(status, [](char** out) { return CFI_merge_filespec("/lib", nullptr, 181, out); }),
        "<null>");
    EXPECT_NE(status, 0);
    // With no place to put a result, the status alone reports the failure, so Output is not used.
    EXPECT_NE(CFI_merge_filespec("/lib", "v", 181, nullptr), 0);
}

struct TypeCase {
    const char* path;
    int expected;
};

TEST(Files, GetFileTypeKnowsEachExtensionInAnyLetterCase) {
    // The extension is read from the last part of the path and needs its dot: /lib.xml/valve and
    // valvexml both give 0. The last extension decides, so valve.xml.bak gives 0 too, and .jpeg is
    // not taken for .jpg.
    const TypeCase cases[] = {
        {"/lib/valve.xml", 181}, {"/lib/VALVE.XML", 181},
        {"a.Xml", 181},          {"/lib/pack.qaf", 2},
        {"pack.QAF", 2},         {"p.png", 147},
        {"p.PNG", 147},          {"p.jpg", 162},
        {"p.JpG", 162},          {"p.bmp", 53},
        {"p.BMP", 53},           {"p.gif", 144},
        {"p.Gif", 144},          {"valve", 0},
        {"valve.txt", 0},        {"valve.xml.bak", 0},
        {"/lib.xml/valve", 0},   {"valvexml", 0},
        {"p.jpeg", 0},           {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFI_get_file_type(c.path), c.expected) << c.path;
    }
    // Null gives the same 0 as a path with an unknown extension, so the result does not tell the
    // two apart.
    EXPECT_EQ(CFI_get_file_type(nullptr), 0);
    // The codes the design fixes, as the header names them.
    using Vantor::Files::FileTypes;
    EXPECT_EQ(FileTypes::PartFile, 181);
    EXPECT_EQ(FileTypes::SymbolArchive, 2);
    EXPECT_STREQ(FileTypes::Extension(FileTypes::PartFile), ".xml");
    // Code None has no extension text at all. The answer is null, not "", so a caller must check
    // it before using it as a string.
    EXPECT_EQ(FileTypes::Extension(FileTypes::None), nullptr);
}

struct ExtensionCase {
    const char* path;
    int fileType;
    const char* expected;
};

TEST(Files, RemoveExtensionTakesOffOnlyThatTypesExtensionOnce) {
    // One call takes off one extension, so valve.xml.xml becomes valve.xml. A path whose extension
    // belongs to another type comes back unchanged, and so does any path given with type 0 or 999.
    // All of these succeed with status 0.
    const ExtensionCase cases[] = {
        {"/lib/valve.xml", 181, "/lib/valve"},         {"/lib/valve.XML", 181, "/lib/valve"},
        {"/lib/valve.xml.xml", 181, "/lib/valve.xml"}, {"/lib/valve.png", 181, "/lib/valve.png"},
        {"/lib/valve.png", 147, "/lib/valve"},         {"/lib/valve", 181, "/lib/valve"},
        {"/lib/valve.xml", 0, "/lib/valve.xml"},       {"/lib/valve.xml", 999, "/lib/valve.xml"},
    };
    for (const auto& c : cases) {
        int status = -1;
        EXPECT_EQ(Output(status,
                         [&](char** out) { return CFI_remove_extension(c.path, c.fileType, out); }),
                  c.expected)
            << c.path << " type " << c.fileType;
        EXPECT_EQ(status, 0);
    }
    int status = 0;
    // A null path is a failure, unlike a type that has no extension.
    EXPECT_EQ(Output(status, [](char** out) { return CFI_remove_extension(nullptr, 181, out); }),
              "<null>");
    EXPECT_NE(status, 0);
}

TEST(Files, AddExtensionAppendsTheTypesExtension) {
    const ExtensionCase cases[] = {
        {"/lib/valve", 181, "/lib/valve.xml"},
        {"/tmp/preview", 147, "/tmp/preview.png"},
        {"/tmp/preview", 53, "/tmp/preview.bmp"},
        {"/tmp/preview", 144, "/tmp/preview.gif"},
        {"pack", 2, "pack.qaf"},
    };
    for (const auto& c : cases) {
        int status = -1;
        EXPECT_EQ(
            Output(status, [&](char** out) { return CFI_add_extension(c.path, c.fileType, out); }),
            c.expected);
        EXPECT_EQ(status, 0);
    }
    int status = 0;
    // Type 999 fails here, while CFI_remove_extension accepts it: there is no extension to append,
    // but also none to take off.
    EXPECT_EQ(Output(status, [](char** out) { return CFI_add_extension("/a/v", 999, out); }),
              "<null>");
    EXPECT_NE(status, 0);
    EXPECT_EQ(Output(status, [](char** out) { return CFI_add_extension(nullptr, 181, out); }),
              "<null>");
    EXPECT_NE(status, 0);
}

TEST(Files, TemporaryDirectoryIsCreatedOnceUnderTmpdir) {
    const char* first = CFI_ask_temporary_directory();
    ASSERT_NE(first, nullptr);
    // The copy keeps the first answer for the comparison below, even if the second call were to
    // reuse the same buffer.
    const std::string text = first;
    EXPECT_EQ(CFI_ask_directory_exist(first), 0);

    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. Both sides are made canonical because the base
    // may itself be a link, and the plain paths would then differ.
    const fs::path expectedParent = fs::canonical(base && *base ? base : "/tmp");
    EXPECT_EQ(fs::canonical(text).parent_path(), expectedParent) << text;

    // A file written there stays: the second call neither makes a new directory nor
    // clears the old one.
    std::ofstream(fs::path(text) / "export.xml") << "<Symbol/>";
    const char* second = CFI_ask_temporary_directory();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second), text);
    EXPECT_EQ(CFI_ask_file_exist((text + "/export.xml").c_str()), 0);
    // The directory is shared by the whole process, so the file is taken away again to keep it
    // from other tests.
    fs::remove(fs::path(text) / "export.xml");
}

}  // namespace

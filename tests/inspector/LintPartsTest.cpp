// The pieces of the library check that read texts as the host does: environment references
// with the names no variable defines, base64 previews and image kinds, lines of JSON keys.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lint/EnvironmentText.h"
#include "lint/JsonPointerLines.h"
#include "lint/LibraryFile.h"
#include "lint/ParsedFiles.h"
#include "lint/PathText.h"
#include "lint/PreviewImages.h"
#include "lint/TextLines.h"
#include "support/TempTree.h"

namespace {

using ReusoInspect::EnvironmentText;
using ReusoInspect::LineOfPointer;
using ReusoInspect::PreviewImages;
using ReusoInspect::TextLines;

TEST(EnvironmentText, ExpandsAsTheHostAndNamesWhatNoVariableDefines) {
    ::setenv("LINT_APP", "/plant", 1);
    ::setenv("LINT_NESTED", "$LINT_APP/lib:$LINT_NOWHERE", 1);
    ::setenv("LINT_SELF", "x$LINT_SELF", 1);
    ::unsetenv("LINT_NOWHERE");
    struct Case {
        const char* text;
        const char* expanded;
        std::vector<std::string> undefined;
    };
    const Case cases[] = {
        {"$LINT_APP/library", "/plant/library", {}},
        {"${LINT_APP}library", "/plantlibrary", {}},
        {"$LINT_NOWHERE/library", "/library", {"LINT_NOWHERE"}},
        {"$LINT_NESTED", "/plant/lib:", {"LINT_NOWHERE"}},  // references in a value too
        {"$LINT_SELF", "x$LINT_SELF", {}},                  // a reference back stays
        {"a$ b ${LINT_APP c$", "a$ b ${LINT_APP c$", {}},   // no reference written there
        {"$LINT_NOWHERE${LINT_NOWHERE}", "", {"LINT_NOWHERE"}},
    };
    for (const Case& c : cases) {
        const auto result = EnvironmentText::Expand(c.text);
        EXPECT_EQ(result.text, c.expanded) << c.text;
        EXPECT_EQ(result.undefined, c.undefined) << c.text;
    }
    EXPECT_EQ(EnvironmentText::SplitPathList("a::b:"), (std::vector<std::string>{"a", "b"}));
}

TEST(PreviewImages, DecodesStandardBase64AndTellsImagesByContent) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"TWFu", "Man"},         {"TWE=", "Ma"},         {"TQ==", "M"},
        {"TW\nFu TQ==", "ManM"}, {"", std::nullopt},     {"TWF", std::nullopt},
        {"TQ=a", std::nullopt},  {"T===", std::nullopt}, {"TWFu=AAA", std::nullopt},
        {"TW*u", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewImages::DecodeBase64(c.text), c.bytes) << c.text;
    }
    EXPECT_EQ(PreviewImages::KindOf(std::string("\x89PNG\r\n\x1a\n....", 12)), "PNG");
    EXPECT_EQ(PreviewImages::KindOf("\xff\xd8\xff\xe0"), "JPEG");
    EXPECT_EQ(PreviewImages::KindOf("GIF89a.."), "GIF");
    EXPECT_EQ(PreviewImages::KindOf("BM..............."), "BMP");
    EXPECT_EQ(PreviewImages::KindOf("<svg/>"), "");
}

TEST(TextLines, FindsTheLineOfAKeyAndOfAMemberAfterAnOffset) {
    const TextLines lines(
        "{\n  \"folders\": [{\"id\": \"A\"}],\n  \"objects\": [\n    {\"id\" : \"A\"},\n"
        "    {\"name\": \"id\", \"id\": \"B\"}\n  ]\n}\n");
    const std::size_t objects = lines.OffsetOfKey("objects");
    EXPECT_EQ(lines.LineOfMember("id", "A"), 2);
    EXPECT_EQ(lines.LineOfMember("id", "A", objects), 4);
    EXPECT_EQ(lines.LineOfMember("id", "B", objects), 5) << "\"id\" as a value is no key";
    EXPECT_EQ(lines.LineOfMember("id", "C", objects), std::nullopt);
    EXPECT_EQ(lines.LineAt(0), 1);
}

// A refusal names a JSON pointer; the line is where the text holds what it points at.
TEST(JsonPointerLines, FindTheLineOfWhatAPointerNames) {
    const TextLines text(
        "{\n"                                             // 1
        "  \"objects\": [\n"                              // 2
        "    {\"id\": \"A\", \"note\": \"x]}\\\"{\"},\n"  // 3: brackets in a string
        "    {\n"                                         // 4
        "      \"id\": \"B\"\n"                           // 5
        "    }\n"                                         // 6
        "  ],\n"                                          // 7
        "  \"a/b~c\": 1,\n"                               // 8
        "  \"pr\\u00e9f\": {\"k\": true},\n"              // 9
        "  \"twice\": 1,\n"                               // 10
        "  \"twice\": 2\n"                                // 11
        "}\n");
    struct Case {
        const char* pointer;
        std::optional<int> line;
    };
    const Case cases[] = {
        {"", 1},
        {"/objects", 2},
        {"/objects/0/id", 3},
        {"/objects/1", 4},
        {"/objects/1/id", 5},
        {"/a~1b~0c", 8},
        {"/pr\xC3\xA9"
         "f/k",
         9},                     // a key written with an escape
        {"/twice", 11},          // the last of two, which a reader keeps
        {"/objects/1/name", 4},  // past what the text holds: the object reached
        {"/objects/7", 2},
        {"objects", std::nullopt},  // no pointer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineOfPointer(text, c.pointer), c.line) << c.pointer;
    }
    EXPECT_EQ(LineOfPointer(TextLines("{\"a\" 1}"), "/a"), std::nullopt) << "no JSON";
}

// The check keeps the text of the files it reads but the symbol files (a server snapshot of a
// million objects), so a text takes the room of its bytes and no reading buffer besides.
TEST(LibraryFile, AFileReadWholeTakesTheRoomOfItsBytes) {
    const ReusoTest::TempTree tree;
    for (const std::size_t size : {std::size_t{1}, std::size_t{5000}, std::size_t{70000}}) {
        const std::string bytes(size, 'x');
        const ReusoInspect::LibraryFile file(tree.Write("f" + std::to_string(size), bytes),
                                             ReusoInspect::LibraryFile::Content::Text);
        EXPECT_EQ(file.Bytes(), bytes);
        EXPECT_LE(file.Bytes().capacity(), std::max<std::size_t>(size, 15)) << size;
    }
}

// What cannot be read is told as the system tells it, and nothing that is no regular file is
// read: a FIFO is refused at once, never waited on for a writer. The check's files, found by
// name in their open folder, say the same as the paths read as they are, and so does a file
// its folder's reading found as a regular file that is something else by the time it is read.
TEST(LibraryFile, WhatCannotBeReadSaysWhy) {
    using State = ReusoInspect::LibraryFile::State;
    const ReusoTest::TempTree tree;
    const std::string file = tree.Write("valve.xml", "<Symbol/>");
    const std::string fifo = tree.Path("pipe.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(tree.Path("folder.xml"));
    std::filesystem::create_symlink(tree.Path("loop.xml"), tree.Path("loop.xml"));
    const struct {
        std::string path;
        State state;
        std::string problem;
    } cases[] = {
        {tree.Path("none.xml"), State::Missing, "No such file or directory"},
        {file + "/inner.xml", State::Missing, "Not a directory"},
        {tree.Path("folder.xml"), State::Unreadable, "it is a folder"},
        {fifo, State::Unreadable, "it is not a regular file"},
        {tree.Path("loop.xml"), State::Unreadable, "Too many levels of symbolic links"},
        {tree.Path("folder.xml") + "/..", State::Unreadable, "it is a folder"},
    };
    ReusoInspect::ParsedFiles files;
    for (const auto& c : cases) {
        for (const auto content :
             {ReusoInspect::LibraryFile::Content::Xml, ReusoInspect::LibraryFile::Content::Head}) {
            const ReusoInspect::LibraryFile read(c.path, content);
            EXPECT_EQ(read.GetState(), c.state) << c.path;
            EXPECT_EQ(read.Problem(), c.problem) << c.path;
            const ReusoInspect::LibraryFile listed(AT_FDCWD, c.path, content,
                                                   ReusoInspect::LibraryFile::Known::ListedRegular);
            EXPECT_EQ(listed.GetState(), c.state) << c.path << " found listed";
            EXPECT_EQ(listed.Problem(), c.problem) << c.path << " found listed";
        }
        EXPECT_EQ(files.Document(c.path).GetState(), c.state) << c.path;
        EXPECT_EQ(files.Document(c.path).Problem(), c.problem) << c.path;
    }
    const ReusoInspect::LibraryFile read(file, ReusoInspect::LibraryFile::Content::Xml);
    EXPECT_EQ(read.GetState(), State::Read);
    EXPECT_EQ(read.Bytes(), "<Symbol/>");
}

// What is not a regular file is refused without being opened: opening a device can act on
// it, and the library's files come from outside.
TEST(LibraryFile, WhatIsNoRegularFileIsNeverOpened) {
    const ReusoTest::TempTree tree;
    const std::string fifo = tree.Path("pipe.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
    const ReusoInspect::LibraryFile read(fifo, ReusoInspect::LibraryFile::Content::Xml);
    EXPECT_EQ(read.Problem(), "it is not a regular file");
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the FIFO was opened";
    ::close(watch);
}

// Each file is read from its own folder, however the folders of the files asked one after
// another nest or share the start of their names.
TEST(ParsedFiles, EachFileIsReadFromItsOwnFolder) {
    const ReusoTest::TempTree tree;
    const std::vector<std::string> folders = {"valves", "valves/sub", "valves2", ".", "valves"};
    ReusoInspect::ParsedFiles files;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::string name = folders[i] + " " + std::to_string(i);
        const std::string path =
            tree.Write(folders[i] + "/" + (i + 1 < folders.size() ? "a.xml" : "b.xml"),
                       "<Symbol name=\"" + name + "\"/>");
        EXPECT_EQ(files.Document(path).Root().attribute("name").value(), name) << path;
    }
}

// The folder walk's listing spares the look at a file by name, not the look through its
// descriptor: what the walk found as a regular file is read as what it is when it is read.
TEST(ParsedFiles, AFileTheWalkListedIsReadAsWhatItIsWhenRead) {
    using State = ReusoInspect::LibraryFile::State;
    const ReusoTest::TempTree tree;
    const std::string valve = tree.Write("valve.xml", "<Symbol name=\"valve\"/>");
    ASSERT_EQ(::mkfifo(tree.Path("pipe.xml").c_str(), 0600), 0);
    const std::string folder(ReusoInspect::PathText::Folder(valve));
    ReusoInspect::ParsedFiles files;
    files.KnowListedFiles({{folder, {"valve.xml", "pipe.xml", "gone.xml"}}});
    ASSERT_NE(files.ListedFiles(folder), nullptr);
    EXPECT_EQ(files.ListedFiles(folder + "/sub"), nullptr);
    EXPECT_STREQ(files.Document(valve).Root().attribute("name").value(), "valve");
    EXPECT_EQ(files.Document(tree.Path("pipe.xml")).GetState(), State::Unreadable);
    EXPECT_EQ(files.Document(tree.Path("pipe.xml")).Problem(), "it is not a regular file");
    EXPECT_EQ(files.Head(tree.Path("gone.xml")).GetState(), State::Missing);
}

// A native check lets go of each symbol file once it is checked, so that it holds one at a
// time; the file stays counted once, and is read anew only when asked for again.
TEST(ParsedFiles, AForgottenFileStaysCountedAndIsReadAnewWhenAskedAgain) {
    const ReusoTest::TempTree tree;
    const std::string path = tree.Write("valve.xml", "<Symbol name=\"first\"/>");
    ReusoInspect::ParsedFiles files;
    EXPECT_STREQ(files.Document(path).Root().attribute("name").value(), "first");
    tree.Write("valve.xml", "<Symbol name=\"second\"/>");
    EXPECT_STREQ(files.Document(path).Root().attribute("name").value(), "first");
    files.Forget(path);
    EXPECT_EQ(files.FilesRead(), 1u);
    EXPECT_EQ(files.Reads(), 1u);
    EXPECT_STREQ(files.Document(path).Root().attribute("name").value(), "second");
    EXPECT_EQ(files.FilesRead(), 1u);
    EXPECT_EQ(files.Reads(), 2u);
    EXPECT_EQ(files.TakePaths(), std::vector<std::string>{path});
}

}  // namespace

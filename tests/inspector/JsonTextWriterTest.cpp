// JSON text written as it is made reads as nlohmann's indented dump of the same values made
// readable, so that a large tree written item by item takes a member's place in a document.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "JsonTextWriter.h"
#include "ReadableText.h"

namespace {

using nlohmann::ordered_json;
using ReusoInspect::JsonTextWriter;
using ReusoInspect::ReadableDocument;
using ReusoInspect::TextFor;

std::string TextOf(JsonTextWriter& writer) {
    std::string text;
    for (const std::vector<std::uint8_t>& piece : writer.Take()) {
        text.append(piece.begin(), piece.end());
    }
    return text;
}

// Arrays nested depth deep: indented further than the writer's spaces reach in one append.
ordered_json Nested(int depth) {
    ordered_json value = "innermost";
    for (int level = 0; level < depth; ++level) {
        value = ordered_json::array({std::move(value)});
    }
    return value;
}

// Every ASCII byte, bytes that are no UTF-8, backslashes the readable form doubles or keeps,
// keys that need their readable form, empty and nested containers, every kind of number,
// a deep indentation.
ordered_json Awkward() {
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) {
        ascii += static_cast<char>(c);
    }
    return {
        {"ascii", ascii},
        {"bytes", "caf\xE9 \xC0\xAF \xED\xA0\x80 cut \xE2\x82"},
        {"utf8", "Gate valve, caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\xA7"},
        {"backslashes", "C:\\lib\\x41 \\\\ \\xE9"},
        {"caf\xE9 \x01key", {{"inner\\x00", nullptr}}},
        {"empties", {ordered_json::object(), ordered_json::array(), ""}},
        {"nested", {{{"a", {1, {2, {3}}}}}, {ordered_json::array()}}},
        {"numbers", {0, -7, 4294967296u, 18446744073709551615u, 0.5, -1e300}},
        {"truths", {true, false}},
        {"deep", Nested(140)},
    };
}

TEST(JsonTextWriter, WritesADocumentAsItsReadableIndentedDump) {
    JsonTextWriter writer;
    writer.Value(Awkward());
    EXPECT_EQ(TextOf(writer), ReadableDocument(Awkward(), TextFor::Json).dump(2));
}

// A value whose text takes more than two pieces.
ordered_json ManyNames() {
    ordered_json names = ordered_json::array();
    for (int i = 0; i < 60000; ++i) {
        names.push_back("symbols/group-" + std::to_string(i) + "/gate valve \"" +
                        std::to_string(i) + "\".xml");
    }
    return names;
}

TEST(JsonTextWriter, ATextOfManyPiecesIsWhole) {
    const ordered_json names = ManyNames();
    JsonTextWriter writer;
    writer.Value(names);
    const std::string expected = names.dump(2);
    ASSERT_GT(expected.size(), std::size_t(2) << 20);
    EXPECT_EQ(TextOf(writer), expected);
}

// Full pieces go to the file and only the last is held; the file's text and then the held
// piece read as the whole text, and writing them closes the file.
TEST(JsonTextWriter, ATextSpilledToAFileIsWholeAfterItAndOnePieceIsHeld) {
    const int file = ::open(testing::TempDir().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0) << "the test's temporary folder makes no unnamed file";
    const ordered_json names = ManyNames();
    JsonTextWriter writer;
    writer.SpillTo(file);
    writer.Value(names);
    ordered_json pieces = ordered_json::array({JsonTextWriter::FilePiece(file)});
    for (std::vector<std::uint8_t>& piece : writer.Take()) {
        pieces.push_back(ordered_json::binary(std::move(piece)));
    }
    EXPECT_EQ(pieces.size(), 2u);
    std::ostringstream text;
    JsonTextWriter::WritePieces(text, pieces);
    EXPECT_EQ(text.str(), names.dump(2));
    EXPECT_EQ(::fcntl(file, F_GETFD), -1) << "the file is closed";
}

// A file that stops taking the text halfway through a piece (here at a file size limit, as a
// full disk would) is cut back to the whole pieces it took, and the rest is held.
TEST(JsonTextWriter, TheTextAFileCannotTakeIsHeld) {
    const int file = ::open(testing::TempDir().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0) << "the test's temporary folder makes no unnamed file";
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = (std::size_t(3) << 20) / 2;  // a piece and a half
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const ordered_json names = ManyNames();
    JsonTextWriter writer;
    writer.SpillTo(file);
    writer.Value(names);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_EQ(::lseek(file, 0, SEEK_END), off_t(1) << 20) << "one whole piece";
    ordered_json pieces = ordered_json::array({JsonTextWriter::FilePiece(file)});
    for (std::vector<std::uint8_t>& piece : writer.Take()) {
        pieces.push_back(ordered_json::binary(std::move(piece)));
    }
    std::ostringstream text;
    JsonTextWriter::WritePieces(text, pieces);
    EXPECT_EQ(text.str(), names.dump(2));
}

TEST(JsonTextWriter, AValueWrittenAtAMembersLevelTakesItsPlaceInTheDocument) {
    for (const ordered_json& value : {Awkward(), ordered_json::object(), ordered_json::array(),
                                      ordered_json("text"), ordered_json(nullptr)}) {
        JsonTextWriter writer(1);
        writer.Value(value);
        const ordered_json before = {{"mode", "native"}, {"tree", "here"}, {"count", 2}};
        const ordered_json whole = {{"mode", "native"}, {"tree", value}, {"count", 2}};
        std::string spliced = before.dump(2);
        spliced.replace(spliced.find("\"here\""), 6, TextOf(writer));
        EXPECT_EQ(spliced, ReadableDocument(whole, TextFor::Json).dump(2)) << value.dump();
    }
}

TEST(JsonTextWriter, ItemsWrittenMemberByMemberReadAsTheirValues) {
    JsonTextWriter writer;
    writer.BeginObject();
    writer.Key("name");
    writer.Value("valves");
    writer.Key("children");
    writer.BeginArray();
    for (int i = 0; i < 2; ++i) {
        writer.BeginObject();
        writer.Key("id");
        writer.Value(i);
        writer.Key("children");
        writer.BeginArray();
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    const ordered_json expected = {{"name", "valves"},
                                   {"children",
                                    {{{"id", 0}, {"children", ordered_json::array()}},
                                     {{"id", 1}, {"children", ordered_json::array()}}}}};
    EXPECT_EQ(TextOf(writer), expected.dump(2));
}

// Texts, whole numbers and truth values written as they are read as the same values written
// as JSON values: escapes, readable forms of bytes that are no UTF-8, signs and bounds.
TEST(JsonTextWriter, TextsNumbersAndTruthsReadAsTheirValues) {
    const ordered_json awkward = Awkward();
    const std::vector<std::string> texts = {awkward["ascii"], awkward["bytes"], awkward["utf8"],
                                            awkward["backslashes"], ""};
    const std::vector<long long> numbers = {0, -7, 2147483647, LLONG_MIN, LLONG_MAX};
    JsonTextWriter direct;
    JsonTextWriter asValues;
    direct.BeginArray();
    asValues.BeginArray();
    for (const std::string& text : texts) {
        direct.Text(text);
        asValues.Value(text);
    }
    for (const long long number : numbers) {
        direct.Number(number);
        asValues.Value(number);
    }
    for (const bool truth : {true, false}) {
        direct.Truth(truth);
        asValues.Value(truth);
    }
    direct.EndArray();
    asValues.EndArray();
    EXPECT_EQ(TextOf(direct), TextOf(asValues));
}

}  // namespace

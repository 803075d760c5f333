// JSON text written as it is made reads as nlohmann's indented dump of the same values made
// readable, so that a large tree written item by item takes a member's place in a document.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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

// Every ASCII byte, bytes that are no UTF-8, backslashes the readable form doubles or keeps,
// keys that need their readable form, empty and nested containers, every kind of number.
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
    };
}

TEST(JsonTextWriter, WritesADocumentAsItsReadableIndentedDump) {
    JsonTextWriter writer;
    writer.Value(Awkward());
    EXPECT_EQ(TextOf(writer), ReadableDocument(Awkward(), TextFor::Json).dump(2));
}

TEST(JsonTextWriter, ATextOfManyPiecesIsWhole) {
    ordered_json names = ordered_json::array();
    for (int i = 0; i < 60000; ++i) {
        names.push_back("symbols/group-" + std::to_string(i) + "/gate valve \"" +
                        std::to_string(i) + "\".xml");
    }
    JsonTextWriter writer;
    writer.Value(names);
    const std::string expected = names.dump(2);
    ASSERT_GT(expected.size(), std::size_t(2) << 20);
    EXPECT_EQ(TextOf(writer), expected);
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

}  // namespace

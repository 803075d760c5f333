// A tree report's tree read back from its JSON text an item at a time gives what its values
// give: each item with its level, the page and the text report, whether the text lies in a
// temporary file, in pieces held in memory or in both, and however often it is read.

#include "TreeItems.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HtmlPage.h"
#include "JsonTextWriter.h"
#include "TextReport.h"

namespace {

using nlohmann::ordered_json;
using ReusoInspect::ForEachTreeItem;
using ReusoInspect::JsonTextWriter;

// Texts the readable form changes: bytes that are no UTF-8, backslashes it doubles or keeps,
// control characters, quotes, markup.
const std::string kAwkward = "caf\xE9 C:\\lib\\x41 \\\\ \x1B[31m \"q\" <b>&";

ordered_json Symbol(const std::string& name, const std::string& id, bool shown) {
    ordered_json item = {{"kind", "object"}, {"name", name}, {"id", id}, {"shown", shown}};
    if (!shown) {
        item["reason"] = {{"code", "no-row-for-object"}, {"text", "no row for " + id}};
        item["decidedBy"] = "IsICOFilterOut";
    }
    item["symbolType"] = -1;
    item["imageFile"] = "";
    item["definitionFile"] = "/defs/" + id + ".xml";
    // An attribute named as the item's children are: only an item's own member is they.
    item["attributes"] = {{{"id", "children"}, {"name", "children"}, {"value", 1.5}},
                          {{"id", "DN"}, {"name", kAwkward}, {"value", nullptr}}};
    item["children"] = ordered_json::array();
    return item;
}

ordered_json Folder(const std::string& id, ordered_json children, bool shown = true) {
    ordered_json folder = {{"kind", "folder"}, {"name", id}, {"id", id}, {"shown", shown}};
    folder["hasRelationship"] = !shown;
    folder["children"] = std::move(children);
    return folder;
}

// A root over three folders of symbols (one folder empty, one hidden), several mebibytes of
// text, so that a file holds part of it and pieces in memory the rest.
ordered_json LargeTree(const std::string& root) {
    ordered_json folders = ordered_json::array();
    for (int folder = 0; folder < 3; ++folder) {
        const std::string id = root + "/group " + std::to_string(folder) + kAwkward;
        ordered_json symbols = ordered_json::array();
        for (int symbol = 0; folder > 0 && symbol < 2500; ++symbol) {
            symbols.push_back(Symbol(kAwkward + " valve " + std::to_string(symbol),
                                     id + "/v" + std::to_string(symbol), symbol % 3 != 0));
        }
        folders.push_back(Folder(id, std::move(symbols), folder != 2));
    }
    return Folder(root, std::move(folders));
}

// The item as the tree command writes it: its members, then its children.
void Write(const ordered_json& item, JsonTextWriter& writer) {
    writer.BeginObject();
    for (const auto& [key, value] : item.items()) {
        if (key != "children") {
            writer.Key(key);
            writer.Value(value);
        }
    }
    writer.Key("children");
    writer.BeginArray();
    for (const ordered_json& child : item.at("children")) {
        Write(child, writer);
    }
    writer.EndArray();
    writer.EndObject();
}

// The tree's text as the pieces of a report's member; its first part in an unnamed file when
// spilled.
ordered_json TextOf(const ordered_json& tree, bool spilled) {
    JsonTextWriter writer(1);
    ordered_json pieces = ordered_json::array();
    if (spilled) {
        const int file = ::open(testing::TempDir().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        EXPECT_GE(file, 0) << "the test's temporary folder makes no unnamed file";
        writer.SpillTo(file);
        pieces.push_back(JsonTextWriter::FilePiece(file));
    }
    Write(tree, writer);
    for (std::vector<std::uint8_t>& piece : writer.Take()) {
        pieces.push_back(ordered_json::binary(std::move(piece)));
    }
    return pieces;
}

// Each item (its members but its children) with its level.
std::vector<std::pair<ordered_json, int>> ItemsOf(const ordered_json& tree) {
    std::vector<std::pair<ordered_json, int>> items;
    ForEachTreeItem(tree, [&items](const ordered_json& item, int level) {
        ordered_json members = item;
        members.erase("children");
        items.emplace_back(std::move(members), level);
        return true;
    });
    return items;
}

ordered_json Report(ordered_json tree, const std::string& mode) {
    return {{"mode", mode},
            {"authoringType", -1},
            {"specification", "CS150"},
            {"tree", std::move(tree)},
            {"truncated", false},
            {"shownCount", 5001},
            {"hiddenCount", 1669},
            {"memberViewItemTitle", "Specs"}};
}

std::string TextReportOf(const ordered_json& report) {
    std::ostringstream out;
    ReusoInspect::WriteTextReport(out, report);
    return out.str();
}

TEST(TreeItems, TheTextGivesEachItemAsTheValuesGiveIt) {
    const ordered_json tree = LargeTree("PID_ROOT");
    const auto expected = ItemsOf(tree);
    ASSERT_EQ(expected.size(), 1u + 3u + 5000u);
    EXPECT_EQ(expected[2].second, 1) << "an empty folder";
    EXPECT_EQ(expected[3].second, 2) << "the next folder's first symbol";
    for (const bool spilled : {false, true}) {
        const ordered_json text = TextOf(tree, spilled);
        ASSERT_GE(text.size(), 2u) << "the text is in several pieces";
        EXPECT_EQ(ItemsOf(text), expected) << (spilled ? "spilled" : "held");
        EXPECT_EQ(ItemsOf(text), expected) << "read again, " << (spilled ? "spilled" : "held");
    }
}

TEST(TreeItems, ThePageAndTheTextReportOfTheTextAreThoseOfTheValues) {
    // A native report without its library folder takes the root's id for it.
    for (const std::string mode : {"managed", "native"}) {
        const ordered_json tree = LargeTree(mode == "native" ? "/plant/library" : "PID_ROOT");
        const ordered_json values = Report(tree, mode);
        const ordered_json text = Report(TextOf(tree, true), mode);
        EXPECT_EQ(ReusoInspect::HtmlPage(text), ReusoInspect::HtmlPage(values)) << mode;
        EXPECT_EQ(TextReportOf(text), TextReportOf(values)) << mode;
    }
}

}  // namespace

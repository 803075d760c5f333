// Text columns line up on a terminal whatever the names hold: a column is as wide as its text's
// display width (accents, umlauts and combining marks one column each, CJK characters two, a
// byte that is no UTF-8 the four columns of its readable \xHH), not as its bytes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "DisplayWidth.h"
#include "TextReport.h"

namespace {

using nlohmann::ordered_json;
using ReusoInspect::DisplayWidth;

TEST(TextAlignment, ColumnsFollowTheDisplayWidthOfNamesThatAreNotAscii) {
    struct Case {
        std::string text;
        std::size_t columns;
    };
    const Case cases[] = {
        {"Vanne \xC3\xA0 boisseau", 16},  // à precomposed: 17 bytes
        {"Kugelh\xC3\xA4hnchen", 13},     // ä: 14 bytes
        {"e\xCC\x81t\xC3\xA9", 3},        // é as e and a combining accent, then é
        {"\xE5\xBC\x81", 2},              // a CJK character
        {"caf\xE9", 7},                   // Latin-1: written caf\xE9
        {"plain", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayWidth(c.text), c.columns) << c.text;
    }

    const ordered_json report = {{"portEquipments",
                                  {{"Vanne \xC3\xA0 boisseau", "A"},
                                   {"Kugelh\xC3\xA4hnchen", "B"},
                                   {"e\xCC\x81t\xC3\xA9", "C"},
                                   {"\xE5\xBC\x81", "D"}}}};
    std::ostringstream text;
    ReusoInspect::WriteTextReport(text, report);
    EXPECT_EQ(text.str(),
              "Port equipments:\n"
              "  Vanne \xC3\xA0 boisseau  A\n"
              "  Kugelh\xC3\xA4hnchen     B\n"
              "  e\xCC\x81t\xC3\xA9               C\n"
              "  \xE5\xBC\x81                D\n");
}

TEST(TextAlignment, TreeIdsLineUpUnderNamesThatAreNotAscii) {
    const ordered_json leaf1 = {{"kind", "file"},
                                {"name", "Vanne \xC3\xA0 boisseau"},
                                {"id", "a.xml"},
                                {"shown", true},
                                {"children", ordered_json::array()}};
    const ordered_json leaf2 = {{"kind", "file"},
                                {"name", "Kugelh\xC3\xA4hnchen"},
                                {"id", "b.xml"},
                                {"shown", true},
                                {"children", ordered_json::array()}};
    const ordered_json root = {{"kind", "folder"},
                               {"name", "Ventile"},
                               {"id", "lib"},
                               {"shown", true},
                               {"children", {leaf1, leaf2}}};
    std::ostringstream text;
    ReusoInspect::WriteTextReport(text, {{"tree", root}});
    EXPECT_EQ(text.str(),
              "Tree:\n"
              "  Ventile/            lib\n"
              "    Vanne \xC3\xA0 boisseau  a.xml\n"
              "    Kugelh\xC3\xA4hnchen     b.xml\n");
}

// A name or id wider than its column (which stops growing, so that one long path does not push
// every line to the right) still stands apart from what follows it.
TEST(TextAlignment, ATreeTextWiderThanItsColumnIsPartedFromTheNext) {
    const std::string longId = "/deep checkout/" + std::string(120, 'd') + "/plant.xml";
    const ordered_json hidden = {{"kind", "file"},
                                 {"name", std::string(70, 'n')},
                                 {"id", longId},
                                 {"shown", false},
                                 {"reason", {{"code", "not-member-view-type"}, {"text", "why"}}},
                                 {"children", ordered_json::array()}};
    const ordered_json root = {{"kind", "folder"},
                               {"name", "lib"},
                               {"id", "lib"},
                               {"shown", true},
                               {"children", {hidden}}};
    std::ostringstream text;
    ReusoInspect::WriteTextReport(text, {{"tree", root}});
    EXPECT_NE(text.str().find(std::string(70, 'n') + "  " + longId + "  hidden: why"),
              std::string::npos)
        << text.str();
}

}  // namespace

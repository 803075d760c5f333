// Text output speaks a library administrator's words, not the host's codes: symbol types,
// attribute value types, the authoring type, what a placement button places, why each hidden
// item is hidden (with the rule's code beside it), the members the mode fills, the main object
// of an equipment file. JSON keeps the codes and the host's names, with the words beside them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "inspector/RunInspector.h"

namespace {

using nlohmann::ordered_json;
using ReusoInspectTest::JsonOf;
using ReusoInspectTest::kManaged;
using ReusoInspectTest::kNativeLibrary;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;
using testing::Not;

// Aligned columns follow the longest label: runs of spaces count as one.
std::string OneSpace(const std::string& text) {
    // The pattern matches spaces but not line breaks, so "\n" in an expected text still marks a
    // line end, and an indented list line such as "\n  - x" becomes "\n - x". That is why the
    // expected list lines below start with a single space.
    return std::regex_replace(text, std::regex(" +"), " ");
}

TEST(DomainWords, TextOutputOfBothExamplesSaysWhatTheCodesMean) {
    const std::string gate = kNativeLibrary + "/symbols/valves/gate_valve.xml";
    // One command line with a text its output must contain and a text it must not contain, usually
    // the code or host's name that the words replace. An empty notShown means there is nothing to
    // rule out.
    struct Case {
        std::string arguments;
        std::string shown;
        std::string notShown;
    };
    // Several commands appear more than once because a row holds a single expected text. The
    // config rows work as a pair: the native one must leave out the classification root, the
    // managed one the tee folders, so each mode is seen to print its own members.
    const Case cases[] = {
        {"attributes --discipline instrumentation", "Type String from a list of values", "Type 5"},
        {"attributes", "Discipline all disciplines\n", "Discipline (none)"},
        {"connection-line-types", "Discipline all disciplines\n", "Discipline (none)"},
        {"symbol " + gate, "Symbol type node\n", "Symbol type 1"},
        {"insert " + gate, "Placement node\n", "SCHEMATIC_INVISIBLE_BUTTON"},
        {"insert " + kNativeLibrary + "/nozzles/flanged_nozzle.xml", "Placement port\n",
         "SCHEMATIC_INVISIBLE_BUTTON"},
        {"insert " + kNativeLibrary + "/linetypes/piping/process_line.xml",
         "Placement (none)\nReason only nodes and ports are placed, and its symbol type is "
         "connection line\n",
         "Activated button"},
        {"config", "Member view symbol types node and port\n", "Classification root id"},
        {"config", "tees\n - " + kNativeLibrary + "/tees (again)\n", "Symbol name attribute id"},
        {kManaged + " config", "Classification root id PID_ROOT\n", "Tee folders"},
        {"expand " + gate, "Opened the library folder\n", "Mode 2"},
        {kManaged + " expand PID_VALVES::ICO-0001", "Opened the classification\n", "Mode 2"},
        {kManaged + " set-spec CS150", "Change announced yes\n", "Listeners told"},
        {kManaged + " instruments", "Instrumentation symbols:\n", "Instrumentations"},
        {"equipment-ids " + kNativeLibrary + "/nozzles/vessel_nozzles.xml",
         "vessel_nozzles.xml|INLET (main object)\n - " + kNativeLibrary +
             "/nozzles/vessel_nozzles.xml|INLET\n",
         "OUTLET (main object)"},
        {"tree", "Authoring type -1, the default: hidden classes are hidden\n",
         "Authoring type -1\n"},
        {"tree",
         "plant.xml hidden: not a symbol the navigator shows: schematic library configuration "
         "file [not-member-view-type]\n",
         "shares no bit"},
        {"tree", "control_valves.qaf hidden: not a symbol the navigator shows: symbol archive",
         "symbol type 0"},
        {"tree",
         "process_fluids.xml hidden: not a symbol the navigator shows: class-definition file",
         "symbol type 0"},
        {"tree",
         "process_line.xml hidden: not a symbol the navigator shows: connection line symbol",
         "symbol type 2"},
        {"tree",
         "Equal_Tee.xml hidden: inside the tee directory " + kNativeLibrary +
             "/tees [inside-tee-directory]\n",
         ""},
        {kManaged + " tree --spec CS300",
         "PID_VALVES::ICO-0004 hidden: no row for this object in relationship node PID_VALVES of "
         "specification CS300: every relationship node must list it [no-row-for-object]\n",
         "has no row for"},
        {kManaged + " tree --authoring-type 0",
         "Authoring type 0, symbol authoring: hidden classes but tee classes are hidden\n", ""},
    };
    // The checks are EXPECT, not ASSERT, so a wrong word in one row does not keep the later rows
    // from running. Each message carries the arguments to tell the rows apart.
    for (const Case& c : cases) {
        const Outcome outcome = RunInspector(c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments << "\n" << outcome.err;
        const std::string shown = OneSpace(outcome.out);
        EXPECT_THAT(shown, HasSubstr(c.shown)) << c.arguments;
        // Every string contains the empty string, so without this guard a row with an empty
        // notShown would fail whatever the command printed.
        if (!c.notShown.empty()) {
            EXPECT_THAT(shown, Not(HasSubstr(c.notShown))) << c.arguments;
        }
    }
}

// The commands are ones the text test also runs, so a change that replaces a code by its words in
// both outputs passes there and fails here.
TEST(DomainWords, JsonKeepsTheCodesAndTheHostsNamesWithTheWordsBeside) {
    const std::string gate = kNativeLibrary + "/symbols/valves/gate_valve.xml";
    const ordered_json inserted = JsonOf("insert " + gate);
    EXPECT_EQ(inserted.at("symbolType"), 1);
    EXPECT_EQ(inserted.at("symbolTypeName"), "node");
    EXPECT_EQ(inserted.at("activatedButton"), "SCHEMATIC_INVISIBLE_BUTTON_Select_NodeItem");
    EXPECT_EQ(inserted.at("placement"), "node");

    // Kept by value, so the element does not depend on how long the result of JsonOf lives.
    const ordered_json definition =
        JsonOf("attributes --discipline instrumentation").at("attributeDefinitions").at(0);
    EXPECT_EQ(definition.at("type"), 5);
    EXPECT_EQ(definition.at("typeName"), "String from a list of values");

    const ordered_json configuration = JsonOf("config");
    // This 5 has nothing to do with the attribute type 5 above. It is the number that the text
    // output of the same command prints as "node and port".
    EXPECT_EQ(configuration.at("memberViewSymbolTypes"), 5);
    // The text output of this same native config leaves the classification root out, so leaving
    // out members the mode does not fill must stay a matter of the text output alone.
    EXPECT_TRUE(configuration.contains("classificationRootId")) << "JSON keeps every member";

    const std::string vessel = kNativeLibrary + "/nozzles/vessel_nozzles.xml";
    const ordered_json equipment = JsonOf("equipment-ids " + vessel);
    EXPECT_EQ(equipment.at("mainSymbolId"), vessel + "|INLET");
    // The file holds INLET, OUTLET, VENT and DRAIN. INLET is listed first as the main object and
    // again among the four, which makes 1 + 4 = 5.
    EXPECT_EQ(equipment.at("symbolIds").size(), 5u) << "the main object also at its place";
    // The key must be present with a JSON null: at() throws on a missing key, and an empty string
    // would not equal nullptr.
    EXPECT_EQ(JsonOf("equipment-ids " + kNativeLibrary + "/nozzles/flanged_nozzle.xml")
                  .at("mainSymbolId"),
              nullptr)
        << "a file without a main object";
}

}  // namespace

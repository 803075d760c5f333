// Every command a person gives a name or an id that names nothing: the command still shows
// what the application answered, standard error says what names nothing with the nearest
// names that exist, and the exit status is 1. A change the mode cannot make says why; a query
// only the other mode answers is no error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "NearestNames.h"
#include "inspector/RunInspector.h"

namespace {

using nlohmann::ordered_json;
using ReusoInspect::NearestNames;
using ReusoInspectTest::kManaged;
using ReusoInspectTest::kNativeLibrary;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Runs the inspector on command lines and compares its exit status, standard output and standard
// error with the texts expected, after checking the name ranking that the suggestions rest on. A
// table pairs command lines with the message they must give, and one loop runs them all; the later
// tests ask the same of the JSON output and of queries that native mode answers empty.
// RunInspector returns an Outcome whose status, out and err the checks read. The expected
// suggestions are names held in the libraries the commands read, so a change to those libraries
// can change the texts here.
TEST(NearestNames, OrdersByEditDistanceIgnoringLetterCaseAndKeepsTheOrderOfEquals) {
    // With letter case ignored, pipng becomes piping by inserting one i, so the distance is 1.
    EXPECT_EQ(NearestNames::Distance("Pipng", "PIPING"), 1u);
    // An empty name costs one insertion for each letter of the other, here 3.
    EXPECT_EQ(NearestNames::Distance("", "abc"), 3u);
    // Three edits: k to s, e to i, and a g added at the end.
    EXPECT_EQ(NearestNames::Distance("kitten", "sitting"), 3u);
    const std::vector<std::string> names = {"Instrumentation", "piping", "Piping", "Pipe"};
    // piping and Piping are both at distance 0, Pipe is at 3 (e to i, then n and g added) and
    // Instrumentation is furthest. The two equals stay in the order given, so the exact spelling
    // does not move ahead of piping; a sort that is not stable could swap them.
    EXPECT_EQ(NearestNames::Of("Piping", names),
              (std::vector<std::string>{"piping", "Piping", "Pipe", "Instrumentation"}));
    // The third argument caps the list after the ordering, so the two nearest names are left, not
    // the first two given.
    EXPECT_EQ(NearestNames::Of("Piping", names, 2), (std::vector<std::string>{"piping", "Piping"}));
    EXPECT_EQ(NearestNames::DidYouMean({"A"}), "did you mean A?");
    EXPECT_EQ(NearestNames::DidYouMean({"A", "B", "C"}), "did you mean A, B or C?");
    // With no names there is no question at all, so a message without suggestions does not end in
    // a dangling phrase.
    EXPECT_EQ(NearestNames::DidYouMean({}), "");
}

// One run of the inspector and the standard error it must give. A row that leaves out the last
// member gets the exact comparison.
struct MisspelledCase {
    // Passed to RunInspector as it stands, and shown as the trace when a check fails. The edit row
    // puts its address in single quotes, since a bare | starts a pipe in a shell.
    std::string arguments;
    // Standard error, whole or (for long lists of names) its start.
    std::string message;
    // False makes message a prefix, for rows whose further suggestions or reports are not spelled
    // out. True also catches anything extra on standard error.
    bool whole = true;
};

// The table below joins these strings while it is itself being initialised, so both must stay
// above it: objects at namespace scope in one file are initialised in the order of their
// definitions.
const std::string kValves = kNativeLibrary + "/symbols/valves/";
// The nozzle file the suggestions must lead to: the equipment-ids row drops an s from its name,
// and the edit row keeps the file right but misspells the object after the |.
const std::string kVessel = kNativeLibrary + "/nozzles/vessel_nozzles.xml";

// Each command of the README, with the one name or id it is given misspelled.
const MisspelledCase kMisspelled[] = {
    {"attributes --discipline Pipng",
     "reuso-inspect: discipline \"Pipng\" names nothing in the library; did you mean Piping or "
     "Instrumentation?\n"},
    {"connection-line-types --discipline Instrumentaton",
     "reuso-inspect: discipline \"Instrumentaton\" names nothing in the library; did you mean "
     "Instrumentation or Piping?\n"},
    {"symbol " + kValves + "gate_vlve.xml",
     "reuso-inspect: " + kValves + "gate_vlve.xml names nothing in the library: no such file " +
         kValves + "gate_vlve.xml; did you mean " + kValves + "gate_valve.xml or " + kValves +
         "check_valve.xml?\n"},
    {"select " + kValves + "gate_vlve.xml",
     "reuso-inspect: " + kValves + "gate_vlve.xml names nothing in the library: no such file " +
         kValves + "gate_vlve.xml; did you mean " + kValves + "gate_valve.xml or",
     false},
    {kManaged + " insert PID_VALVES::ICO-001",
     "reuso-inspect: PID_VALVES::ICO-001 names nothing in the library: the server has no object "
     "ICO-001 in class PID_VALVES; did you mean PID_VALVES::ICO-0001, ",
     false},
    {"edit '" + kVessel + "|INLT'",
     "reuso-inspect: " + kVessel + "|INLT names nothing in the library: " + kVessel +
         " holds no object INLT; did you mean " + kVessel + "|INLET, ",
     false},
    {"equipment-ids " + kNativeLibrary + "/nozzles/vessel_nozzle.xml",
     "reuso-inspect: " + kNativeLibrary +
         "/nozzles/vessel_nozzle.xml names nothing in the library: no such file " + kNativeLibrary +
         "/nozzles/vessel_nozzle.xml; did you mean " + kVessel + ", ",
     false},
    {kManaged + " set-spec CS15",
     "reuso-inspect: specification \"CS15\" names nothing in the library; did you mean CS150, "
     "CS300, SS316 or None?\n"},
    {kManaged + " pipe-stocks --spec SS31",
     "reuso-inspect: specification \"SS31\" names nothing in the library; did you mean SS316, ",
     false},
    // Stocks compare their discipline with letter case significant; "piping" is a stock's.
    {kManaged + " pipe-stocks --discipline Pipin",
     "reuso-inspect: discipline \"Pipin\" names nothing in the library; did you mean Piping, "
     "piping or Instrumentation?\n"},
    {kManaged + " relationships --spec CS15O --node PID_PIPE_STOCK",
     "reuso-inspect: specification \"CS15O\" names nothing in the library; did you mean CS150, "
     "CS300 or SS316?\n"},
    {kManaged + " relationships --spec CS150 --node PID_PIPE_STOK",
     "reuso-inspect: node \"PID_PIPE_STOK\" names nothing in the library; did you mean "
     "PID_PIPE_STOCK, ",
     false},
    {kManaged + " parents PID_VALVE",
     "reuso-inspect: class \"PID_VALVE\" names nothing in the library; did you mean PID_VALVES, ",
     false},
    {kManaged + " class-symbols PID_VALVE",
     "reuso-inspect: class \"PID_VALVE\" names nothing in the library; did you mean PID_VALVES, ",
     false},
    {kManaged + " class-ports PID_NOZZLE",
     "reuso-inspect: class \"PID_NOZZLE\" names nothing in the library; did you mean PID_NOZZLES, ",
     false},
    {kManaged + " tree --spec CS3000",
     "reuso-inspect: specification \"CS3000\" names nothing in the library; did you mean CS300, "
     "CS150, SS316 or None?\n"},
    {kManaged + " expand PID_VALVE::ICO-0001",
     "reuso-inspect: PID_VALVE::ICO-0001 names nothing in the library: the server has no class "
     "PID_VALVE; did you mean PID_VALVES, ",
     false},
    {kManaged + " refresh PID_VALVE",
     "reuso-inspect: class \"PID_VALVE\" names nothing in the library; did you mean PID_VALVES, ",
     false},
    {"set-spec CS150",
     "reuso-inspect: set-spec: pipe specifications change only with a managed server\n"},
    // The native tree's archive of two variants adds its condition report.
    {"tree --spec CS150",
     "reuso-inspect: tree: pipe specifications change only with a managed server\n", false},
};

// The checks are EXPECTs and not ASSERTs, so a row that fails does not keep the rows after it from
// running.
TEST(UnknownNames, EachCommandSaysWhatNamesNothingWithTheNearestNamesAndExitsOne) {
    for (const MisspelledCase& c : kMisspelled) {
        // The checks below are the same for all rows; without this trace a failure would not tell
        // which command line it belongs to.
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunInspector(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        if (c.whole) {
            EXPECT_EQ(outcome.err, c.message);
        } else {
            EXPECT_THAT(outcome.err, StartsWith(c.message));
        }
        EXPECT_THAT(outcome.out, StartsWith("Inspecting ")) << "the answer is still shown";
        // More than one newline means at least one line after the one that starts with Inspecting,
        // so a heading with no answer below it fails.
        EXPECT_GT(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1);
    }
}

TEST(UnknownNames, JsonListsThemWithTheNearestNames) {
    const Outcome outcome = RunInspector("--json attributes --discipline Pipng");
    EXPECT_EQ(outcome.status, 1);
    const ordered_json document = ordered_json::parse(outcome.out);
    // ordered_json compares objects with their keys in order, so kind, name and nearest must also
    // be written in this order.
    EXPECT_EQ(document.at("unknownNames"),
              ordered_json::parse(R"([{"kind": "discipline", "name": "Pipng",
                                       "nearest": ["Piping", "Instrumentation"]}])"));
    // at throws when the key is missing, so the empty list must be written out and not left away.
    EXPECT_EQ(document.at("attributeDefinitions"), ordered_json::array());

    // PIPING differs from the library's Piping in letter case alone and so counts as known, though
    // a suggestion for it would have distance 0 too.
    const ordered_json known = ReusoInspectTest::JsonOf("attributes --discipline PIPING");
    EXPECT_EQ(known.at("unknownNames"), ordered_json::array()) << "letter case ignored, as the "
                                                                  "application compares it";
}

// In native mode there are no line types, classes, stocks or relationships: the query is
// answered empty, standard error says where such answers come from, and nothing is unknown.
TEST(UnknownNames, AQueryOnlyAManagedServerAnswersSaysSoAndIsNoErrorInNativeMode) {
    // Three rows share this text and three share the next one. Each is the first half of a note,
    // which the loop completes.
    const std::string lineTypes = "line types come from a managed server's folders";
    const std::string classes = "classes come from a managed server's classification";
    // Commands with the start of the note they must give. The names in them need not exist: native
    // mode has no classes to look in, so even X must not be listed as unknown.
    const std::pair<std::string, std::string> cases[] = {
        {"line-types", lineTypes},
        {"line-types --all", lineTypes},
        {"line-type-images", lineTypes},
        {"unassigned-line-type",
         "the unassigned line type comes from a managed server's line-type folders"},
        {"pipe-stocks", "pipe stocks come from a managed server's classification"},
        {"over-stocks", "over stocks come from a managed server's classification"},
        {"relationships --spec CS150 --node PIPE_STOCK",
         "attribute relationships come from a managed server's specifications"},
        {"parents PID_VALVES", classes},
        {"class-symbols X", classes},
        {"class-ports X", classes},
        {"refresh PID_VALVES", "classification nodes come from a managed server's classification"},
    };
    for (const auto& [command, whence] : cases) {
        // For parents PID_VALVES this gives "classes come from a managed server's classification;
        // native mode has none".
        const std::string note = whence + "; native mode has none";
        const Outcome text = RunInspector(command);
        EXPECT_EQ(text.status, 0) << command << text.err;
        // Other lines may stand on standard error, but the newline in the pattern fixes where the
        // note ends.
        EXPECT_THAT(text.err, HasSubstr("note: " + note + "\n")) << command;
        EXPECT_THAT(text.out, Not(HasSubstr(whence))) << "said once, on standard error";

        const Outcome json = RunInspector("--json " + command);
        EXPECT_EQ(json.status, 0) << command << json.err;
        const ordered_json document = ordered_json::parse(json.out);
        // The document holds the bare note, without the "note: " that standard error puts before
        // it.
        EXPECT_EQ(document.at("note"), note) << command;
        EXPECT_EQ(document.at("unknownNames"), ordered_json::array()) << command;
    }
    // The counterpart: the same query with a managed server must give no note, which shows that
    // the note depends on the mode and not on the command.
    const Outcome managed = RunInspector(ReusoInspectTest::kManaged + " line-types");
    EXPECT_EQ(managed.status, 0);
    EXPECT_THAT(managed.err, Not(HasSubstr("note:"))) << "a managed server answers";
}

}  // namespace

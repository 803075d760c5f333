// `check` on copies of the examples, each broken one way: the finding's code, the file a
// person edits, the line where there is one, and the exit status; the examples as they are
// check clean.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "inspector/ExampleCopy.h"
#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using ReusoInspectTest::ExampleCopy;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::Read;
using ReusoInspectTest::RunCommand;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;

struct BrokenCase {
    const char* name;
    const char* example;
    std::function<void(const ExampleCopy&)> breakIt;
    const char* code;
    const char* file;    // the file the finding names, relative to the example
    const char* marker;  // text on the finding's line; null when no line is known
    const char* messagePart;
    bool warning = false;
};

const BrokenCase kBrokenCases[] = {
    {"configuration file with the wrong root", "native",
     [](const ExampleCopy& c) {
         c.ReplaceAll("app/library/configure/plant.xml", "DiagrammingConfiguration>",
                      "Configuration>");
     },
     "wrong-root", "app/library/configure/plant.xml", "<Configuration>",
     "the root element is Configuration"},
    {"class-definition file that does not parse", "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/attributes/signals/signal_types.xml", "</InstanceCatalog>",
                   "</Instances>");
     },
     "not-well-formed", "app/library/attributes/signals/signal_types.xml", "</Instances>",
     "class-definition file is not well-formed"},
    {"missing library configuration file", "native",
     [](const ExampleCopy& c) { c.Remove("app/library/configure/library.xml"); }, "missing-file",
     "app/library/configure/plant.xml", "<Config>", "library.xml, which does not exist"},
    {"missing generic nozzle file", "native",
     [](const ExampleCopy& c) { c.Remove("app/library/nozzles/generic_nozzle.xml"); },
     "missing-file", "app/library/configure/plant.xml", "nozzles/generic_nozzle.xml",
     "the generic Nozzle of discipline Piping"},
    {"missing attribute folder", "native",
     [](const ExampleCopy& c) { c.Remove("app/library/attributes/insulation"); }, "missing-folder",
     "app/library/configure/plant.xml", "attributes/insulation", "attribute Insulation class"},
    {"undefined variable in a path", "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/configure/plant.xml", "$SCHEMATIC_APP_DIR/library/linetypes/piping",
                   "$UNDEFINED_VAR/linetypes/piping");
     },
     "undefined-variable", "app/library/configure/plant.xml", "$UNDEFINED_VAR",
     "refers to $UNDEFINED_VAR, which no variable defines"},
    {"PID_TEE_DIR naming no folder", "native",
     [](const ExampleCopy& c) { c.Replace("profile.json", "library/tees\"", "library/no_tees\""); },
     "missing-folder", "profile.json", "PID_TEE_DIR", "no_tees, which does not exist"},
    {"configuration preference not set", "native",
     [](const ExampleCopy& c) {
         c.Replace("profile.json",
                   "\"Schematic_Library_ConfigurationFile_WIN\": "
                   "\"$SCHEMATIC_APP_DIR/library/configure/plant.xml\",",
                   "");
     },
     "missing-preference", "profile.json", nullptr,
     "preference Schematic_Library_ConfigurationFile_WIN is not set"},
    {"symbol file that does not parse", "native",
     [](const ExampleCopy& c) {
         c.Write("app/library/tees/Equal_Tee.xml",
                 "<Symbol name=\"Equal tee\" type=\"1\">\n  <Object name=\"TEE\">\n</Symbol>\n");
     },
     "not-well-formed", "app/library/tees/Equal_Tee.xml", "</Symbol>",
     "symbol file is not well-formed"},
    {"part without a preview", "native",
     [](const ExampleCopy& c) { c.Remove("app/library/symbols/valves/check_valve.jpg"); },
     "no-preview", "app/library/symbols/valves/check_valve.xml", "<Part",
     "check_valve.png, .jpg, .bmp or .gif"},
    {"archive preview that does not decode", "native",
     [](const ExampleCopy& c) {
         c.Write("app/library/symbols/instruments/pressure_gauge.qaf",
                 "<SymbolArchive>\n  <Variant name=\"Pressure gauge\">\n"
                 "    <Symbol name=\"Pressure gauge\" type=\"1\"/>\n"
                 "    <Preview format=\"png\">not*base64</Preview>\n  </Variant>\n"
                 "</SymbolArchive>\n");
     },
     "bad-preview", "app/library/symbols/instruments/pressure_gauge.qaf", "<Preview",
     "not valid base64"},
    {"line type of another symbol type", "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/linetypes/piping/process_line.xml", "type=\"2\"", "type=\"1\"");
     },
     "type-mismatch", "app/library/linetypes/piping/process_line.xml", "<Symbol",
     "symbol type 1 in a line-type folder"},
    {"discipline given twice", "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/configure/plant.xml", "<Name>Instrumentation</Name>",
                   "<Name>PIPING</Name>");
     },
     "duplicate-entry", "app/library/configure/plant.xml", "<Name>PIPING", "given twice", true},
    {"proxy naming no object", "managed",
     [](const ExampleCopy& c) {
         c.ReplaceAll("server.json", "\"PID_VALVES::ICO-0009\"", "\"PID_VALVES::ICO-9999\"");
     },
     "unknown-proxy", "server.json", "\"ICO-0002\"", "names \"PID_VALVES::ICO-9999\""},
    {"managed root class the server does not have", "managed",
     [](const ExampleCopy& c) {
         c.Replace("data/pid_library_configuration.xml", ">PID_ROOT<", ">PID_NOWHERE<");
     },
     "unknown-class", "data/pid_library_configuration.xml", "PID_NOWHERE",
     "Classification_Root_ID names PID_NOWHERE"},
    {"managed generic fitting the server does not have", "managed",
     [](const ExampleCopy& c) {
         c.Replace("app/library/configure/SchematicLibraryConfiguration.xml", "ICO-NOZZLE-GENERIC",
                   "ICO-NOZZLE-NOWHERE");
     },
     "unknown-instance", "app/library/configure/SchematicLibraryConfiguration.xml",
     "ICO-NOZZLE-NOWHERE", "an instance the server does not have"},
    {"managed definition dataset that does not parse", "managed",
     [](const ExampleCopy& c) {
         c.Write("data/gate_valve_symbol.xml", "<Symbol name=\"Gate valve\" type=\"1\">\n");
     },
     "not-well-formed", "data/gate_valve_symbol.xml", nullptr, "symbol file is not well-formed"},
};

const ordered_json* FindingWithCode(const ordered_json& findings, const std::string& code) {
    for (const ordered_json& finding : findings) {
        if (finding.at("code") == code) {
            return &finding;
        }
    }
    return nullptr;
}

TEST(CheckCommand, EachBrokenLibraryIsReportedWhereAPersonMendsIt) {
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.name);
        const ExampleCopy copy(c.example);
        c.breakIt(copy);
        const std::string profile = " --profile " + copy.Path("profile.json");
        const Outcome outcome = RunInspector("--json" + profile + " check");
        EXPECT_EQ(outcome.status, c.warning ? 0 : 1) << outcome.err;
        const ordered_json findings = ordered_json::parse(outcome.out).at("findings");
        const ordered_json* finding = FindingWithCode(findings, c.code);
        ASSERT_NE(finding, nullptr) << findings.dump(2);
        EXPECT_EQ(finding->at("severity"), c.warning ? "warning" : "error");
        EXPECT_EQ(finding->at("file"), copy.Path(c.file));
        if (c.marker != nullptr) {
            EXPECT_EQ(finding->value("line", 0), copy.LineOf(c.file, c.marker));
        }
        EXPECT_THAT(finding->at("message").get<std::string>(), HasSubstr(c.messagePart));
        if (c.warning) {
            EXPECT_EQ(RunInspector(profile + " check --strict").status, 1) << "--strict";
        }
    }
}

TEST(CheckCommand, TheBundledExamplesHaveNoErrors) {
    for (const char* profile : {"native/profile.json", "managed/profile.json"}) {
        const Outcome outcome =
            RunInspector("--json --profile " + kExamples + "/" + profile + " check");
        EXPECT_EQ(outcome.status, 0) << profile << "\n" << outcome.out << outcome.err;
        const ordered_json document = ordered_json::parse(outcome.out);
        for (const ordered_json& finding : document.at("findings")) {
            EXPECT_EQ(finding.at("severity"), "warning") << profile << ": " << finding.dump();
        }
        EXPECT_GT(document.at("checkedFiles").get<int>(), 20) << profile;
    }
}

TEST(CheckCommand, TextListsEachFindingAsFileLineSeverityAndCode) {
    const ExampleCopy copy("native");
    copy.Remove("app/library/nozzles/generic_nozzle.xml");
    const Outcome outcome = RunInspector("--profile " + copy.Path("profile.json") + " check");
    EXPECT_EQ(outcome.status, 1);
    const std::string plant = copy.Path("app/library/configure/plant.xml");
    EXPECT_THAT(outcome.out,
                HasSubstr(plant + ":13: error: the generic Nozzle of discipline Piping names " +
                          copy.Path("app/library/nozzles/generic_nozzle.xml") +
                          ", which does not exist [missing-file]\n"));
    EXPECT_THAT(outcome.out, testing::ContainsRegex("Checked [0-9]+ files: 1 error, 0 warnings, "
                                                    "0 diagnostics\\.\n$"));
    EXPECT_EQ(outcome.err, "") << "no progress where standard error is no terminal";
}

// On a terminal (script(1) gives the command one) check shows how far it has come, on
// standard error and never in JSON output; the line is cleared at the end.
TEST(CheckCommand, ProgressIsShownOnATerminalOnly) {
    if (std::system("command -v script > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "script(1) is not installed";
    }
    const std::string command = std::string(REUSO_INSPECT_PATH) + " check";
    const Outcome terminal = RunCommand("script -qec '" + command + "' /dev/null");
    EXPECT_THAT(terminal.out, HasSubstr("\rChecking symbol files: "));
    EXPECT_THAT(terminal.out, HasSubstr("\rChecked ")) << "the progress line cleared";
    const Outcome json = RunCommand("script -qec '" + command + " --json' /dev/null");
    EXPECT_THAT(json.out, testing::Not(HasSubstr("Checking")));
    EXPECT_NO_THROW(ordered_json::parse(json.out));
}

TEST(CheckCommand, DiagnosticsAndFindingsAreListedSideBySide) {
    const Outcome outcome =
        RunInspector("--json --profile " + kExamples + "/managed/broken/profile.json check");
    EXPECT_EQ(outcome.status, 1);
    const ordered_json document = ordered_json::parse(outcome.out);
    ASSERT_EQ(document.at("diagnostics").size(), 1u);
    EXPECT_EQ(document.at("diagnostics")[0].at("code"), 70055701);
    const ordered_json* root = FindingWithCode(document.at("findings"), "unknown-class");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->at("file"), kExamples + "/managed/data/pid_library_configuration_broken.xml")
        << "the server's dataset, never the downloaded copy";
    EXPECT_NE(FindingWithCode(document.at("findings"), "unknown-folder"), nullptr)
        << "the specification folder too, which the application reports no more after the first";
}

}  // namespace

// `check` on copies of the examples, each broken one way: the finding's code, the file a
// person edits, the line where there is one, and the exit status; the examples as they are
// check clean.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ReadableText.h"
#include "inspector/ExampleCopy.h"
#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using ReusoInspectTest::ExampleCopy;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::Quoted;
using ReusoInspectTest::Read;
using ReusoInspectTest::RunCommand;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;

const ordered_json* FindingWithCode(const ordered_json& findings, const std::string& code) {
    for (const ordered_json& finding : findings) {
        if (finding.at("code") == code) {
            return &finding;
        }
    }
    return nullptr;
}

// One finding a check must report: its code, the file a person edits (relative to the
// example), text on its line (null when the finding has no line) and whether it is a warning.
struct Expected {
    const char* code;
    const char* file;
    const char* marker;
    bool warning = false;
};

// What the examples report as they are: the native archive with two variants, about which
// the application reports an internal condition when the navigator shows it; the managed
// configuration's tee class and line-type folder the server does not have.
const std::vector<Expected> kNativeFindings = {
    {"condition-report", "app/library/symbols/instruments/control_valves.qaf", nullptr, true}};
const std::vector<Expected> kManagedFindings = {
    {"unknown-folder", "data/pid_library_configuration.xml", "FLD-RETIRED-LINES", true},
    {"unknown-class", "data/pid_library_configuration.xml", "PID_REDUCING_TEES", true}};

struct BrokenCase {
    const char* name;
    const char* example;
    std::function<void(const ExampleCopy&)> breakIt;
    // Every finding besides the example's own, the first with a part of its message.
    std::vector<Expected> findings;
    const char* messagePart;
    // The example's own findings are reported too (not when the host refused the library,
    // nor when the application found no library folder).
    bool exampleFindings = true;
};

const std::string kPlant = "app/library/configure/plant.xml";

// A second fitting of a kind in the Piping discipline, before its Tee.
void AddPipingFitting(const ExampleCopy& c, const std::string& kind, const std::string& folder,
                      const std::string& generic) {
    c.Replace(kPlant, "        <Fitting name=\"Tee\">",
              "        <Fitting name=\"" + kind +
                  "\">\n          <Generic>$SCHEMATIC_APP_DIR/library/" + generic +
                  "</Generic>\n          <Path>$SCHEMATIC_APP_DIR/library/" + folder +
                  "</Path>\n        </Fitting>\n        <Fitting name=\"Tee\">");
}

const BrokenCase kBrokenCases[] = {
    // The application then has no library folder, so the navigator shows no archive.
    {"configuration file with the wrong root",
     "native",
     [](const ExampleCopy& c) {
         c.ReplaceAll(kPlant, "DiagrammingConfiguration>", "Configuration>");
     },
     {{"wrong-root", "app/library/configure/plant.xml", "<Configuration>"}},
     "the root element is Configuration",
     false},
    // The missing file is the one finding: that the application then has no discipline
    // follows from it.
    {"configuration file that does not exist",
     "native",
     [](const ExampleCopy& c) {
         c.Replace("profile.json", "configure/plant.xml", "configure/plnt.xml");
     },
     {{"missing-file", "profile.json", "configure/plnt.xml"}},
     "plnt.xml does not exist",
     false},
    {"class-definition file that does not parse",
     "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/attributes/signals/signal_types.xml", "</InstanceCatalog>",
                   "</Instances>");
     },
     {{"not-well-formed", "app/library/attributes/signals/signal_types.xml", "</Instances>"}},
     "class-definition file is not well-formed"},
    {"missing library configuration file",
     "native",
     [](const ExampleCopy& c) { c.Remove("app/library/configure/library.xml"); },
     {{"missing-file", "app/library/configure/plant.xml", "<Config>"}},
     "library.xml, which does not exist"},
    {"missing generic nozzle file",
     "native",
     [](const ExampleCopy& c) { c.Remove("app/library/nozzles/generic_nozzle.xml"); },
     {{"missing-file", "app/library/configure/plant.xml", "nozzles/generic_nozzle.xml"}},
     "the generic Nozzle of discipline Piping"},
    {"missing attribute folder",
     "native",
     [](const ExampleCopy& c) { c.Remove("app/library/attributes/insulation"); },
     {{"missing-folder", "app/library/configure/plant.xml", "attributes/insulation"}},
     "attribute Insulation class"},
    {"undefined variable in a path",
     "native",
     [](const ExampleCopy& c) {
         c.Replace(kPlant, "$SCHEMATIC_APP_DIR/library/linetypes/piping",
                   "$UNDEFINED_VAR/linetypes/piping");
     },
     {{"undefined-variable", "app/library/configure/plant.xml", "$UNDEFINED_VAR"}},
     "refers to $UNDEFINED_VAR, which no variable defines"},
    {"PID_TEE_DIR naming no folder",
     "native",
     [](const ExampleCopy& c) { c.Replace("profile.json", "library/tees\"", "library/no_tees\""); },
     {{"missing-folder", "profile.json", "PID_TEE_DIR"}},
     "no_tees, which does not exist"},
    {"symbol file that does not parse",
     "native",
     [](const ExampleCopy& c) {
         c.Write("app/library/tees/Equal_Tee.xml",
                 "<Symbol name=\"Equal tee\" type=\"1\">\n  <Object name=\"TEE\">\n</Symbol>\n");
     },
     {{"not-well-formed", "app/library/tees/Equal_Tee.xml", "</Symbol>"}},
     "symbol file is not well-formed"},
    // As the navigator: a link to a file is the file, a link to a folder is not followed.
    {"links in the library folder",
     "native",
     [](const ExampleCopy& c) {
         std::filesystem::create_directories(c.Path("elsewhere"));
         c.Write("elsewhere/broken.xml", "<Symbol name=\"Broken\" type=\"1\">\n");
         std::filesystem::create_directory_symlink(c.Path("elsewhere"),
                                                   c.Path("app/library/symbols/elsewhere"));
         std::filesystem::create_symlink(c.Path("elsewhere/broken.xml"),
                                         c.Path("app/library/symbols/linked.xml"));
     },
     {{"not-well-formed", "app/library/symbols/linked.xml", "<Symbol"}},
     "symbol file is not well-formed"},
    {"part without a preview",
     "native",
     [](const ExampleCopy& c) { c.Remove("app/library/symbols/valves/check_valve.jpg"); },
     {{"no-preview", "app/library/symbols/valves/check_valve.xml", "<Part"}},
     "check_valve.png, .jpg, .bmp or .gif"},
    // A preview beside a part may be a link to the image; one that leads nowhere is none.
    {"previews that are links",
     "native",
     [](const ExampleCopy& c) {
         std::filesystem::create_directories(c.Path("elsewhere"));
         std::filesystem::rename(c.Path("app/library/symbols/valves/check_valve.jpg"),
                                 c.Path("elsewhere/check_valve.jpg"));
         std::filesystem::create_symlink(c.Path("elsewhere/check_valve.jpg"),
                                         c.Path("app/library/symbols/valves/check_valve.jpg"));
         c.Remove("app/library/symbols/pumps/centrifugal_pump.png");
         c.Remove("app/library/symbols/pumps/centrifugal_pump.jpg");
         std::filesystem::create_symlink(c.Path("elsewhere/gone.png"),
                                         c.Path("app/library/symbols/pumps/centrifugal_pump.png"));
     },
     {{"no-preview", "app/library/symbols/pumps/centrifugal_pump.xml", "<Part"}},
     "centrifugal_pump.png, .jpg, .bmp or .gif"},
    {"part whose preview name is a folder",
     "native",
     [](const ExampleCopy& c) {
         c.Remove("app/library/symbols/valves/check_valve.jpg");
         std::filesystem::create_directory(c.Path("app/library/symbols/valves/check_valve.png"));
     },
     {{"no-preview", "app/library/symbols/valves/check_valve.xml", "<Part"}},
     "check_valve.png, .jpg, .bmp or .gif"},
    // A part's preview is judged by its bytes: a file of the right name is not enough.
    {"part whose preview is no image",
     "native",
     [](const ExampleCopy& c) {
         c.Write("app/library/symbols/valves/check_valve.jpg", "not an image\n");
     },
     {{"bad-preview", "app/library/symbols/valves/check_valve.jpg", nullptr}},
     "is no PNG, JPEG, BMP or GIF image"},
    {"archive preview that does not decode",
     "native",
     [](const ExampleCopy& c) {
         c.Write("app/library/symbols/instruments/pressure_gauge.qaf",
                 "<SymbolArchive>\n  <Variant name=\"Pressure gauge\">\n"
                 "    <Symbol name=\"Pressure gauge\" type=\"1\"/>\n"
                 "    <Preview format=\"png\">not*base64</Preview>\n  </Variant>\n"
                 "</SymbolArchive>\n");
     },
     {{"bad-preview", "app/library/symbols/instruments/pressure_gauge.qaf", "<Preview"}},
     "not valid base64"},
    {"line type of another symbol type",
     "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/linetypes/piping/process_line.xml", "type=\"2\"", "type=\"1\"");
     },
     {{"type-mismatch", "app/library/linetypes/piping/process_line.xml", "<Symbol"}},
     "symbol type 1 in a line-type folder"},
    {"discipline given twice",
     "native",
     [](const ExampleCopy& c) {
         c.Replace(kPlant, "<Name>Instrumentation</Name>", "<Name>PIPING</Name>");
     },
     {{"duplicate-entry", "app/library/configure/plant.xml", "<Name>PIPING", true}},
     "given twice"},
    // The second Nozzle fitting names the tee folder, whose symbols are no ports: the
    // application never reads it, so nothing there is judged as a nozzle.
    {"fitting given twice, the second naming a folder of other symbols",
     "native",
     [](const ExampleCopy& c) { AddPipingFitting(c, "NOZZLE", "tees", "tees/generic_tee.xml"); },
     {{"duplicate-entry", "app/library/configure/plant.xml", "<Fitting name=\"NOZZLE\">", true}},
     "the fitting \"NOZZLE\" is given twice; the application uses the first"},
    {"a clean library with a fitting given twice",
     "native",
     [](const ExampleCopy& c) {
         AddPipingFitting(c, "Nozzle ", "nozzles", "nozzles/generic_nozzle.xml");
         c.Replace(kPlant, "<Fitting name=\"Nozzle \">", "<Fitting name=\"nozzle\">");
     },
     {{"duplicate-entry", "app/library/configure/plant.xml", "<Fitting name=\"nozzle\">", true}},
     "the fitting \"nozzle\" is given twice"},
    // A folder the application cannot find is one finding: the files it would have held are
    // not judged as symbols of the library folder they lie in.
    {"misspelled attribute folder",
     "native",
     [](const ExampleCopy& c) {
         c.Replace(kPlant, "app/library/attributes/insulation",
                   "app/library/attributes/insulatoin");
     },
     {{"missing-folder", "app/library/configure/plant.xml", "attributes/insulatoin"}},
     "attributes/insulatoin, which does not exist"},
    {"misspelled specification folder",
     "native",
     [](const ExampleCopy& c) {
         c.Replace("profile.json", "library/specifications\"", "library/specs\"");
     },
     {{"missing-folder", "profile.json", "Schematic_SpecificationsFolder_WIN"}},
     "library/specs, which does not exist"},
    {"a stray XML file in the library folder",
     "native",
     [](const ExampleCopy& c) {
         c.Write("app/library/symbols/notes.xml",
                 "<?xml version=\"1.0\"?>\n<Notes>to do</Notes>\n");
     },
     {{"not-a-symbol", "app/library/symbols/notes.xml", "<Notes>", true}},
     "the root element is Notes, so the file holds no symbol"},
    {"a class-definition value that is no UTF-8 in a UTF-8 file",
     "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/attributes/fluid_codes/process_fluids.xml", "ST - Steam",
                   "Vapeur surchauff\xE9"
                   "e");
     },
     {{"bad-encoding", "app/library/attributes/fluid_codes/process_fluids.xml", "Vapeur"}},
     "the byte 0xE9 is no UTF-8"},
    {"a symbol file name that is no UTF-8",
     "native",
     [](const ExampleCopy& c) {
         c.Write("app/library/symbols/pumps/caf\xE9.xml",
                 "<Symbol name=\"Caf\xC3\xA9 pump\" type=\"1\"/>\n");
     },
     {{"bad-encoding", "app/library/symbols/pumps/caf\xE9.xml", nullptr}},
     "the file name is no UTF-8"},
    {"two symbols of one folder with one display name",
     "native",
     [](const ExampleCopy& c) {
         c.Write("app/library/symbols/valves/gate_valve_copy.xml",
                 "<Symbol name=\"Gate valve\" type=\"1\"/>\n");
     },
     {{"duplicate-entry", "app/library/symbols/valves/gate_valve_copy.xml", "<Symbol", true}},
     "is named \"Gate valve\" like"},
    {"two objects of one class with one display name",
     "managed",
     [](const ExampleCopy& c) {
         c.Replace("server.json", "\"Globe valve, reduced bore\"", "\"Globe valve\"");
     },
     {{"duplicate-entry", "server.json", "\"ICO-0003\"", true}},
     "object ICO-0003 of class PID_VALVES is named \"Globe valve\" like object ICO-0002"},
    // A byte order mark leaves the snapshot to the full parser, whose places must be the
    // quick one's.
    {"two objects of one name in a snapshot the full parser reads",
     "managed",
     [](const ExampleCopy& c) {
         c.Replace("server.json", "\"Globe valve, reduced bore\"", "\"Globe valve\"");
         c.Write("server.json", "\xEF\xBB\xBF" + Read(c.Path("server.json")));
     },
     {{"duplicate-entry", "server.json", "\"ICO-0003\"", true}},
     "object ICO-0003 of class PID_VALVES is named \"Globe valve\" like object ICO-0002"},
    {"line type without a definition dataset",
     "managed",
     [](const ExampleCopy& c) {
         c.Replace("server.json",
                   "\"kind\": \"Text\",\n          \"file\": \"data/lt_process.xml\"",
                   "\"kind\": \"Drawing\",\n          \"file\": \"data/lt_process.xml\"");
     },
     {{"missing-dataset", "server.json", "\"FLD-LINES\""}},
     "item revision LT-PROCESS/A of line type LT-PROCESS/A of folder FLD-LINES has no"},
    {"library configuration file with the wrong root",
     "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/configure/library.xml", "<LibraryConfiguration ", "<Library ");
     },
     {{"wrong-root", "app/library/configure/library.xml", "<Library "}},
     "has the root LibraryConfiguration"},
    {"native specification whose disciplines hold no number",
     "native",
     [](const ExampleCopy& c) {
         c.Replace("app/library/specifications/CS150.xml", "disciplines=\"1\"",
                   "disciplines=\"l\"");
     },
     {{"bad-value", "app/library/specifications/CS150.xml", "<Specification"}},
     "\"l\" is no discipline number, so the specification belongs to no discipline"},
    {"snapshot with a duplicate object id",
     "managed",
     [](const ExampleCopy& c) {
         c.Replace("server.json", "\"id\": \"ICO-0002\"", "\"id\": \"ICO-0001\" ");
     },
     {{"bad-snapshot", "server.json", "\"id\": \"ICO-0001\" "}},
     "/objects/17/id: duplicate object id \"ICO-0001\"",
     false},
    {"snapshot whose tree member names nothing",
     "managed",
     [](const ExampleCopy& c) {
         c.Replace("server.json", "\"PID_PIPE_STOCK::ICO-0100\",", "\"PID_PIPE_STOCK::ICO-9100\",");
     },
     {{"bad-snapshot", "server.json", "ICO-9100"}},
     "members/0: unknown object \"ICO-9100\"",
     false},
    {"profile with a key given twice",
     "native",
     [](const ExampleCopy& c) {
         c.Replace("profile.json", "\"Schematic_DefaultDiscipline\": \"Piping\",",
                   "\"Schematic_DefaultDiscipline\": \"Piping\",\n"
                   "    \"Schematic_DefaultDiscipline\": \"Instrumentation\",");
     },
     {{"bad-profile", "profile.json", "\"Instrumentation\""}},
     "preferences.Schematic_DefaultDiscipline: given twice",
     false},
    {"proxy naming no object",
     "managed",
     [](const ExampleCopy& c) {
         c.ReplaceAll("server.json", "\"PID_VALVES::ICO-0009\"", "\"PID_VALVES::ICO-9999\"");
     },
     {{"unknown-proxy", "server.json", "\"ICO-0002\""},
      {"unknown-proxy", "server.json", "\"ICO-0003\""}},
     "names \"PID_VALVES::ICO-9999\""},
    {"managed root class the server does not have",
     "managed",
     [](const ExampleCopy& c) {
         c.Replace("data/pid_library_configuration.xml", ">PID_ROOT<", ">PID_NOWHERE<");
     },
     {{"unknown-class", "data/pid_library_configuration.xml", "PID_NOWHERE"}},
     "Classification_Root_ID names PID_NOWHERE"},
    {"managed generic fitting the server does not have",
     "managed",
     [](const ExampleCopy& c) {
         c.Replace("app/library/configure/SchematicLibraryConfiguration.xml", "ICO-NOZZLE-GENERIC",
                   "ICO-NOZZLE-NOWHERE");
     },
     {{"unknown-instance", "app/library/configure/SchematicLibraryConfiguration.xml",
       "ICO-NOZZLE-NOWHERE"}},
     "an instance the server does not have"},
    {"managed definition dataset that does not parse",
     "managed",
     [](const ExampleCopy& c) {
         c.Write("data/gate_valve_symbol.xml", "<Symbol name=\"Gate valve\" type=\"1\">\n");
     },
     {{"not-well-formed", "data/gate_valve_symbol.xml", "<Symbol"}},
     "symbol file is not well-formed"},
};

// A finding as the test compares it: severity, code, file and line (0 for none).
using Seen = std::tuple<std::string, std::string, std::string, int>;

std::multiset<Seen> SeenIn(const ordered_json& findings) {
    std::multiset<Seen> seen;
    for (const ordered_json& finding : findings) {
        seen.insert({finding.at("severity"), finding.at("code"), finding.at("file"),
                     finding.value("line", 0)});
    }
    return seen;
}

// What a check of the copy must report, as SeenIn gives it.
std::multiset<Seen> ExpectedIn(const ExampleCopy& copy, const std::vector<Expected>& findings) {
    std::multiset<Seen> expected;
    for (const Expected& finding : findings) {
        // JSON gives a file name that is no UTF-8 in its readable form.
        expected.insert(
            {finding.warning ? "warning" : "error", finding.code,
             ReusoInspect::ReadableText(copy.Path(finding.file), ReusoInspect::TextFor::Json),
             finding.marker ? copy.LineOf(finding.file, finding.marker) : 0});
    }
    return expected;
}

const std::vector<Expected>& FindingsOfExample(const std::string& example) {
    return example == "native" ? kNativeFindings : kManagedFindings;
}

TEST(CheckCommand, EachBrokenLibraryIsReportedWhereAPersonMendsItAndNothingElse) {
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.name);
        const ExampleCopy copy(c.example);
        c.breakIt(copy);
        std::vector<Expected> all = c.findings;
        if (c.exampleFindings) {
            const auto& own = FindingsOfExample(c.example);
            all.insert(all.end(), own.begin(), own.end());
        }
        const bool anyError = std::any_of(all.begin(), all.end(),
                                          [](const Expected& finding) { return !finding.warning; });
        const std::string profile = " --profile " + copy.Path("profile.json");
        const Outcome outcome = RunInspector("--json" + profile + " check");
        const ordered_json document = ordered_json::parse(outcome.out);
        const ordered_json& findings = document.at("findings");
        EXPECT_EQ(SeenIn(findings), ExpectedIn(copy, all)) << findings.dump(2);
        const bool noticed = anyError || !document.at("diagnostics").empty();
        EXPECT_EQ(outcome.status, noticed ? 1 : 0) << outcome.err;
        const ordered_json* first = FindingWithCode(findings, c.findings.front().code);
        ASSERT_NE(first, nullptr);
        EXPECT_THAT(first->at("message").get<std::string>(), HasSubstr(c.messagePart));
        if (!noticed) {
            EXPECT_EQ(RunInspector(profile + " check --strict").status, 1) << "--strict";
        }
    }
}

// The examples have warnings by design only: the managed one's unknown ids, and the native
// archive with two variants, about which the application reports an internal condition as
// the navigator shows it.
TEST(CheckCommand, TheBundledExamplesHaveNoErrors) {
    for (const char* example : {"native", "managed"}) {
        const ExampleCopy copy(example);
        const Outcome outcome =
            RunInspector("--json --profile " + copy.Path("profile.json") + " check");
        EXPECT_EQ(outcome.status, 0) << example << "\n" << outcome.out << outcome.err;
        const ordered_json document = ordered_json::parse(outcome.out);
        EXPECT_EQ(SeenIn(document.at("findings")), ExpectedIn(copy, FindingsOfExample(example)))
            << document.at("findings").dump(2);
        EXPECT_GT(document.at("checkedFiles").get<int>(), 20) << example;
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
    EXPECT_THAT(outcome.out, testing::ContainsRegex("Checked [0-9]+ files: 1 error, 1 warning, "
                                                    "0 diagnostics\\.\n$"));
    EXPECT_EQ(outcome.err, "") << "no progress where standard error is no terminal";
}

// On a terminal (script(1) gives the command one) check shows how far it has come, on
// standard error and never in JSON output; the line is cleared at the end.
TEST(CheckCommand, ProgressIsShownOnATerminalOnly) {
    if (std::system("command -v script > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "script(1) is not installed";
    }
    // script(1) hands its command to a shell of its own, so the command is quoted twice.
    const std::string command = Quoted(REUSO_INSPECT_PATH) + " check";
    const Outcome terminal = RunCommand("script -qec " + Quoted(command) + " /dev/null");
    EXPECT_THAT(terminal.out, HasSubstr("\rChecking symbol files: "));
    const std::string afterProgress = terminal.out.substr(terminal.out.rfind("\rChecking symbol"));
    EXPECT_THAT(afterProgress, testing::ContainsRegex("^\r[^\r]*\r +\r"))
        << "the progress line cleared";
    EXPECT_THAT(afterProgress, HasSubstr("Checked "));
    const Outcome json = RunCommand("script -qec " + Quoted(command + " --json") + " /dev/null");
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

// A managed library is checked from the snapshot's datasets where they lie: no symbol's
// definition or preview is exported, so what stays in a kept folder is the download of the
// library configuration that activation fetched.
TEST(CheckCommand, AManagedCheckExportsNoSymbolFiles) {
    const ReusoTest::TempTree kept;
    const Outcome outcome = RunInspector("--keep-files " + Quoted(kept.Root()) + " " +
                                         ReusoInspectTest::kManaged + " check");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kept.Root())) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(files, std::vector<std::string>{"CFG-PID%2FA~Text.xml"});
}

}  // namespace

// The inspector as a person runs it: a child process with a command line,
// standard output, standard error and an exit status (RunInspector.h).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

using ReusoInspectTest::JsonOf;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::kManaged;
using ReusoInspectTest::kNativeLibrary;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;

// Profiles made for these tests, most of them wrong in one way, as opposed to the complete
// examples under kExamples.
const std::string kProfiles = std::string(REUSO_FIXTURES_DIR) + "/profiles";

TEST(Inspector, IdentityOfTheBundledExample) {
    const Outcome outcome = RunInspector("identity");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("App display name  Schematic"));
    EXPECT_THAT(outcome.out, HasSubstr("LIBRARY_CONFIG_FILE  $SCHEMATIC_LIBRARY_CONFIG_FILE"));
    // An empty standard error shows that the bundled example is read without a single diagnostic.
    EXPECT_EQ(outcome.err, "");
}

TEST(Inspector, JsonIdentityUsesTheMemberNames) {
    const Outcome outcome =
        RunInspector("--profile " + kProfiles + "/named_app.json --json identity");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto document = nlohmann::ordered_json::parse(outcome.out);
    // This profile names its own application. Host and application name follow it, while the
    // display name stays the one the bundled example shows.
    EXPECT_EQ(document.at("hostApplication"), "PLANT_DESIGN");
    EXPECT_EQ(document.at("appName"), "PLANT_DESIGN");
    EXPECT_EQ(document.at("appDisplayName"), "Schematic");
    // Registration read the (absent) configuration: the generic fittings joined the table.
    const nlohmann::ordered_json variables = {
        {"GENERIC_NOZZLE", "$SCHEMATIC_GENERIC_NOZZLE"},
        {"GENERIC_TEE", "$SCHEMATIC_GENERIC_TEE"},
        {"LIBRARY_CONFIG_FILE", "$SCHEMATIC_LIBRARY_CONFIG_FILE"},
        {"LIBRARY_DIR", "$SCHEMATIC_LIBRARY_DIR"},
        {"NOZZLE_DIR", "$SCHEMATIC_NOZZLE_DIR"},
        {"TEE_DIR", "$SCHEMATIC_TEE_DIR"}};
    // ordered_json compares objects member by member in their order, so the table above must list
    // the variables in the order the inspector writes them.
    EXPECT_EQ(document.at("environmentVariables"), variables);
    // No configuration file is named: its absence is the one diagnostic.
    ASSERT_EQ(document.at("diagnostics").size(), 1u);
    EXPECT_EQ(document.at("diagnostics")[0].at("code"), 4720008);
}

TEST(Inspector, ProfileErrorsNameTheProfileAndTheKey) {
    struct Case {
        const char* profile;
        const char* key;
        const char* problem;
    };
    // The key is written as a path, with a dot between an outer key and an inner one. The last two
    // rows concern the file as a whole and have no key; their empty text is found in any message.
    const Case cases[] = {
        {"unknown_key.json", "aplication", "unknown key"},
        {"wrong_type.json", "preferences.Schematic_DefaultDiscipline", "integer or a text"},
        {"missing_server.json", "server", "does not exist"},
        {"bad_mode.json", "mode", "\"native\" or \"managed\""},
        {"translations_not_object.json", "translations", "must be an object"},
        {"translation_not_text.json", "translations.pidReuseSpecMemberViewSpecRoutingSpecsTitle",
         "must be a text"},
        {"symbol_designer_not_boolean.json", "symbolDesigner", "must be true or false"},
        {"not_json.json", "", "not valid JSON"},
        {"no_such_profile.json", "", "cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        const Outcome outcome =
            RunInspector("--profile " + kProfiles + "/" + c.profile + " identity");
        // Status 2 with nothing on standard output separates a command that could not run from one
        // that ran and reports a finding with status 1.
        EXPECT_EQ(outcome.status, 2) << c.profile;
        EXPECT_EQ(outcome.out, "") << c.profile;
        EXPECT_THAT(outcome.err, HasSubstr(c.profile));
        EXPECT_THAT(outcome.err, HasSubstr(std::string(c.key)));
        EXPECT_THAT(outcome.err, HasSubstr(c.problem));
        // Exactly one line break means one line of message, so a problem passed on from the JSON
        // parser must not spill over several lines.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(Inspector, UnusablePluginIsOneLineAndStatusTwo) {
    struct Case {
        std::string plugin;
        const char* problem;
    };
    // The two ways a plug-in can be unusable: the first path cannot be loaded at all, and the
    // second is a real library that loads but registers nothing the inspector could call.
    const Case cases[] = {
        {"/nonexistent/libschematicreuso.so", "cannot load plug-in"},
        {REUSO_HOST_LIBRARY_PATH, "registered no interface"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunInspector("--plugin " + c.plugin + " identity");
        EXPECT_EQ(outcome.status, 2) << c.plugin;
        EXPECT_THAT(outcome.err, HasSubstr(c.problem));
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(Inspector, UnknownCommandIsStatusTwo) {
    EXPECT_EQ(RunInspector("no-such-command").status, 2);
    // No command at all ends like an unknown one, not with success.
    EXPECT_EQ(RunInspector("").status, 2);
}

}  // namespace

namespace {

TEST(Inspector, ManagedConfigShowsWhatTheServerAccepted) {
    const auto config = JsonOf("--profile " + kExamples + "/managed/profile.json config");
    EXPECT_EQ(config.at("managed"), true);
    EXPECT_EQ(config.at("classificationRootId"), "PID_ROOT");
    EXPECT_EQ(config.at("teeClassIds"), nlohmann::ordered_json::array({"PID_TEES"}))
        << "the unknown tee class was dropped";
    EXPECT_EQ(config.at("lineTypeFolderIds"), nlohmann::ordered_json::array({"FLD-LINES"}));
    EXPECT_EQ(config.at("pipeStockClassIds"), nlohmann::ordered_json::array({"PID_PIPE_STOCK"}));
    EXPECT_EQ(config.at("pipeSpecQuarnFolder"), "FLD-SPECS");
    EXPECT_EQ(config.at("symbolDatasetType"), "Text");
    // The tee class that was dropped leaves no diagnostic, so the list of accepted classes is the
    // one place here where its absence shows.
    EXPECT_EQ(config.at("diagnostics"), nlohmann::ordered_json::array());
}

TEST(Inspector, OlderManagedFormatReadsItsAttributes) {
    const auto config =
        JsonOf("--profile " + kExamples + "/managed/profile_older_format.json config");
    EXPECT_EQ(config.at("classificationRootId"), "PID_ROOT");
    EXPECT_EQ(config.at("teeClassIds"), nlohmann::ordered_json::array({"PID_TEES"}));
    // Members the older format gives no values for are empty lists, not missing keys, so a reader
    // of the JSON need not care which format was read.
    EXPECT_EQ(config.at("overStockClassIds"), nlohmann::ordered_json::array());
    EXPECT_EQ(config.at("hiddenClassIds"), nlohmann::ordered_json::array());
}

TEST(Inspector, CheckReportsTheFirstFailedCheckOnlyAndExitsOne) {
    const Outcome text =
        RunInspector("--profile " + kExamples + "/managed/broken/profile.json check");
    EXPECT_EQ(text.status, 1);
    // check's report is all on standard output, so that a file it goes to holds the
    // diagnostics its count counts.
    EXPECT_EQ(text.err, "");
    // The message line must be followed directly by the summary, and the summary must end the
    // output. A second diagnostic would stand between the two or change the count, and either
    // breaks the match.
    EXPECT_THAT(text.out, testing::ContainsRegex("\nmessage 70055701: [^\n]*\nChecked [^\n]*, "
                                                 "1 diagnostic\\.\n$"));

    const Outcome json =
        RunInspector("--json --profile " + kExamples + "/managed/broken/profile.json check");
    // The exit status is the same with --json, so a script can test it without reading the output.
    EXPECT_EQ(json.status, 1);
    const auto diagnostics = nlohmann::ordered_json::parse(json.out).at("diagnostics");
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].at("display"), "message");
    EXPECT_EQ(diagnostics[0].at("code"), 70055701);

    // The intact managed example is the counterpart: without it, a check that failed on everything
    // would pass the test above.
    const Outcome clean = RunInspector("--profile " + kExamples + "/managed/profile.json check");
    EXPECT_EQ(clean.status, 0) << clean.err;
}

TEST(Inspector, AttributesOfTheNativeExampleInFileOrder) {
    const auto attributes = JsonOf("attributes");
    const auto& definitions = attributes.at("attributeDefinitions");
    ASSERT_EQ(definitions.size(), 3u);
    EXPECT_EQ(definitions[0].at("name"), "Fluid code");
    EXPECT_EQ(
        definitions[0].at("values"),
        nlohmann::ordered_json::array({"PW - Process water", "ST - Steam", "CW - Cooling water",
                                       "IA - Instrument air", "N2 - Nitrogen"}));
    EXPECT_EQ(definitions[2].at("name"), "Signal type");

    // The capitals still select the discipline. Two of the three definitions remain.
    const auto piping = JsonOf("attributes --discipline PIPING");
    EXPECT_EQ(piping.at("attributeDefinitions").size(), 2u);
}

TEST(Inspector, NativeConfigResolvesTheLibraryThroughNestedReferences) {
    const auto config = JsonOf("config");
    const std::string library = kExamples + "/native/app/library";
    EXPECT_EQ(config.at("libraryConfigFile"), library + "/configure/library.xml");
    EXPECT_EQ(config.at("libraryDir"), library);
    EXPECT_EQ(config.at("genericTeeId"), library + "/tees/generic_tee.xml");
    EXPECT_EQ(config.at("genericNozzleId"), library + "/nozzles/generic_nozzle.xml");
    // The nozzle folder is listed once, while the tee folder below appears twice because two
    // variables lead to it. Equal entries are kept, not merged.
    EXPECT_EQ(config.at("nozzleDirs"), nlohmann::ordered_json::array({library + "/nozzles"}));
    EXPECT_EQ(config.at("teeDirs"),
              nlohmann::ordered_json::array({library + "/tees", library + "/tees"}))
        << "TEE_DIR, then PID_TEE_DIR";
    EXPECT_EQ(config.at("disciplines").size(), 2u);
    EXPECT_EQ(config.at("diagnostics"), nlohmann::ordered_json::array());
}

TEST(Inspector, BrokenConfigurationFileIsNamedWithItsLineAndTheDefaultIsRead) {
    const Outcome outcome =
        RunInspector("--profile " + kProfiles + "/broken_configuration/profile.json config");
    // A broken configuration file does not fail the command: the diagnostic goes to standard
    // error, and the values of the default configuration are printed as usual.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.err, HasSubstr("70055010"));
    EXPECT_THAT(outcome.err, HasSubstr("broken_configuration/broken.xml"));
    EXPECT_THAT(outcome.err, HasSubstr("line 6"));
    EXPECT_THAT(outcome.out, HasSubstr("Default piping"));
}

}  // namespace

namespace {

TEST(Inspector, ManagedSymbolIsNamedByItsAttributeAndUsesItsProxysExportedFiles) {
    // Declared first so that it outlives the checks. The inspector has already ended by the time
    // the files are read, so they have to lie in a folder that belongs to the test.
    const ReusoTest::TempTree kept;  // the exported files, kept for the test to read
    const auto symbol =
        JsonOf(kManaged + " --keep-files " + kept.Root() + " symbol PID_VALVES::ICO-0002");
    EXPECT_EQ(symbol.at("form"), "classified symbol id");
    // The name comes from ICO-0002 itself, while the path id and the files come from its proxy
    // ICO-0009. The definition's text at the end proves that the proxy's file was exported.
    EXPECT_EQ(symbol.at("displayName"), "Globe valve");
    EXPECT_EQ(symbol.at("proxy").at("objectId"), "ICO-0009");
    EXPECT_EQ(symbol.at("pathId"), "@DB/VLV-009/A");
    for (const char* key : {"definitionFile", "imageFile"}) {
        const std::string file = symbol.at(key).get<std::string>();
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << key << " " << file;
    }
    EXPECT_THAT(symbol.at("imageFile").get<std::string>(), testing::EndsWith(".bmp"));
    std::ifstream definition(symbol.at("definitionFile").get<std::string>());
    std::stringstream text;
    text << definition.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("Globe valve body")) << "the proxy's definition";
}

TEST(Inspector, NativePartPrefersThePngSiblingAndAnArchiveItsFirstVariant) {
    const auto part = JsonOf("symbol " + kNativeLibrary + "/symbols/pumps/centrifugal_pump.xml");
    EXPECT_EQ(part.at("displayName"), "Centrifugal pump");
    EXPECT_EQ(part.at("imageFile"), kNativeLibrary + "/symbols/pumps/centrifugal_pump.png");

    const ReusoTest::TempTree kept;  // the extracted preview, kept for the test to read
    // The archive has no picture lying beside it to point to. Its preview is extracted into the
    // kept folder, and "Pneumatic" in the path tells which variant it was taken from.
    const auto archive = JsonOf("--keep-files " + kept.Root() + " symbol " + kNativeLibrary +
                                "/symbols/instruments/control_valves.qaf");
    const std::string preview = archive.at("imageFile").get<std::string>();
    EXPECT_TRUE(std::filesystem::is_regular_file(preview)) << preview;
    EXPECT_THAT(preview, HasSubstr("Pneumatic"));
    // The archive holds more than one variant, which trips a condition in the code that reads it.
    // The report is expected here and must come exactly once.
    ASSERT_EQ(archive.at("conditionReports").size(), 1u);
    EXPECT_EQ(archive.at("conditionReports")[0].at("text"),
              "Always condition false: nameList.size() == 1");
}

TEST(Inspector, InsertingAPortSymbolActivatesThePortButtonUnlessThereIsNoWorkPart) {
    const std::string nozzle = kNativeLibrary + "/nozzles/flanged_nozzle.xml";
    const auto inserted = JsonOf("insert " + nozzle);
    EXPECT_EQ(inserted.at("activatedButton"), "SCHEMATIC_INVISIBLE_BUTTON_Select_PortItem");
    EXPECT_EQ(inserted.at("selectedItemSymbolId"), nozzle);

    // Without a work part nothing is placed: the button is null, the selected id is empty, and the
    // reason says why. A selection left behind would suggest that the insertion had begun.
    const auto without = JsonOf("insert --no-work-part " + nozzle);
    EXPECT_EQ(without.at("activatedButton"), nullptr);
    EXPECT_EQ(without.at("reason"), "no work part");
    EXPECT_EQ(without.at("selectedItemSymbolId"), "");
}

TEST(Inspector, EditHandsTheDesignerTheSymbolsFile) {
    const std::string valve = kNativeLibrary + "/symbols/valves/gate_valve.xml";
    // The quotes keep a shell from taking the bar as a pipe. The object's name after the bar must
    // be gone in the request, since the designer opens whole files.
    const auto edited = JsonOf("edit '" + valve + "|BODY'");
    ASSERT_EQ(edited.at("openedRequests").size(), 1u);
    EXPECT_EQ(edited.at("openedRequests")[0].at("file"), valve);
    EXPECT_EQ(edited.at("openedRequests")[0].at("applicationName"), "SCHEMATIC");
}

}  // namespace

namespace {

using nlohmann::ordered_json;
using testing::ElementsAre;
using testing::ElementsAreArray;

const std::string kManagedSpecifications =
    std::string(REUSO_EXAMPLES_DIR) + "/managed/app/library/specifications";
const std::string kNativeSpecifications = kNativeLibrary + "/specifications";

// The keys of a listing, in the listing's order.
std::vector<std::string> Keys(const ordered_json& listing) {
    // ordered_json keeps members in the order they were written, so the tests can check the order
    // of a listing too. The plain json type would sort the keys.
    std::vector<std::string> keys;
    for (const auto& entry : listing.items()) {
        keys.push_back(entry.key());
    }
    return keys;
}

TEST(Inspector, PipeSpecificationsAreIdentifiedByTheirFilesWithTheMarkedAndActiveOne) {
    struct Case {
        std::string profile;
        std::string folder;
        std::vector<std::string> names;
    };
    const Case cases[] = {{"", kNativeSpecifications, {"CS150", "SS316"}},
                          {kManaged, kManagedSpecifications, {"CS150", "CS300", "SS316"}}};
    for (const Case& c : cases) {
        const auto document = JsonOf(c.profile + " pipe-specs");
        // The listing starts with None, whose id is empty. It is active here because no
        // specification has been set, while CS150 is the marked one: being marked does not make a
        // specification active.
        ordered_json expected = ordered_json::array(
            {{{"id", ""}, {"name", "None"}, {"marked", false}, {"active", true}}});
        for (const std::string& name : c.names) {
            expected.push_back({{"id", c.folder + "/" + name + ".xml"},
                                {"name", name},
                                {"marked", name == "CS150"},
                                {"active", false}});
        }
        // Whole entries are compared, so an added or missing member fails the test as well as a
        // wrong value.
        EXPECT_EQ(document.at("pipeSpecifications"), expected) << c.folder;
        EXPECT_EQ(document.at("markedId"), c.folder + "/CS150.xml");
        EXPECT_EQ(document.at("activePipeSpecification"), "");
    }
    // Without a specifications folder no specification has a file: the marked one
    // is not listed, so none is reported marked.
    const auto unfiled =
        JsonOf("--profile " + kExamples + "/managed/profile_older_format.json" + " pipe-specs");
    EXPECT_EQ(
        unfiled.at("pipeSpecifications"),
        ordered_json::array({{{"id", ""}, {"name", "None"}, {"marked", false}, {"active", true}}}));
    // With no file for CS150 there is no id to name, and the marked id is null. An empty string
    // would be wrong, because that is the id of None.
    EXPECT_EQ(unfiled.at("markedId"), nullptr);
}

TEST(Inspector, SettingASpecificationAnnouncesItOnceWhereTheRoutingSideCanChange) {
    // Each command runs in a process of its own, so every run in this test starts from None again
    // and does not see the specification an earlier one has set.
    const auto managed = JsonOf(kManaged + " set-spec cs150");
    EXPECT_EQ(managed.at("specificationId"), kManagedSpecifications + "/CS150.xml")
        << "a listed name selects its id, letter case ignored";
    EXPECT_EQ(managed.at("before"), "None");
    EXPECT_EQ(managed.at("after"), "CS150");
    EXPECT_EQ(managed.at("changed"), true);
    EXPECT_EQ(managed.at("announcements"),
              ordered_json::array({{{"specification", "CS150"}, {"navigatorFiltered", true}}}))
        << "the routing side's filter filtered the navigator";
    EXPECT_EQ(managed.at("listenersTold"), true);

    // The routing side still hears of the change with --no-refresh, and the option decides just
    // whether the navigator is filtered afterwards.
    const auto quiet = JsonOf(kManaged + " set-spec --no-refresh CS150");
    EXPECT_EQ(quiet.at("announcements"),
              ordered_json::array({{{"specification", "CS150"}, {"navigatorFiltered", false}}}))
        << "announced without filtering the navigator";

    const auto current = JsonOf(kManaged + " set-spec --no-refresh None");
    EXPECT_EQ(current.at("specificationId"), "");
    EXPECT_EQ(current.at("refresh"), false);
    // Setting what is current already is no error: nothing changes and no listener is told.
    EXPECT_EQ(current.at("changed"), false);
    EXPECT_EQ(current.at("listenersTold"), false) << "None is current already";

    // Uses RunInspector because three things matter at once: status 1, a JSON document that is
    // still complete, and the same refusal as a line on standard error.
    const Outcome refused = RunInspector("--json set-spec " + kNativeSpecifications + "/CS150.xml");
    EXPECT_EQ(refused.status, 1) << "a change this mode cannot make";
    const auto native = ordered_json::parse(refused.out);
    EXPECT_EQ(native.at("changed"), false) << "native mode changes no specification";
    EXPECT_EQ(native.at("after"), "None");
    EXPECT_EQ(native.at("announcements"), ordered_json::array());
    EXPECT_EQ(native.at("refusal"), "pipe specifications change only with a managed server");
    EXPECT_EQ(refused.err,
              "reuso-inspect: set-spec: pipe specifications change only with a managed server\n");
}

TEST(Inspector, PipeStocksOfTheInitialDisciplineCountUnmarkedStocksAsPipingExactly) {
    const std::vector<std::string> piping = {
        "", "PID_PIPE_STOCK::ICO-0100", "PID_PIPE_STOCK::ICO-0101", "PID_PIPE_STOCK::ICO-0102"};
    // The first form gives no discipline and must act like the second, since Piping is the initial
    // one.
    for (const std::string arguments : {"pipe-stocks", "pipe-stocks --discipline Piping"}) {
        const auto document = JsonOf(kManaged + " " + arguments);
        EXPECT_EQ(document.at("specificationId"), "") << "the active one: none";
        EXPECT_EQ(document.at("discipline"), "Piping");
        const auto& stocks = document.at("pipeStocks");
        EXPECT_THAT(Keys(stocks), ElementsAreArray(piping))
            << arguments << ": not the stock marked \"piping\", nor the instrumentation one";
        EXPECT_EQ(stocks.at(""), "None");
        EXPECT_EQ(stocks.at("PID_PIPE_STOCK::ICO-0100"), "Pipe 2 in, carbon steel")
            << "named by the pipe-stock name attribute";
        // Listing the stocks of the active specification needs no switch, so nothing is announced.
        // Compare the visit to another specification in the next test.
        EXPECT_EQ(document.at("announcements"), ordered_json::array());
    }
    // The unmarked stocks do not appear here. They count as Piping and not as part of whichever
    // discipline is asked for.
    const auto instrumentation = JsonOf(kManaged + " pipe-stocks --discipline Instrumentation");
    EXPECT_THAT(Keys(instrumentation.at("pipeStocks")),
                ElementsAre("", "PID_PIPE_STOCK::ICO-0110"));
}

TEST(Inspector, PipeStocksOfAnotherSpecificationVisitItAndComeBack) {
    const std::string id = kManagedSpecifications + "/CS150.xml";
    // To list another specification's stocks, the inspector makes it current and then goes back to
    // None. The routing side hears of both steps, but neither may filter the navigator the user is
    // looking at.
    const ordered_json visit = ordered_json::array({
        {{"specification", "CS150"}, {"navigatorFiltered", false}},
        {{"specification", "None"}, {"navigatorFiltered", false}},
    });
    // The name and the full id must lead to the same result. Both are written as std::string
    // because the elements of the braced list need one common type.
    for (const std::string& specification : {std::string("CS150"), id}) {
        const auto document = JsonOf(kManaged + " pipe-stocks --spec " + specification);
        EXPECT_EQ(document.at("specificationId"), id) << specification;
        EXPECT_THAT(Keys(document.at("pipeStocks")),
                    ElementsAre("", "PID_PIPE_STOCK::ICO-0100", "PID_PIPE_STOCK::ICO-0101"))
            << "only the stocks of the specification's tree";
        EXPECT_EQ(document.at("announcements"), visit) << specification;
    }
    // Lower-case "piping" gives ICO-0103, a stock the list for "Piping" in the test above does not
    // contain. The spelling given selects the stocks, so it must not be evened out on the way.
    const auto stainless = JsonOf(kManaged + " pipe-stocks --spec SS316 --discipline piping");
    EXPECT_THAT(Keys(stainless.at("pipeStocks")), ElementsAre("", "PID_PIPE_STOCK::ICO-0103"));
}

TEST(Inspector, ConnectionLineTypesOfADisciplineOrTheAssignedOnes) {
    const auto piping = JsonOf("connection-line-types --discipline piping");
    const std::string directory = kNativeLibrary + "/linetypes/piping/";
    // The order ignores letter case: UnassignedLineType comes between process_line and
    // utility_line, where sorting by character codes would put the capital U first.
    EXPECT_THAT(Keys(piping.at("connectionLineTypes")),
                ElementsAre(directory + "process_line.xml", directory + "UnassignedLineType.xml",
                            directory + "utility_line.xml"))
        << "the Piping discipline's directory only";
    EXPECT_EQ(JsonOf("connection-line-types").at("connectionLineTypes").size(), 5u)
        << "every discipline's directory";

    // The managed disciplines name no line-type directory.
    const auto assigned = JsonOf(kManaged + " connection-line-types --discipline Instrumentation");
    const auto lineTypes = JsonOf(kManaged + " line-types").at("lineTypes");
    EXPECT_EQ(assigned.at("connectionLineTypes"), lineTypes);
    EXPECT_THAT(Keys(lineTypes),
                ElementsAre("@DB/LT-PROCESS/A", "@DB/LT-SIGNAL/A", "@DB/LT-UTILITY/A"));
    // The plain listing has three line types and leaves out the unassigned one. With --all it is
    // listed too, as the fourth.
    const auto all = JsonOf(kManaged + " line-types --all").at("lineTypes");
    EXPECT_EQ(all.at("@DB/LT-UNASSIGNED/A"), "UnassignedLineType");
    EXPECT_EQ(JsonOf(kManaged + " unassigned-line-type").at("unassignedLineType"),
              "UnassignedLineType");
}

TEST(Inspector, LineTypeImagesAreExportedForTheLineTypesThatHaveOne) {
    const ReusoTest::TempTree kept;
    const auto images = JsonOf(kManaged + " --keep-files " + kept.Root() + " line-type-images")
                            .at("lineTypeImages");
    // The three assigned line types and the unassigned one. A line type without an image keeps its
    // key with an empty text, so it can be told from one that was not found.
    EXPECT_EQ(images.size(), 4u) << "every line type, the unassigned one too";
    EXPECT_EQ(images.at("@DB/LT-UNASSIGNED/A"), "") << "its item has no image";
    const std::string process = images.at("@DB/LT-PROCESS/A").get<std::string>();
    EXPECT_TRUE(std::filesystem::is_regular_file(process)) << process;
    EXPECT_THAT(process, testing::EndsWith(".png"));
}

TEST(Inspector, FindLineTypeExitsOneWithoutAMatchLikeGrep) {
    struct Case {
        std::string arguments;
        int status;
        std::string lineType;
    };
    // The search text may be any part of the name or id: "utility" finds utility_line.xml and
    // "LT-UTIL" finds @DB/LT-UTILITY/A. With a capital U the first search finds nothing.
    const Case cases[] = {
        {"find-line-type utility", 0, kNativeLibrary + "/linetypes/piping/utility_line.xml"},
        {"find-line-type signal", 0,
         kNativeLibrary + "/linetypes/instrumentation/electric_signal.xml"},
        {"find-line-type Utility", 1, ""},  // letter case counts
        {"find-line-type no-such-line", 1, ""},
        {kManaged + " find-line-type LT-UTIL", 0, "@DB/LT-UTILITY/A"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunInspector("--json " + c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << outcome.err;
        // The document is printed whether or not there is a match. Without one the line type is an
        // empty text, so the output can be parsed at status 1 as well.
        EXPECT_EQ(ordered_json::parse(outcome.out).at("lineType"), c.lineType) << c.arguments;
    }
}

TEST(Inspector, NativePortsListTheObjectsOfEquipmentFilesByName) {
    const auto ports = JsonOf("ports").at("portEquipments");
    const std::string vessel = kNativeLibrary + "/nozzles/vessel_nozzles.xml";
    for (const char* object : {"INLET", "OUTLET", "VENT", "DRAIN"}) {
        EXPECT_EQ(ports.at(vessel + "|" + object), object);
    }
    EXPECT_FALSE(ports.contains(vessel)) << "the equipment file itself is not a port";
    EXPECT_TRUE(ports.contains(kNativeLibrary + "/nozzles/weld_neck_nozzle.xml"))
        << "a port file without objects stands for itself";
    // The four objects of the vessel file and three further entries, weld_neck_nozzle.xml among
    // them, make 7. Listing the vessel file itself would make it 8.
    EXPECT_EQ(ports.size(), 7u);

    // This list keeps the main object twice, at the front and in its place, while the listing of
    // ports above is keyed by id and can hold each object once.
    const auto ids = JsonOf("equipment-ids " + vessel).at("symbolIds");
    EXPECT_EQ(ids.front(), vessel + "|INLET") << "the main object first";
    EXPECT_EQ(ids.size(), 5u) << "and again in its place";
}

TEST(Inspector, ManagedListingsOfClassesAndOfTheActiveSpecification) {
    struct Case {
        std::string command;
        std::string key;
        std::vector<std::string> ids;
    };
    // The over stocks start with an empty key, the choice of none, which the instruments and ports
    // do not offer. The last row is a class without symbols: its listing is empty, and the command
    // still succeeds.
    const Case cases[] = {
        {"over-stocks", "overStocks", {"", "PID_OVER_STOCK::ICO-0300", "PID_OVER_STOCK::ICO-0301"}},
        {"instruments",
         "instrumentations",
         {"PID_INSTRUMENTATION::ICO-0400", "PID_INSTRUMENTATION::ICO-0401",
          "PID_INSTRUMENTATION::ICO-INSTRUMENT-GENERIC"}},
        {"ports",
         "portEquipments",
         {"PID_NOZZLES::ICO-0200", "PID_NOZZLES::ICO-0201", "PID_NOZZLES::ICO-NOZZLE-GENERIC",
          "PID_NOZZLES::ICO-NOZZLE-INSTRUMENT"}},
        {"class-ports PID_NOZZLES",
         "ports",
         {"PID_NOZZLES::ICO-0200", "PID_NOZZLES::ICO-0201", "PID_NOZZLES::ICO-NOZZLE-GENERIC",
          "PID_NOZZLES::ICO-NOZZLE-INSTRUMENT"}},
        {"class-symbols PID_Actuator_Pneumatic", "symbols", {}},
    };
    for (const Case& c : cases) {
        const auto document = JsonOf(kManaged + " " + c.command);
        EXPECT_THAT(Keys(document.at(c.key)), ElementsAreArray(c.ids)) << c.command;
    }
    const auto valves = JsonOf(kManaged + " class-symbols PID_VALVES").at("symbols");
    EXPECT_EQ(valves.at("PID_VALVES::ICO-0002"), "Globe valve");
    // The number guards against symbols of other classes getting in, which looking up a single
    // valve would not show.
    EXPECT_EQ(valves.size(), 6u);
}

TEST(Inspector, RelationshipsAndParentsComeFromTheServer) {
    struct Case {
        std::string arguments;
        ordered_json relationships;
    };
    // Braces around one string make a list with one element, not a text, so the row for
    // PID_NOZZLES expects an array like the others. A node the specification lacks gives an empty
    // list rather than an error, and so does native mode.
    const Case cases[] = {
        {kManaged + " relationships --spec CS150 --node PID_PIPE_STOCK",
         {"ROUTING_PART_LIBRARY_ROOT_ID", "PID_PIPE_STOCK"}},
        {kManaged + " relationships --spec SS316 --node PID_NOZZLES", {"PID_NOZZLES"}},
        {kManaged + " relationships --spec SS316 --node PID_VALVES", ordered_json::array()},
        {"relationships --spec CS150 --node PIPE_STOCK", ordered_json::array()},  // native
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonOf(c.arguments).at("relationships"), c.relationships) << c.arguments;
    }
    // The order is part of the answer: from the class's own parent up to the root.
    EXPECT_EQ(JsonOf(kManaged + " parents PID_Actuator_Pneumatic").at("parentClassIds"),
              ordered_json::array({"PID_INSTRUMENTATION", "PID_ROOT"}))
        << "nearest first";
    EXPECT_EQ(JsonOf("parents PID_Actuator_Pneumatic").at("parentClassIds"), ordered_json::array())
        << "native mode has no classification";
}

TEST(Inspector, IsTeeMatchesTheGenericTeesAndEqualTeeCaseSensitively) {
    struct Case {
        std::string arguments;
        bool isTee;
    };
    // Equal_Tee.xml is a tee by its name, and the next row differs from it just in the case of two
    // letters and is none. The managed rows show that the generic tee for an instrument on a pipe
    // counts as well.
    const Case cases[] = {
        {"is-tee " + kNativeLibrary + "/tees/generic_tee.xml", true},
        {"is-tee " + kNativeLibrary + "/tees/Equal_Tee.xml", true},
        {"is-tee " + kNativeLibrary + "/tees/equal_tee.xml", false},
        {"is-tee " + kNativeLibrary + "/symbols/valves/gate_valve.xml", false},
        {kManaged + " is-tee PID_TEES::ICO-TEE-INSTRUMENT-PIPING", true},
        {kManaged + " is-tee PID_VALVES::ICO-0001", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonOf(c.arguments).at("isTee"), c.isTee) << c.arguments;
    }
}

TEST(Inspector, ListingTextShowsIdsAsTheyAreAndTheEmptyKeyReadably) {
    const Outcome outcome = RunInspector(kManaged + " over-stocks");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The names line up after the longest id. "PID_OVER_STOCK::ICO-0300" has 24 characters and two
    // spaces follow it, so "(none)" with its 6 characters needs 20.
    EXPECT_THAT(outcome.out, HasSubstr("Over stocks:\n  (none)                    None\n"));
    EXPECT_THAT(outcome.out,
                HasSubstr("  PID_OVER_STOCK::ICO-0300  Insulation, 50 mm mineral wool\n"));
}

TEST(Inspector, CommandsMissingTheirArgumentsAreStatusTwo) {
    // The relationships command needs both a specification and a node, so it is tried with each of
    // them missing in turn.
    for (const char* arguments : {"set-spec", "find-line-type", "relationships --spec CS150",
                                  "relationships --node PID_ROOT", "parents", "is-tee"}) {
        const Outcome outcome = RunInspector(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments;
        // Nothing may reach standard output, or a script that reads it could take a usage message
        // for a result.
        EXPECT_EQ(outcome.out, "") << arguments;
    }
}

}  // namespace

// The inspector's command line as people use other tools: --version, named errors, global
// options anywhere, several symbol ids with a clear answer for one that names nothing, and
// no temporary files left behind unless asked to keep them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ScratchFolder.h"
#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::kManaged;
using ReusoInspectTest::kNativeLibrary;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;

TEST(CommandLine, VersionAndUnknownCommandsAnswerAsOtherToolsDo) {
    const Outcome version = RunInspector("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, testing::MatchesRegex("reuso-inspect [0-9]+\\.[0-9]+\\.[0-9]+\n"));

    const Outcome unknown = RunInspector("--json frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.err, HasSubstr("unknown command \"frobnicate\""));
    EXPECT_THAT(unknown.err, HasSubstr("--help"));
}

TEST(CommandLine, GlobalOptionsGoBeforeOrAfterTheCommandAndEachHelpListsThem) {
    const std::string named = kExamples + "/managed/profile.json";
    for (const std::string& arguments :
         {"--json --profile " + named + " identity", "identity --json --profile " + named,
          "--json identity --profile " + named}) {
        const Outcome outcome = RunInspector(arguments);
        ASSERT_EQ(outcome.status, 0) << arguments << outcome.err;
        EXPECT_EQ(ordered_json::parse(outcome.out).at("appName"), "SCHEMATIC") << arguments;
    }
    const Outcome help = RunInspector("symbol --help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--profile", "--json", "--keep-files", "--plugin"}) {
        EXPECT_THAT(help.out, HasSubstr(option));
    }
    for (const char* form : {"gate_valve.xml", "|INLET", "PID_VALVES::ICO-0001", "@DB/VLV-001/A"}) {
        EXPECT_THAT(help.out, HasSubstr(form)) << "the id forms, each with an example";
    }
}

TEST(CommandLine, AnIdThatNamesNothingIsShownSaidAndExitsOne) {
    struct Case {
        std::string arguments;
        std::string unknownId;
        std::string why;
    };
    const std::string gate = kNativeLibrary + "/symbols/valves/gate_valve.xml";
    const Case cases[] = {
        {"symbol /no/such.xml", "/no/such.xml", "no such file /no/such.xml"},
        {"edit '" + kNativeLibrary + "/nozzles/none.xml|INLET'",
         kNativeLibrary + "/nozzles/none.xml|INLET",
         "no such file " + kNativeLibrary + "/nozzles/none.xml"},
        {"select " + gate + " /no/such.xml", "/no/such.xml", "no such file"},
        {kManaged + " insert PID_VALVES::ICO-0001 PID_VALVES::ICO-NONE", "PID_VALVES::ICO-NONE",
         "the server has no object ICO-NONE in class PID_VALVES"},
        {kManaged + " symbol @DB/VLV-NONE/A", "@DB/VLV-NONE/A",
         "the server has no item revision VLV-NONE/A"},
    };
    for (const Case& c : cases) {
        const Outcome text = RunInspector(c.arguments);
        EXPECT_EQ(text.status, 1) << c.arguments;
        EXPECT_THAT(text.err, HasSubstr(c.unknownId + " names nothing in the library: " + c.why));
        EXPECT_NE(text.out, "") << "what the application answered is still shown";

        const Outcome json = RunInspector("--json " + c.arguments);
        EXPECT_EQ(json.status, 1) << c.arguments;
        EXPECT_EQ(ordered_json::parse(json.out).at("unknownIds"),
                  ordered_json::array({c.unknownId}));
    }
    const Outcome known = RunInspector("--json symbol " + gate + " '" + kNativeLibrary +
                                       "/nozzles/vessel_nozzles.xml|INLET'");
    EXPECT_EQ(known.status, 0) << known.err;
    const ordered_json results = ordered_json::parse(known.out).at("results");
    ASSERT_EQ(results.size(), 2u) << "one report per id, in order";
    EXPECT_EQ(results[0].at("symbolId"), gate);
}

TEST(CommandLine, ARelativeNativePathIsTakenFromWhereTheCommandIsGiven) {
    const Outcome outcome =
        RunInspector("--json symbol symbols/valves/gate_valve.xml", "cd " + kNativeLibrary + " &&");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ordered_json::parse(outcome.out).at("symbolId"),
              kNativeLibrary + "/symbols/valves/gate_valve.xml");
}

TEST(CommandLine, NoTemporaryFolderIsLeftUnlessTheFilesAreKept) {
    const ReusoTest::TempTree tree;
    const std::string tmp = tree.Folder("tmp");
    const std::string prefix = "TMPDIR=" + tmp;
    const std::string archive = kNativeLibrary + "/symbols/instruments/control_valves.qaf";
    const std::string commands[] = {kManaged + " --json symbol PID_VALVES::ICO-0002",
                                    kManaged + " line-type-images",
                                    "symbol " + archive,
                                    kManaged + " check",
                                    "tree",
                                    "--profile /no/such/profile.json identity"};
    for (const std::string& arguments : commands) {
        RunInspector(arguments, prefix);
        EXPECT_TRUE(fs::is_empty(tmp)) << arguments;
    }
    const std::string kept = tree.Path("kept");
    const Outcome outcome = RunInspector(
        kManaged + " --json --keep-files " + kept + " symbol PID_VALVES::ICO-0002", prefix);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string image = ordered_json::parse(outcome.out).at("imageFile").get<std::string>();
    EXPECT_EQ(image.rfind(kept + "/", 0), 0u) << image;
    EXPECT_TRUE(fs::is_regular_file(image)) << image;
    EXPECT_TRUE(fs::is_empty(tmp));
}

// The scratch folder goes with the folders in it, and what a link in it names stays.
TEST(CommandLine, TheScratchFolderIsRemovedWithoutFollowingALink) {
    const ReusoTest::TempTree tree;
    const std::string outside = tree.Write("outside/kept.txt", "kept");
    std::string path;
    {
        const ReusoInspect::ScratchFolder scratch(std::nullopt, tree.Folder("base"));
        path = scratch.Path();
        fs::create_directories(path + "/reuso-1/inner");
        std::ofstream(path + "/reuso-1/inner/export.xml") << "<a/>";
        fs::create_directory_symlink(tree.Path("outside"), path + "/reuso-1/folder-link");
        fs::create_symlink(outside, path + "/reuso-1/inner/file-link");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_TRUE(fs::is_regular_file(outside));
}

TEST(CommandLine, ErrorsNameTheRealThingAndTheReason) {
    const ReusoTest::TempTree tree;
    const std::string folder = tree.Folder("a-folder.json");
    const Outcome directory = RunInspector("--profile " + folder + " identity");
    EXPECT_EQ(directory.status, 2);
    EXPECT_THAT(directory.err, HasSubstr("profile " + folder + ": cannot be read: it is a folder"));

    const Outcome missing = RunInspector("--profile " + tree.Path("none.json") + " identity");
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("none.json: cannot be read: No such file or directory"));

    const Outcome unset = RunInspector("--profile " + std::string(REUSO_FIXTURES_DIR) +
                                       "/profiles/named_app.json identity");
    EXPECT_THAT(unset.err,
                HasSubstr("preference Schematic_Library_ConfigurationFile_WIN is not set"));
}

}  // namespace

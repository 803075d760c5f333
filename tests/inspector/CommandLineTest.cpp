// The inspector's command line as people use other tools: --version, named errors, global
// options anywhere, several symbol ids with a clear answer for one that names nothing, and
// no temporary files left behind unless asked to keep them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
using ReusoInspectTest::Quoted;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;
using testing::Not;

// An unusable command line exits with 2, which keeps it apart from the 1 that other tests here
// expect when a command ran and found something wrong.
TEST(CommandLine, VersionAndUnknownCommandsAnswerAsOtherToolsDo) {
    const Outcome version = RunInspector("--version");
    EXPECT_EQ(version.status, 0);
    // MatchesRegex has to match the whole output, so one line with three numeric parts passes,
    // while a banner, a suffix or a second line fails.
    EXPECT_THAT(version.out, testing::MatchesRegex("reuso-inspect [0-9]+\\.[0-9]+\\.[0-9]+\n"));

    const Outcome unknown = RunInspector("--json frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.err, HasSubstr("unknown command \"frobnicate\""));
    EXPECT_THAT(unknown.err, HasSubstr("--help"));
}

// The same command runs with its options before it, after it and on both sides. A parsable answer
// shows that --json was taken, and the application's name that --profile was.
TEST(CommandLine, GlobalOptionsGoBeforeOrAfterTheCommandAndEachHelpListsThem) {
    const std::string named = kExamples + "/managed/profile.json";
    // Each element is a std::string because named is joined into it. A bare literal in the list
    // would give the elements different types, and the loop would no longer compile.
    for (const std::string& arguments :
         {"--json --profile " + named + " identity", "identity --json --profile " + named,
          "--json identity --profile " + named}) {
        const Outcome outcome = RunInspector(arguments);
        // The status is asserted before the output is parsed, so a failed run ends the test with
        // its error text instead of a parse exception.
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

// Each case runs twice, as text and as JSON, since both forms have to exit with 1 and name the id.
// Cases with a good id beside the bad one show that one known id does not turn the status into 0.
TEST(CommandLine, AnIdThatNamesNothingIsShownSaidAndExitsOne) {
    struct Case {
        std::string arguments;
        std::string unknownId;
        std::string why;
    };
    const std::string gate = kNativeLibrary + "/symbols/valves/gate_valve.xml";
    // An id with a | in it is wrapped in single quotes, otherwise the shell would read the bar as
    // a pipe. Where why is only the start of the reason, as in the select case, the substring
    // match still accepts it.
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
        // For the first case this looks for "/no/such.xml names nothing in the library: no such
        // file /no/such.xml", so the id and the reason must stand in one message.
        EXPECT_THAT(text.err, HasSubstr(c.unknownId + " names nothing in the library: " + c.why));
        EXPECT_NE(text.out, "") << "what the application answered is still shown";

        const Outcome json = RunInspector("--json " + c.arguments);
        EXPECT_EQ(json.status, 1) << c.arguments;
        // The comparison is with a whole array of one element, so listing the known id of the
        // select or insert case as well would fail here.
        EXPECT_EQ(ordered_json::parse(json.out).at("unknownIds"),
                  ordered_json::array({c.unknownId}));
    }
    const Outcome known = RunInspector("--json symbol " + gate + " '" + kNativeLibrary +
                                       "/nozzles/vessel_nozzles.xml|INLET'");
    EXPECT_EQ(known.status, 0) << known.err;
    // Several ids put their reports under "results", whereas a single id has its report at the top
    // level, as the relative path test reads it. The array is held by value because the parsed
    // document is a temporary that ends with this statement.
    const ordered_json results = ordered_json::parse(known.out).at("results");
    ASSERT_EQ(results.size(), 2u) << "one report per id, in order";
    EXPECT_EQ(results[0].at("symbolId"), gate);
}

// The second argument of RunInspector goes in front of the command in the shell, so the cd applies
// to the inspector itself. The answer must carry the absolute path although a relative one was
// given.
TEST(CommandLine, ARelativeNativePathIsTakenFromWhereTheCommandIsGiven) {
    const Outcome outcome =
        RunInspector("--json symbol symbols/valves/gate_valve.xml", "cd " + kNativeLibrary + " &&");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ordered_json::parse(outcome.out).at("symbolId"),
              kNativeLibrary + "/symbols/valves/gate_valve.xml");
}

// TMPDIR points at an empty folder of the test's own, so whatever a command leaves behind shows up
// there and files of other programs cannot disturb the check.
TEST(CommandLine, NoTemporaryFolderIsLeftUnlessTheFilesAreKept) {
    const ReusoTest::TempTree tree;
    const std::string tmp = tree.Folder("tmp");
    const std::string prefix = "TMPDIR=" + tmp;
    const std::string archive = kNativeLibrary + "/symbols/instruments/control_valves.qaf";
    // The last command names a profile that does not exist, so cleaning up is also checked on a
    // run that ends in an error.
    const std::string commands[] = {kManaged + " --json symbol PID_VALVES::ICO-0002",
                                    kManaged + " line-type-images",
                                    "symbol " + archive,
                                    kManaged + " check",
                                    "tree",
                                    "--profile /no/such/profile.json identity"};
    for (const std::string& arguments : commands) {
        // The outcome is ignored on purpose: the list mixes commands that work with one that
        // cannot, and only what stays in the folder counts.
        RunInspector(arguments, prefix);
        EXPECT_TRUE(fs::is_empty(tmp)) << arguments;
    }
    const std::string kept = tree.Path("kept");
    const Outcome outcome = RunInspector(
        kManaged + " --json --keep-files " + kept + " symbol PID_VALVES::ICO-0002", prefix);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string image = ordered_json::parse(outcome.out).at("imageFile").get<std::string>();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. The added slash keeps a sibling such as kept-2 from passing as the kept folder.
    EXPECT_EQ(image.rfind(kept + "/", 0), 0u) << image;
    EXPECT_TRUE(fs::is_regular_file(image)) << image;
    // Even with files kept, nothing may stay under TMPDIR; they belong in the folder that was
    // asked for.
    EXPECT_TRUE(fs::is_empty(tmp));
}

// The scratch folder goes with the folders in it, and what a link in it names stays. A folder
// of more entries than one reading of a folder returns, and more than are removed as they are
// read (the previews of a large library), goes whole.
TEST(CommandLine, TheScratchFolderIsRemovedWithoutFollowingALink) {
    const ReusoTest::TempTree tree;
    const std::string outside = tree.Write("outside/kept.txt", "kept");
    // The scratch folder sets TMPDIR to itself; the tests after this one need it back.
    const char* given = std::getenv("TMPDIR");
    // The value is copied because the pointer from getenv may no longer hold once the variable is
    // changed. The optional keeps a variable that was not set apart from one set to an empty text.
    const std::optional<std::string> temporary =
        given ? std::optional<std::string>(given) : std::nullopt;
    // Declared outside the block, so the path can still be checked after the scratch folder object
    // is gone. The object's destructor does the removal at the closing brace.
    std::string path;
    {
        const ReusoInspect::ScratchFolder scratch(std::nullopt, tree.Folder("base"));
        path = scratch.Path();
        fs::create_directories(path + "/reuso-1/inner");
        std::ofstream(path + "/reuso-1/inner/export.xml") << "<a/>";
        // One link names a folder and the next a file, both outside the scratch folder. Following
        // either while removing would take kept.txt with it, which the last check would notice.
        fs::create_directory_symlink(tree.Path("outside"), path + "/reuso-1/folder-link");
        fs::create_symlink(outside, path + "/reuso-1/inner/file-link");
        for (int preview = 0; preview < 10100; ++preview) {
            // Each stream is a temporary that creates an empty file and closes it at once, so
            // 10100 files never need more than one open handle here.
            std::ofstream(path + "/reuso-1/valves~variant-" + std::to_string(preview) + ".png");
        }
    }
    // The final 1 lets setenv replace the value the scratch folder put there. A variable that was
    // not set before is removed again, not left empty.
    temporary ? ::setenv("TMPDIR", temporary->c_str(), 1) : ::unsetenv("TMPDIR");
    // symlink_status looks at the path itself without following it, so even a dangling link left
    // in its place would count as still existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_TRUE(fs::is_regular_file(outside));
}

TEST(CommandLine, ErrorsNameTheRealThingAndTheReason) {
    const ReusoTest::TempTree tree;
    // The folder has a name ending in .json, so the message has to come from what is found on disk
    // and not from the look of the name.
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

namespace {

// Each pair holds the arguments and how the error must begin. Only the start is compared, so
// further suggestions or the hint to the help may follow it.
TEST(CommandLine, WhatCannotBeReadIsNamedWithTheNearestThatExist) {
    const std::pair<std::string, std::string> cases[] = {
        {"--jsn identity", "reuso-inspect: unknown option \"--jsn\"; did you mean --json"},
        {"identity --jsn",
         "reuso-inspect: identity: unknown option \"--jsn\"; did you mean --json"},
        {"attributes --disciplin X",
         "reuso-inspect: attributes: unknown option \"--disciplin\"; did you mean --discipline"},
        {"--profile a.json --profile b.json identity", "reuso-inspect: --profile given twice"},
        {"idenity", "reuso-inspect: unknown command \"idenity\"; did you mean identity"},
        {"check --format sarf",
         "reuso-inspect: check: --format sarf: not one of text, json, "
         "sarif or junit; did you mean sarif"},
        {"help tre", "reuso-inspect: help: unknown command \"tre\"; did you mean tree"},
        {"completion ksh", "reuso-inspect: completion: SHELL ksh: not one of bash, zsh or fish"},
        {"symbol", "reuso-inspect: symbol: ID is required"},
        // Another command's name after the command is a word too many, not a second command.
        {"identity tree", "reuso-inspect: identity: The following argument was not expected: tree"},
        {"tree --authoring-type x", "reuso-inspect: tree: --authoring-type: x is no whole number"},
        {"tree --html - --json",
         "reuso-inspect: tree: --html - writes the page to standard output"},
        {"--json idenity", "reuso-inspect: unknown command \"idenity\"; did you mean identity"},
        {"check --format json --strct", "reuso-inspect: check: unknown option \"--strct\""},
        {"check --format sarif --json",
         "reuso-inspect: check: --json and --format sarif both choose the report"},
    };
    for (const auto& [arguments, said] : cases) {
        const Outcome outcome = RunInspector(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_THAT(outcome.err, testing::StartsWith(said)) << arguments;
        EXPECT_THAT(outcome.err, HasSubstr("Run 'reuso-inspect ")) << "a hint to the help";
        // Cases that did not ask for JSON must leave standard output empty. "--jsn" does not
        // contain "--json" and so belongs here, while "check --format sarif --json" goes on to the
        // JSON check although its options conflict.
        if (arguments.find("--json") == std::string::npos &&
            arguments.find("--format json") == std::string::npos) {
            EXPECT_EQ(outcome.out, "") << arguments;
            continue;
        }
        // A script that asked for JSON reads why in a document of its own.
        const auto document = ordered_json::parse(outcome.out, nullptr, false);
        // Parsing was told not to throw, so output that is no JSON gives a discarded value. That
        // is no object, and the test stops here showing what was printed instead.
        ASSERT_TRUE(document.is_object()) << arguments << ": " << outcome.out;
        // The message in the document lacks the program's name, which is put in front so that one
        // table serves both forms. For "--json idenity" the message itself must begin with:
        // unknown command "idenity".
        EXPECT_THAT("reuso-inspect: " + document["error"].value("message", ""),
                    testing::StartsWith(said))
            << arguments;
    }
}

// --version wins over the command it stands with: "tree --spec X --version" prints the version
// line and nothing of the tree.
TEST(CommandLine, VersionAndHelpAnswerAnywhere) {
    for (const char* arguments : {"--version", "identity --version", "tree --spec X --version"}) {
        const Outcome outcome = RunInspector(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments;
        EXPECT_THAT(outcome.out, testing::MatchesRegex("reuso-inspect [0-9.]+\n")) << arguments;
    }
    const Outcome help = RunInspector("help tree");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: reuso-inspect tree"));
    EXPECT_THAT(help.out, HasSubstr("--authoring-type"));
    // Both ways of asking must give the same text to the byte, so a change to one form of help has
    // to reach the other.
    EXPECT_EQ(help.out, RunInspector("tree --help").out);
    const Outcome all = RunInspector("help");
    EXPECT_EQ(all.status, 0);
    EXPECT_THAT(all.out, HasSubstr("Commands:"));
    EXPECT_THAT(all.out, HasSubstr("completion"));
    EXPECT_THAT(all.out, Not(HasSubstr("manual-page"))) << "the build's own command is not listed";
}

TEST(CommandLine, ADashIsStandardInputForTheProfileAndStandardOutputForThePage) {
    const std::string managed = kExamples + "/managed";
    // Relative paths in a profile from standard input are taken from where the command is given.
    const Outcome json =
        ReusoInspectTest::RunCommand("cd " + managed + " && " + Quoted(REUSO_INSPECT_PATH) +
                                     " --json --profile - identity < " + managed + "/profile.json");
    ASSERT_EQ(json.status, 0) << json.err;
    const ordered_json document = ordered_json::parse(json.out);
    // A profile that was piped in has no path, so "<stdin>" takes the place of the file name here
    // and in the diagnostics of check below.
    EXPECT_EQ(document.at("profile"), "<stdin>");
    EXPECT_EQ(document.at("library"), managed + "/server.json");

    const ReusoTest::TempTree tree;
    const std::string broken =
        tree.Write("p.json", "{\"mode\": \"native\",\n \"mode\": \"managed\"}");
    const Outcome check =
        RunInspector("--profile - check < " + Quoted(broken), "cd " + Quoted(tree.Root()) + " &&");
    // For check a bad profile is a finding, reported with its place and code, and the status is 1.
    // The identity command exits with 2 when its profile cannot be read.
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.out, HasSubstr("with the profile from standard input\n"));
    EXPECT_THAT(check.out, HasSubstr("<stdin>:2: error: the host cannot use the profile: mode: "
                                     "given twice [bad-profile]"));

    const Outcome page = RunInspector("tree --html -");
    EXPECT_EQ(page.status, 0) << page.err;
    EXPECT_THAT(page.out, testing::StartsWith("<!DOCTYPE html>"));
    EXPECT_THAT(page.out, Not(HasSubstr("Inspecting"))) << "standard output is the page's alone";
    EXPECT_THAT(page.out, HasSubstr("Vertical vessel nozzles"));
}

// script(1) gives the command a terminal.
TEST(CommandLine, ColourOnATerminalOnlyAndNotWithNoColor) {
    if (std::system("command -v script > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "script(1) is not installed";
    }
    // The command is quoted twice because two shells read it: the outer quotes make it one
    // argument of script -c, and the inner ones protect the path when script passes the text to a
    // shell of its own.
    const std::string command = Quoted(Quoted(REUSO_INSPECT_PATH) + " check");
    const Outcome terminal = ReusoInspectTest::RunCommand("script -qec " + command + " /dev/null");
    // The escape sequences are bold magenta and reset, and they enclose the word "warning" alone,
    // so the colon and the message stay plain.
    EXPECT_THAT(terminal.out, HasSubstr("\x1b[1;35mwarning\x1b[0m: the application reported"));
    // The variable is set for script, and the inspector inherits it. The terminal is still there,
    // so only NO_COLOR can account for the missing colour.
    const Outcome noColour =
        ReusoInspectTest::RunCommand("NO_COLOR=1 script -qec " + command + " /dev/null");
    EXPECT_THAT(noColour.out, HasSubstr(": warning: the application reported"));
    EXPECT_THAT(noColour.out, Not(HasSubstr("\x1b[1;")));
    const Outcome piped = RunInspector("check");
    EXPECT_THAT(piped.out, Not(HasSubstr("\x1b"))) << "no terminal, no colour";
}

// The bash script, loaded in bash, completes as bash's programmable completion asks it to.
TEST(CommandLine, TheBashCompletionScriptCompletesCommandsOptionsAndValues) {
    const ReusoTest::TempTree tree;
    const std::string script = tree.Path("reuso-inspect.bash");
    ASSERT_EQ(RunInspector("completion bash > " + Quoted(script)).status, 0);
    // This file gives the path case something to find: the driver runs in the tree's root, where
    // library/ga can only become library/gate_valve.xml.
    tree.Write("library/gate_valve.xml", "<Symbol/>");
    // Each first text is pasted into a bash array, so a closing '' stands for an empty word at the
    // cursor, as after typing a space. The offers are compared in order, joined by spaces.
    const std::pair<std::string, std::string> cases[] = {
        {"reuso-inspect tr", "tree"},
        {"reuso-inspect --profile p.json sym", "symbol"},
        {"reuso-inspect tree --",
         "--authoring-type --spec --all-specs --designer --max-items --html --profile "
         "--clean-env --json --keep-files --plugin --inspection --help "
         "--version"},
        {"reuso-inspect check --format ''", "text json sarif junit"},
        {"reuso-inspect completion ''", "bash zsh fish"},
        {"reuso-inspect help ch", "check"},
        {"reuso-inspect symbol library/ga", "library/gate_valve.xml"},
        {"reuso-inspect tree --spec ''", ""},
    };
    for (const auto& [line, offered] : cases) {
        // The driver sets what bash would set before calling a completion function. COMP_CWORD is
        // the index of the last word: "reuso-inspect tr" has two words, so it is 1. With no
        // offers, echo prints just a line break, which the last case expects.
        const std::string driver =
            "source " + Quoted(script) + "; COMP_WORDS=(" + line +
            "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _reuso_inspect; echo \"${COMPREPLY[*]}\"";
        const Outcome outcome = ReusoInspectTest::RunCommand(
            "cd " + Quoted(tree.Root()) + " && bash --norc --noprofile -c " + Quoted(driver));
        EXPECT_EQ(outcome.status, 0) << line << outcome.err;
        EXPECT_EQ(outcome.out, offered + "\n") << line;
    }
    // The cases above call the function directly and would pass even if the script never
    // registered it. complete -p prints the registration, which shows that bash would call the
    // function for this command.
    const Outcome loaded = ReusoInspectTest::RunCommand(
        "bash --norc --noprofile -c " +
        Quoted("source " + Quoted(script) + " && complete -p reuso-inspect"));
    EXPECT_EQ(loaded.out, "complete -F _reuso_inspect reuso-inspect\n");
}

}  // namespace

// reuso-inspect upgrade as a library administrator runs it: standard output, -o and --in-place
// with its backup, the notes, the refusals with their exit statuses; and a managed library on
// the older format, which check warns about and which reads the same once upgraded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "inspector/ExampleCopy.h"
#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

using nlohmann::json;
using ReusoInspectTest::ExampleCopy;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::Read;
using ReusoInspectTest::RunInspector;
using ReusoInspectTest::ShellQuoted;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Relative to the copied "managed" example; copy.Path turns it into the full path.
const std::string kOlder = "data/pid_library_configuration_older.xml";

// The older fixture: an unknown attribute and elements the current format would read.
const std::string kFixture = std::string(REUSO_FIXTURES_DIR) + "/configuration/older.xml";

// The same file is upgraded twice, once to standard output and once with -o, so each run serves as
// the expected result of the other: the document must be identical, and so must the notes, which
// go to standard error and therefore never mix with the document.
TEST(UpgradeCommand, WritesToStandardOutputOrOutAndNotesWhatIsNotCarriedOver) {
    const ReusoTest::TempTree tree;
    const std::string out = tree.Path("current.xml");
    const Outcome printed = RunInspector("upgrade " + ShellQuoted(kFixture));
    const Outcome written =
        RunInspector("upgrade " + ShellQuoted(kFixture) + " -o " + ShellQuoted(out));
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(Read(out), printed.out);
    EXPECT_THAT(printed.out, HasSubstr("<PIDQuarnLibraryConfiguration"));
    EXPECT_THAT(written.out, IsEmpty());
    EXPECT_THAT(printed.err, HasSubstr(kFixture + ":26: note: element Over_Stock_Class_List is not "
                                                  "carried over"));
    EXPECT_EQ(written.err, printed.err);

    // With --json, standard output carries the report, so the upgraded document needs a file to go
    // to. The backup is null because only --in-place makes one.
    const Outcome json =
        RunInspector("--json upgrade " + ShellQuoted(kFixture) + " -o " + ShellQuoted(out));
    EXPECT_EQ(json.status, 0) << json.err;
    // The local Outcome is also called json, but a name before :: is looked up among types and
    // namespaces only, so this still means the JSON type, while json.out is the variable.
    const auto document = json::parse(json.out);
    EXPECT_EQ(document["output"], out);
    EXPECT_EQ(document["backup"], nullptr);
    EXPECT_EQ(document["notes"][3]["line"], 26);
}

TEST(UpgradeCommand, InPlaceKeepsABackupAndNeverReplacesOne) {
    const ReusoTest::TempTree tree;
    // Works on a copy, since --in-place overwrites its input and the fixture is shared with the
    // other tests.
    const std::string file = tree.Write("cfg.xml", Read(kFixture));
    Outcome outcome = RunInspector("upgrade --in-place " + ShellQuoted(file));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, IsEmpty());
    // The backup holds the old content unchanged under the full name plus ".bak", here
    // cfg.xml.bak.
    EXPECT_EQ(Read(file + ".bak"), Read(kFixture));
    EXPECT_THAT(Read(file), HasSubstr("<PIDQuarnLibraryConfiguration"));

    // Once upgraded it is refused; an older file beside a backup is left alone.
    outcome = RunInspector("upgrade --in-place " + ShellQuoted(file));
    // Status 1 means there is nothing to upgrade; status 2, further down, means the command could
    // not do what was asked.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr(file + " is in the current format already"));
    const std::string upgraded = Read(file);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next command opens the file. The backup of the first run is still there, which sets up
    // the refusal.
    std::ofstream(file, std::ios::trunc) << Read(kFixture);
    outcome = RunInspector("upgrade --in-place " + ShellQuoted(file));
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.err, HasSubstr(file + ".bak exists already"));
    // The existing backup has to be noticed before anything is written: both the file and its
    // backup still hold the older content after the refusal.
    EXPECT_EQ(Read(file), Read(kFixture));
    EXPECT_EQ(Read(file + ".bak"), Read(kFixture));
}

TEST(UpgradeCommand, RefusalsSayWhyWithTheirExitStatus) {
    const ReusoTest::TempTree tree;
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        std::string message;
    };
    // The closing tag that does not match stands on the third line. The first line break lies
    // inside the opening tag, so the expected ":3:" also shows that breaks within a tag are
    // counted.
    const std::string broken = tree.Write("broken.xml", "<Quarninformation\n  a=\"1\">\n<b></c>");
    // Only the file that is already current ends with status 1; the other refusals, from
    // unreadable input to options that do not go together, end with 2. Each message is a fragment
    // to be found in standard error, not the whole text.
    const Case cases[] = {
        {"the current format",
         ShellQuoted(kExamples + "/managed/data/pid_library_configuration.xml"), 1,
         "in the current format already (root PIDQuarnLibraryConfiguration); nothing to upgrade"},
        {"not well-formed", ShellQuoted(broken), 2, broken + ":3: not well-formed: "},
        {"another root", ShellQuoted(kExamples + "/native/app/library/configure/plant.xml"), 2,
         "root element DiagrammingConfiguration is no managed library configuration"},
        {"no such file", ShellQuoted(tree.Path("missing.xml")), 2,
         "cannot read " + tree.Path("missing.xml")},
        {"both outputs", ShellQuoted(kFixture) + " --in-place -o x.xml", 2, "excludes"},
        {"JSON without an output", "--json " + ShellQuoted(kFixture), 2, "name the output"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunInspector("upgrade " + c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.what << "\n" << outcome.err;
        EXPECT_THAT(outcome.err, HasSubstr(c.message)) << c.what;
        // Nothing reaches standard output on a refusal, so a caller who redirects it into a file
        // gets no partial configuration.
        EXPECT_THAT(outcome.out, IsEmpty()) << c.what;
    }
}

// The whole way: check names the command, the command upgrades the server's dataset, and the
// application then reads the same configuration without the warning.
TEST(UpgradeCommand, CheckNamesTheCommandAndTheUpgradedLibraryReadsTheSame) {
    // The upgrade changes the dataset in place, so the test runs on its own copy of the example.
    const ExampleCopy copy("managed");
    const std::string profile = "--profile " + ShellQuoted(copy.Path("profile_older_format.json"));
    // Runs the config command anew on each call, so the same lambda gives the state before and
    // after the upgrade.
    const auto configuration = [&] {
        json document = ReusoInspectTest::JsonOf(profile + " config");
        document.erase("schematicLibraryConfigureFile");  // a download of this run's
        return document;
    };
    const json before = configuration();
    Outcome check = RunInspector("--json " + profile + " check");
    // The message is expected to show the path without quotes, whereas the test quotes it when it
    // runs the command through the shell; the two strings are therefore built separately.
    const std::string command = "reuso-inspect upgrade " + copy.Path(kOlder) + " --in-place";
    // The checks inside the loop run only for a matching finding. Without this flag a report that
    // lacks the warning would pass.
    bool warned = false;
    const json report = json::parse(check.out);
    for (const json& finding : report["findings"]) {
        if (finding["code"] == "older-format") {
            warned = true;
            EXPECT_EQ(finding["severity"], "warning");
            EXPECT_EQ(finding["file"], copy.Path(kOlder));
            EXPECT_EQ(finding["line"], 2);
            EXPECT_THAT(finding["message"].get<std::string>(), HasSubstr(command));
        }
    }
    EXPECT_TRUE(warned) << check.out;

    const Outcome upgrade =
        RunInspector("upgrade " + ShellQuoted(copy.Path(kOlder)) + " --in-place");
    EXPECT_EQ(upgrade.status, 0) << upgrade.err;
    // JSON objects compare by content, so this holds if each member has the same value, whatever
    // the layout of the upgraded file.
    EXPECT_EQ(configuration(), before);
    check = RunInspector("--json " + profile + " check");
    // Searches the whole output, not just the codes. The profile's file name spells it with an
    // underscore, older_format, so it cannot match by accident.
    EXPECT_THAT(check.out, Not(HasSubstr("older-format")));
}

}  // namespace

// The managed library configuration: when it is used, its two file formats,
// its check against the server and the instrumentation switch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "configuration/ConfigurationTestSupport.h"
#include "host/error/ERROR.h"
#include "host/error/Exception.h"
#include "host/error/MessageCatalogue.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Preferences.h"
#include "host/reference/ProcessEnvironment.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "support/TempTree.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Vantor::UString;
using Vantor::UStringList;
using Vantor::Reference::Diagnostics;
using Vantor::Reference::Display;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::Reference::ManagedServer;
using Vantor::Reference::Preferences;
using Vantor::Reference::ProcessEnvironment;
using Vantor::SchematicReuso::Application;
using Vantor::SchematicReuso::ApplicationConfiguration;
using Vantor::SchematicReuso::IsInstrumentationEnabled;

// REUSO_FIXTURES_DIR has to expand to a string literal; wrapping it in std::string lets the path
// be joined with +. The server paths below are built from this constant when the program starts,
// so it must stay defined before them.
const std::string kFixtures = std::string(REUSO_FIXTURES_DIR) + "/configuration";
// Version 5.2.7: the first with instrumentation.
const std::string kServer = kFixtures + "/server.json";
// Version 5.2.6, with actuator classes below the root and without the instrument objects.
const std::string kServerBeforeInstrumentation = kFixtures + "/server_5_2_6.json";

// A plain application whose managed library configuration file a test chooses;
// without a choice it keeps the host interface's own answer.
class TestApplication : public Application {
public:
    using Application::ReadApplicationData;
    using Application::SetPipeSpecNativeFolder;

    // The default argument lets a test write TestApplication app; and so choose no file, which is
    // different from choosing a path that does not exist.
    explicit TestApplication(std::optional<std::string> file = std::nullopt)
        : configurationFile(std::move(file)) {}

    // With a chosen file the answer is built from the stored path and scratch is left untouched.
    // Without one, scratch is handed on to the base class. Tests may choose a path where no file
    // exists, because nothing is checked here.
    UString GetPIDLibraryConfigureFile(UString& scratch) const override {
        return configurationFile ? UString(*configurationFile)
                                 : Application::GetPIDLibraryConfigureFile(scratch);
    }

    std::optional<std::string> configurationFile;
};

// Reads one file with a fresh application, so that no field carries over from an earlier reading.
// The result is returned by value because the application ends with the call. What the reading
// displays or exports is recorded outside the application, and callers look at it afterwards.
ApplicationConfiguration ReadConfiguration(const std::string& file) {
    TestApplication app(file);
    app.ReadApplicationData();
    return app.GetConfiguration();
}

// The pointers refer to entries of the diagnostics record and are not copies. Use them before the
// next Diagnostics::Clear() or the next reading, either of which may change that record.
std::vector<const Display*> DisplaysOf(Display::Kind kind) {
    std::vector<const Display*> displays;
    for (const Display& display : Diagnostics::Displays()) {
        if (display.kind == kind) {
            displays.push_back(&display);
        }
    }
    return displays;
}

// Codes of the displays of kind Message, in the order they were recorded and with repeats kept.
// Errors are left out, so a test that expects silence has to look at the displayed texts as well.
std::vector<int> MessageCodes() {
    std::vector<int> codes;
    for (const Display* display : DisplaysOf(Display::Kind::Message)) {
        codes.push_back(display->code);
    }
    return codes;
}

// Collects the recorded assignments to one variable, in order and with repeats. Comparing with a
// list of one value therefore also proves that the variable was assigned exactly once, and an
// empty result means it was not assigned since the record was last cleared.
std::vector<std::string> Assigned(const std::string& name) {
    std::vector<std::string> values;
    for (const auto& [variable, value] : ProcessEnvironment::Assignments()) {
        if (variable == name) {
            values.push_back(value);
        }
    }
    return values;
}

// A managed library configuration file in the current format with these child elements.
std::string CurrentFormat(const std::string& body) {
    // The body is inserted as it is, without escaping, so it must already be well-formed XML. An
    // empty body gives a readable file with no settings in it.
    return "<?xml version=\"1.0\"?>\n<PIDQuarnLibraryConfiguration>\n" + body +
           "\n</PIDQuarnLibraryConfiguration>\n";
}

// Text("Specification_Folder", "FLD-SPECS") gives
// <Specification_Folder>FLD-SPECS</Specification_Folder>. The value is not escaped, which also
// allows List to pass finished child elements through here.
std::string Text(const std::string& key, const std::string& value) {
    return "<" + key + ">" + value + "</" + key + ">";
}

// List("Tee_Class_List", "Class", {"A", "B"}) gives a Tee_Class_List element holding <Class
// ID="A"/> and <Class ID="B"/> in that order. The order matters because the tests compare the
// lists that were read element by element.
std::string List(const std::string& key, const std::string& itemTag,
                 std::initializer_list<std::string> ids) {
    std::string items;
    for (const std::string& id : ids) {
        items += "<" + itemTag + " ID=\"" + id + "\"/>";
    }
    return Text(key, items);
}

// Starts each test in managed mode on the server that supports instrumentation. Mode and snapshot
// are set through static calls and are not members of the fixture, so a test that wants another
// server or native mode changes them itself before it reads.
class ManagedConfiguration : public testing::Test {
protected:
    void SetUp() override { UseServer(kServer); }

    // Switches managed mode on as well as loading the snapshot. A test that has gone to native
    // mode is therefore back in managed mode after this call.
    static void UseServer(const std::string& snapshot) {
        HostApplication::SetManagedMode(true);
        ManagedServer::LoadSnapshot(snapshot);
    }

    // GoogleTest builds a new fixture object for every test, so each test has its own tree and the
    // file names need to be distinct only within one test.
    ReusoTest::TempTree tree;
};

// --- Reading the two formats ---

TEST_F(ManagedConfiguration, EachFormatFillsEveryFieldFromItsOwnKey) {
    using Text = UString ApplicationConfiguration::*;
    using Integer = int ApplicationConfiguration::*;
    using Ids = UStringList ApplicationConfiguration::*;
    // One row for each configuration field. The pointer to member says which field to read, and
    // both expected values must hold the matching type, or std::get throws during the comparison.
    // Inside this test Text names a pointer type and hides the helper function of the same name.
    struct Field {
        const char* name;
        std::variant<Text, Integer, Ids> member;
        std::variant<UString, int, UStringList> current;
        std::variant<UString, int, UStringList> older;
    };
    using C = ApplicationConfiguration;
    // Attribute numbers and the order of some lists differ between the two files, for example 1001
    // against 2001 for the symbol name. A value taken from the wrong file or key therefore shows
    // up as a mismatch.
    const Field fields[] = {
        {"classificationRootId", &C::classificationRootId, UString("PID_ROOT"),
         UString("PID_ROOT")},
        {"symbolNameAttributeId", &C::symbolNameAttributeId, 1001, 2001},
        {"proxyAttributeId", &C::proxyAttributeId, 1002, 2002},
        {"lineTypeFolderIds", &C::lineTypeFolderIds, UStringList{"FLD-SIGNALS", "FLD-LINES"},
         UStringList{"FLD-LINES", "FLD-SIGNALS"}},
        {"pipeStockClassIds", &C::pipeStockClassIds, UStringList{"PID_PIPE_STOCK"},
         UStringList{"PID_PIPE_STOCK"}},
        // Not checked against the server: the unknown class stays.
        {"overStockClassIds", &C::overStockClassIds,
         UStringList{"PID_OVER_STOCK", "PID_RETIRED_OVER_STOCK"}, UStringList{}},
        {"pipeStockNameAttributeId", &C::pipeStockNameAttributeId, 1003, 2003},
        {"teeClassIds", &C::teeClassIds, UStringList{"PID_TEES", "PID_REDUCING_TEES"},
         UStringList{"PID_REDUCING_TEES", "PID_TEES"}},
        {"genericTeeId", &C::genericTeeId, UString("ICO-TEE-GENERIC"), UString("ICO-TEE-GENERIC")},
        {"genericInstrumentTeeId", &C::genericInstrumentTeeId, UString("ICO-TEE-INSTRUMENT"),
         UString("ICO-TEE-INSTRUMENT")},
        {"genericInstrumentPipingTeeId", &C::genericInstrumentPipingTeeId,
         UString("ICO-TEE-INSTRUMENT-PIPING"), UString("ICO-TEE-INSTRUMENT-PIPING")},
        {"nozzleClassIds", &C::nozzleClassIds, UStringList{"PID_NOZZLES"},
         UStringList{"PID_NOZZLES"}},
        {"genericNozzleId", &C::genericNozzleId, UString("ICO-NOZZLE-GENERIC"),
         UString("ICO-NOZZLE-GENERIC")},
        {"genericInstrumentNozzleId", &C::genericInstrumentNozzleId,
         UString("ICO-NOZZLE-INSTRUMENT"), UString("ICO-NOZZLE-INSTRUMENT")},
        {"instrumentationClassIds", &C::instrumentationClassIds, UStringList{"PID_INSTRUMENTATION"},
         UStringList{"PID_INSTRUMENTATION"}},
        {"genericInstrumentationId", &C::genericInstrumentationId,
         UString("ICO-INSTRUMENT-GENERIC"), UString("ICO-INSTRUMENT-GENERIC")},
        {"pipeSpecQuarnFolder", &C::pipeSpecQuarnFolder, UString("FLD-SPECS"),
         UString("FLD-SPECS")},
        // The server knows an actuator class below the root, but is recent enough
        // for instrumentation: nothing is added.
        {"hiddenClassIds", &C::hiddenClassIds, UStringList{"PID_ARCHIVE", "PID_RETIRED"},
         UStringList{}},
    };
    // Both files are read against the same server, and the diagnostics are not cleared in between.
    // The check for silence at the end of the test thus covers both readings.
    const ApplicationConfiguration current = ReadConfiguration(kFixtures + "/current.xml");
    const ApplicationConfiguration older = ReadConfiguration(kFixtures + "/older.xml");
    for (const Field& field : fields) {
        // The visitor is compiled once for each of the three pointer types. Value is the field's
        // plain type without const or reference, and it selects the alternative to compare: for
        // proxyAttributeId it is int, so 1002 is compared with the current format and 2002 with
        // the older one.
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(current.*member)>;
                EXPECT_EQ(current.*member, std::get<Value>(field.current))
                    << field.name << " (current format)";
                EXPECT_EQ(older.*member, std::get<Value>(field.older))
                    << field.name << " (older format)";
            },
            field.member);
    }
    EXPECT_THAT(ReusoTest::DisplayedTexts(), IsEmpty()) << "the server knows every checked id";
}

TEST_F(ManagedConfiguration, BeforeInstrumentationActuatorClassesAreHiddenAndInstrumentIdsKept) {
    // The snapshot has to be replaced before the first reading, because the server version found
    // first is the one that stays in use.
    UseServer(kServerBeforeInstrumentation);
    const ApplicationConfiguration current = ReadConfiguration(kFixtures + "/current.xml");
    // Every class below the root whose id holds "Actuator" or
    // "General_instrument_nozzle" (letter case counts), once, after the listed ones.
    EXPECT_THAT(
        current.hiddenClassIds,
        ElementsAre("PID_ARCHIVE", "PID_RETIRED", "PID_Actuator_Pneumatic",
                    "PID_General_instrument_nozzle", "PID_Actuator_General_instrument_nozzle"));
    // This server knows neither the instrument objects nor the instrumentation
    // class; without instrumentation they are not checked.
    EXPECT_EQ(current.genericInstrumentTeeId, "ICO-TEE-INSTRUMENT");
    EXPECT_EQ(current.genericInstrumentPipingTeeId, "ICO-TEE-INSTRUMENT-PIPING");
    EXPECT_EQ(current.genericInstrumentNozzleId, "ICO-NOZZLE-INSTRUMENT");
    EXPECT_THAT(current.instrumentationClassIds, ElementsAre("PID_INSTRUMENTATION"));
    EXPECT_EQ(current.genericInstrumentationId, "ICO-INSTRUMENT-GENERIC");

    const ApplicationConfiguration older = ReadConfiguration(kFixtures + "/older.xml");
    EXPECT_THAT(older.hiddenClassIds, IsEmpty()) << "the older format hides no actuator class";
    EXPECT_EQ(older.genericInstrumentNozzleId, "ICO-NOZZLE-INSTRUMENT");
    EXPECT_THAT(ReusoTest::DisplayedTexts(), IsEmpty());
}

// --- When the managed configuration is used, and what the reading sets besides ---

TEST_F(ManagedConfiguration, PlainApplicationReadsItInManagedModeWhateverTheRulePreference) {
    // The three states of the preference are undefined, 1 and 0. The expected result is the same
    // for all of them, unlike for the singleton tested in SchematicAppRule, where the value
    // decides.
    for (const std::optional<int> rule :
         {std::optional<int>(), std::optional<int>(1), std::optional<int>(0)}) {
        // This asks whether a value is present, not whether it is nonzero, so rule 0 is written
        // too. The undefined state has to be made by removing the preference, because a value from
        // another pass would otherwise remain.
        if (rule) {
            Preferences::SetInt("Schematic_Library_ConfigurationFile_Rules", *rule);
        } else {
            Preferences::Remove("Schematic_Library_ConfigurationFile_Rules");
        }
        // In the failure text the undefined rule appears as -1, which keeps it apart from rule 0.
        EXPECT_EQ(ReadConfiguration(kFixtures + "/current.xml").classificationRootId, "PID_ROOT")
            << "rule " << rule.value_or(-1);
    }
}

TEST_F(ManagedConfiguration, ManagedModeSetsTheDatasetKindSpecificationsAndLibraryFile) {
    Preferences::SetString("PID_DefaultSpecification", "CS150");
    ::setenv("MANAGED_TEST_LIBRARY_FILE", tree.Write("library.xml", "x").c_str(), 1);
    ::setenv("PID_TEE_DIR", tree.Folder("tees").c_str(), 1);
    const std::string specs = tree.Folder("specs");
    // An ordinary file, used to show that an existing path is not enough: the specification path
    // must be a folder.
    const std::string aFile = tree.Write("specs.xml", "x");
    // An empty specificationDir leaves the variable out of the application's table altogether,
    // which is a different case from a path that leads nowhere.
    struct Case {
        const char* what;
        std::optional<std::string> specificationDir;
        std::string expected;
    };
    // The folder is taken when it exists and cleared otherwise.
    const Case cases[] = {
        {"existing folder", specs, specs},
        {"missing folder", tree.Path("gone"), ""},
        {"a file", aFile, ""},
        {"not in the table", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        TestApplication app(kFixtures + "/current.xml");
        // The table entry names an environment variable with a leading $, and the test expects the
        // expanded path of library.xml in libraryConfigFile, not this text.
        app.SetEnvironmentVariable("LIBRARY_CONFIG_FILE", "$MANAGED_TEST_LIBRARY_FILE");
        // The variable leads to a folder that exists. The empty teeDirs expected below therefore
        // shows that the folder was not read, not that there was nothing to find.
        app.SetEnvironmentVariable("TEE_DIR", "$PID_TEE_DIR");
        if (c.specificationDir) {
            app.SetEnvironmentVariable("SPECIFICATION_DIR", *c.specificationDir);
        }
        // A folder is set beforehand so that clearing can be seen. If the reading left the field
        // alone, the three cases that expect an empty string would find /previous/specs instead.
        app.SetPipeSpecNativeFolder("/previous/specs");
        app.ReadApplicationData();
        const ApplicationConfiguration configuration = app.GetConfiguration();

        EXPECT_EQ(configuration.pipeSpecNativeFolder, c.expected) << c.what;
        // The switch is expected to be off in every case, even when the folder exists and its path
        // has been taken.
        EXPECT_FALSE(configuration.pipeSpecUseNativeFolder) << c.what;
        EXPECT_EQ(configuration.symbolDatasetType, "Text") << c.what;
        EXPECT_EQ(configuration.defaultSpecification, "CS150") << c.what;
        EXPECT_EQ(configuration.libraryConfigFile, tree.Path("library.xml")) << c.what;
        EXPECT_EQ(configuration.memberViewSymbolTypes, 5) << c.what;
        EXPECT_THAT(configuration.teeDirs, IsEmpty()) << c.what << ": native folders are not read";
    }
}

TEST_F(ManagedConfiguration, ClassificationRootIdIsExportedOnlyWhenOneRemains) {
    // The assigned list holds the values expected in the record of assignments. An empty list
    // means that the variable must not be assigned at all, not that it is assigned an empty text.
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> assigned;
    };
    const Case cases[] = {
        {"known root", kFixtures + "/current.xml", {"PID_ROOT"}},
        {"root the check clears",
         tree.Write("unknown_root.xml",
                    CurrentFormat(Text("Classification_Root_ID", "PID_UNKNOWN_ROOT"))),
         {}},
        {"no root", tree.Write("no_root.xml", CurrentFormat("")), {}},
        {"missing file", tree.Path("missing.xml"), {}},
    };
    for (const Case& c : cases) {
        // The record and the real environment are cleared separately. Without both steps, PID_ROOT
        // from the first case would still be seen in the cases that expect no export.
        ProcessEnvironment::ClearAssignments();
        ::unsetenv("PID_LIBRARY_CLASSIFICATION_ROOT_ID");
        ReadConfiguration(c.file);
        EXPECT_EQ(Assigned("PID_LIBRARY_CLASSIFICATION_ROOT_ID"), c.assigned) << c.what;
        // Compares the real environment with the record. getenv returns null only for a variable
        // that is not set, so an export of an empty string would make this check fail in the last
        // three cases.
        const char* value = std::getenv("PID_LIBRARY_CLASSIFICATION_ROOT_ID");
        EXPECT_EQ(value != nullptr, !c.assigned.empty()) << c.what;
    }
}

// The singleton reads the managed configuration only under the rule that makes
// it take its schematic configuration file from the server.
class SchematicAppRule : public testing::TestWithParam<std::optional<int>> {};

TEST_P(SchematicAppRule, ManagedConfigurationIsReadOnlyWhenTheRuleIsZero) {
    const std::optional<int> rule = GetParam();
    // Comparing an optional with 0 is false when it holds no value. An undefined rule therefore
    // counts as not managed, just like rule 1, and only a stored 0 gives true.
    const bool managedRead = rule == 0;
    HostApplication::SetManagedMode(true);
    ManagedServer::LoadSnapshot(kServer);
    ReusoTest::TempTree tree;
    // For the undefined rule nothing is written, so the preference must be absent when the test
    // starts.
    if (rule) {
        Preferences::SetInt("Schematic_Library_ConfigurationFile_Rules", *rule);
    }
    // The server's dataset and the native file hold the same managed configuration,
    // so that only the rule decides whether it is read.
    Preferences::SetString("Schematic_Library_ConfigurationFile_Quarn", "@DB/CFG-PID/A");
    Preferences::SetString("Schematic_Library_ConfigurationFile_WIN", kFixtures + "/current.xml");
    ::setenv("PID_TEE_DIR", tree.Folder("tees").c_str(), 1);
    // The counts start before the registered application is fetched, so the expected 1 or 0 calls
    // include whatever fetching it sets off.
    HostCalls::Reset();

    const ApplicationConfiguration configuration = ReusoTest::RegisteredApp().GetConfiguration();
    if (managedRead) {
        EXPECT_EQ(configuration.classificationRootId, "PID_ROOT");
        EXPECT_THAT(configuration.teeClassIds, ElementsAre("PID_TEES", "PID_REDUCING_TEES"));
        EXPECT_EQ(configuration.symbolDatasetType, "Text");
        EXPECT_THAT(Assigned("PID_LIBRARY_CLASSIFICATION_ROOT_ID"), ElementsAre("PID_ROOT"));
        // PID_TEE_DIR names an existing folder in both branches. Under rule 0 it is ignored, and
        // under the other rules it is the one entry in teeDirs, which tells the two ways of
        // reading apart.
        EXPECT_THAT(configuration.teeDirs, IsEmpty());
        EXPECT_EQ(HostCalls::Of("ReusoUtils::ValidateClassLists"), 1u);
    } else {
        EXPECT_EQ(configuration.classificationRootId, "");
        EXPECT_THAT(configuration.teeClassIds, IsEmpty());
        EXPECT_EQ(configuration.symbolDatasetType, "");
        EXPECT_THAT(Assigned("PID_LIBRARY_CLASSIFICATION_ROOT_ID"), IsEmpty());
        EXPECT_THAT(configuration.teeDirs, ElementsAre(tree.Path("tees"))) << "read natively";
        EXPECT_EQ(HostCalls::Of("ReusoUtils::ValidateClassLists"), 0u);
    }
    EXPECT_EQ(configuration.memberViewSymbolTypes, 5);
    EXPECT_THAT(ReusoTest::DisplayedTexts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rules, SchematicAppRule,
                         testing::Values(std::nullopt, std::optional<int>(1),
                                         std::optional<int>(0)),
                         [](const testing::TestParamInfo<std::optional<int>>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. The results are RuleUndefined, Rule1 and Rule0; the
                             // value is taken out only after the test for presence, since an empty
                             // optional has none.
                             return info.param ? "Rule" + std::to_string(*info.param)
                                               : std::string("RuleUndefined");
                         });

// --- The check against the server ---

TEST_F(ManagedConfiguration, FirstFailedCheckIsReportedAloneAndEveryFailedFieldIsCleared) {
    using Id = UString ApplicationConfiguration::*;
    using Ids = UStringList ApplicationConfiguration::*;
    // One row for each check: the message code, an XML piece the server accepts, one it does not
    // know, and the field the check clears. The codes do not rise steadily (70055712 comes before
    // 70055711), so the position in the table gives the order, not the number.
    struct Check {
        int code;
        std::string known;
        std::string unknown;
        std::variant<Id, Ids> field;
    };
    using C = ApplicationConfiguration;
    // In the order the checks run; instrumentation is enabled on this server.
    const std::vector<Check> checks = {
        {70055701, Text("Classification_Root_ID", "PID_ROOT"),
         Text("Classification_Root_ID", "PID_GONE"), &C::classificationRootId},
        {70055702, List("Line_Type_Folder_List", "Folder", {"FLD-LINES"}),
         List("Line_Type_Folder_List", "Folder", {"FLD-GONE"}), &C::lineTypeFolderIds},
        {70055703, List("Pipe_Stock_Class_List", "Class", {"PID_PIPE_STOCK"}),
         List("Pipe_Stock_Class_List", "Class", {"PID_GONE"}), &C::pipeStockClassIds},
        {70055704, List("Tee_Class_List", "Class", {"PID_TEES"}),
         List("Tee_Class_List", "Class", {"PID_GONE"}), &C::teeClassIds},
        {70055705, Text("Generic_Tee_Instance_ID", "ICO-TEE-GENERIC"),
         Text("Generic_Tee_Instance_ID", "ICO-GONE"), &C::genericTeeId},
        {70055706, List("Nozzle_Class_List", "Class", {"PID_NOZZLES"}),
         List("Nozzle_Class_List", "Class", {"PID_GONE"}), &C::nozzleClassIds},
        {70055707, Text("Generic_Nozzle_Instance_ID", "ICO-NOZZLE-GENERIC"),
         Text("Generic_Nozzle_Instance_ID", "ICO-GONE"), &C::genericNozzleId},
        {70055712, Text("Generic_Instrument_Tee_Instance_ID", "ICO-TEE-INSTRUMENT"),
         Text("Generic_Instrument_Tee_Instance_ID", "ICO-GONE"), &C::genericInstrumentTeeId},
        {70055713, Text("Generic_Instrument_Piping_Tee_Instance_ID", "ICO-TEE-INSTRUMENT-PIPING"),
         Text("Generic_Instrument_Piping_Tee_Instance_ID", "ICO-GONE"),
         &C::genericInstrumentPipingTeeId},
        {70055711, Text("Generic_Instrument_Nozzle_Instance_ID", "ICO-NOZZLE-INSTRUMENT"),
         Text("Generic_Instrument_Nozzle_Instance_ID", "ICO-GONE"), &C::genericInstrumentNozzleId},
        {70055709, List("Instrumentation_Class_List", "Class", {"PID_INSTRUMENTATION"}),
         List("Instrumentation_Class_List", "Class", {"PID_GONE"}), &C::instrumentationClassIds},
        {70055714, Text("Generic_Instrumentation_Instance_ID", "ICO-INSTRUMENT-GENERIC"),
         Text("Generic_Instrumentation_Instance_ID", "ICO-GONE"), &C::genericInstrumentationId},
        {70055708, Text("Specification_Folder", "FLD-SPECS"),
         Text("Specification_Folder", "FLD-GONE"), &C::pipeSpecQuarnFolder},
    };
    struct Case {
        // A set, so the order in which failing codes are written has no influence. Which one is
        // reported follows from the table of checks alone.
        std::set<int> failing;
        std::optional<int> reported;
    };
    std::vector<Case> cases;
    // The checks from i on fail: check i is the one reported.
    for (std::size_t i = 0; i <= checks.size(); ++i) {
        // With 13 checks, i runs from 0 to 13. At 0 every check fails and 70055701 is reported; at
        // 12 only the last, 70055708, fails; at 13 the inner loop adds nothing, reported stays
        // empty and the case expects silence.
        Case c;
        for (std::size_t j = i; j < checks.size(); ++j) {
            c.failing.insert(checks[j].code);
        }
        if (i < checks.size()) {
            c.reported = checks[i].code;
        }
        cases.push_back(c);
    }
    // Each check failing alone clears only its own field.
    for (const Check& check : checks) {
        cases.push_back({{check.code}, check.code});
    }
    // Two failures that are not neighbours. In the second case 70055705 is reported although
    // 70055708 is written first, because the specification folder is the last check in the table.
    cases.push_back({{70055701, 70055708}, 70055701});
    cases.push_back({{70055708, 70055705}, 70055705});

    for (const Case& c : cases) {
        std::string body;
        // Every check contributes an element, either known or unknown. Leaving one out would not
        // do for a passing check, because an empty field can itself be rejected, as an empty
        // classification root is.
        for (const Check& check : checks) {
            body += c.failing.count(check.code) ? check.unknown : check.known;
        }
        // Messages from the case before would otherwise still be in the record, and the comparison
        // with a single code would fail.
        Diagnostics::Clear();
        const ApplicationConfiguration configuration =
            ReadConfiguration(tree.Write("check.xml", CurrentFormat(body)));
        const std::string label = "first failure " + std::to_string(c.reported.value_or(0));

        if (c.reported) {
            EXPECT_THAT(MessageCodes(), ElementsAre(*c.reported)) << label;
            for (const Display* display : DisplaysOf(Display::Kind::Message)) {
                // The displayed text must equal the catalogue entry exactly, so these messages
                // carry no added id or file name.
                EXPECT_EQ(display->text, Vantor::Error::MessageCatalogue::Find(*c.reported));
                EXPECT_FALSE(display->flag) << label;
            }
        }
        // This also covers the case without failures, which the block above skips: there the list
        // of texts must be empty.
        EXPECT_THAT(ReusoTest::DisplayedTexts(), testing::SizeIs(c.reported ? 1 : 0)) << label;
        for (const Check& check : checks) {
            // Both field types, string and list, offer empty(), so one generic visitor serves for
            // either.
            const bool empty = std::visit(
                [&](auto member) { return (configuration.*member).empty(); }, check.field);
            // Works in both directions: a failed field must be empty and a passed one must still
            // be filled. When 70055701 and 70055708 fail together, only the first is reported, yet
            // the specification folder must be empty too.
            EXPECT_EQ(empty, c.failing.count(check.code) == 1)
                << label << ": field of check " << check.code;
        }
    }
}

TEST_F(ManagedConfiguration, PartlyKnownListsShrinkToTheKnownEntriesWithoutAMessage) {
    // The unknown entry stands first, in the middle or last, depending on the list, so removal is
    // tried at each position. The remaining fields all hold known ids, so that no other check can
    // cause a message.
    const ApplicationConfiguration configuration = ReadConfiguration(tree.Write(
        "partly.xml",
        CurrentFormat(
            Text("Classification_Root_ID", "PID_ROOT") +
            List("Line_Type_Folder_List", "Folder", {"FLD-GONE", "FLD-SIGNALS", "FLD-LINES"}) +
            List("Pipe_Stock_Class_List", "Class", {"PID_PIPE_STOCK", "PID_GONE"}) +
            List("Tee_Class_List", "Class", {"PID_REDUCING_TEES", "PID_GONE", "PID_TEES"}) +
            List("Nozzle_Class_List", "Class", {"PID_GONE", "PID_NOZZLES"}) +
            List("Instrumentation_Class_List", "Class", {"PID_GONE", "PID_INSTRUMENTATION"}) +
            Text("Generic_Tee_Instance_ID", "ICO-TEE-GENERIC") +
            Text("Generic_Instrument_Tee_Instance_ID", "ICO-TEE-INSTRUMENT") +
            Text("Generic_Instrument_Piping_Tee_Instance_ID", "ICO-TEE-INSTRUMENT-PIPING") +
            Text("Generic_Nozzle_Instance_ID", "ICO-NOZZLE-GENERIC") +
            Text("Generic_Instrument_Nozzle_Instance_ID", "ICO-NOZZLE-INSTRUMENT") +
            Text("Generic_Instrumentation_Instance_ID", "ICO-INSTRUMENT-GENERIC") +
            Text("Specification_Folder", "FLD-SPECS"))));

    EXPECT_THAT(configuration.lineTypeFolderIds, ElementsAre("FLD-SIGNALS", "FLD-LINES"));
    EXPECT_THAT(configuration.pipeStockClassIds, ElementsAre("PID_PIPE_STOCK"));
    // The remaining entries keep the order of the file: PID_REDUCING_TEES stays ahead of PID_TEES
    // after the entry between them is dropped.
    EXPECT_THAT(configuration.teeClassIds, ElementsAre("PID_REDUCING_TEES", "PID_TEES"));
    EXPECT_THAT(configuration.nozzleClassIds, ElementsAre("PID_NOZZLES"));
    EXPECT_THAT(configuration.instrumentationClassIds, ElementsAre("PID_INSTRUMENTATION"));
    // One known entry is enough for a list to pass. The lists in the test before hold a single id,
    // so an unknown id there leaves nothing and is reported.
    EXPECT_THAT(ReusoTest::DisplayedTexts(), IsEmpty());
}

// --- Files that cannot be read ---

TEST_F(ManagedConfiguration, UnreadableFilesAreReportedAndOnlyAReadFileIsChecked) {
    // When errorTextParts is empty, the error text must match the catalogue entry exactly;
    // otherwise it only has to contain each part. The checked flag says whether the comparison
    // with the server is expected to run.
    struct Case {
        const char* what;
        std::optional<std::string> file;  // none: the host interface's own answer
        std::vector<int> errorCodes;
        std::vector<std::string> errorTextParts;
        std::vector<int> messageCodes;
        bool checked;
    };
    const std::string broken = kFixtures + "/broken.xml";
    const Case cases[] = {
        {"host's own file", std::nullopt, {70055008}, {}, {}, false},
        {"missing file", tree.Path("missing.xml"), {70055008}, {}, {}, false},
        {"not well-formed", broken, {70055010}, {broken, "line 6"}, {}, false},
        // Nothing is read from another root; the check then rejects the empty root class.
        {"other root", kFixtures + "/other_root.xml", {}, {}, {70055701}, true},
    };
    for (const Case& c : cases) {
        // Displays and call counts both gather across cases, so both start afresh before each
        // application is made.
        Diagnostics::Clear();
        HostCalls::Reset();
        // ReadConfiguration takes a plain path and cannot express the case without a chosen file,
        // so the application is made here directly.
        TestApplication app(c.file);
        app.ReadApplicationData();
        const ApplicationConfiguration configuration = app.GetConfiguration();

        EXPECT_EQ(ReusoTest::DisplayedErrorCodes(), c.errorCodes) << c.what;
        for (const Display* display : DisplaysOf(Display::Kind::Error)) {
            EXPECT_TRUE(display->flag) << c.what;
            if (c.errorTextParts.empty()) {
                EXPECT_EQ(display->text, Vantor::Error::MessageCatalogue::Find(display->code))
                    << c.what;
            }
            for (const std::string& part : c.errorTextParts) {
                EXPECT_THAT(display->text, HasSubstr(part)) << c.what;
            }
        }
        EXPECT_EQ(MessageCodes(), c.messageCodes) << c.what;
        EXPECT_EQ(HostCalls::Of("ReusoUtils::ValidateClassLists"), c.checked ? 1u : 0u)
            << c.what << ": the check runs only on a file that was read";
        // The fields are empty for two reasons: in the first three cases no file could be read,
        // and in the last one the file was read but its root element gave no settings.
        EXPECT_EQ(configuration.classificationRootId, "") << c.what;
        EXPECT_EQ(configuration.pipeSpecQuarnFolder, "") << c.what;
        EXPECT_THAT(configuration.teeClassIds, IsEmpty()) << c.what;
        // The rest of the managed reading goes on.
        EXPECT_EQ(configuration.symbolDatasetType, "Text") << c.what;
        EXPECT_FALSE(configuration.pipeSpecUseNativeFolder) << c.what;
    }
}

TEST_F(ManagedConfiguration, FailureToFindTheFileIsPassedOnNotReported) {
    // Finding the file is the caller's business; an error there is not the reader's to show.
    class FailingApplication : public TestApplication {
    public:
        // Replaces the choice of file completely, so the path that TestApplication holds plays no
        // part. ERROR_raise leaves by an exception, which is why no return follows.
        UString GetPIDLibraryConfigureFile(UString&) const override {
            ERROR_raise(__FILE__, __LINE__, HostApplication::UnavailableCode);
        }
    };
    FailingApplication app;
    // The exception has to reach the caller of ReadApplicationData. This differs from a path to an
    // absent file, where the reader displays 70055008 and carries on.
    EXPECT_THROW(app.ReadApplicationData(), Vantor::Error::Exception);
    EXPECT_THAT(ReusoTest::DisplayedTexts(), IsEmpty());
}

// --- The instrumentation switch ---

TEST_F(ManagedConfiguration, InstrumentationStaysOnOnceARecentServerWasSeen) {
    // Asking in native mode first shows that its negative answer is not kept: the same question
    // gives true once managed mode has seen the recent server.
    HostApplication::SetManagedMode(false);
    HostCalls::Reset();
    EXPECT_FALSE(IsInstrumentationEnabled());
    EXPECT_EQ(HostCalls::Of("ISessionService::GetServerVersion"), 0u) << "asked in native mode";

    // The reading asks in the reader and in the check; the server is asked once.
    HostApplication::SetManagedMode(true);
    const ApplicationConfiguration configuration = ReadConfiguration(kFixtures + "/current.xml");
    EXPECT_THAT(configuration.hiddenClassIds, ElementsAre("PID_ARCHIVE", "PID_RETIRED"));
    EXPECT_TRUE(IsInstrumentationEnabled());

    HostApplication::SetManagedMode(false);
    EXPECT_TRUE(IsInstrumentationEnabled()) << "native mode keeps what managed mode found";
    // This also returns to managed mode, so the next question is put in managed mode with the
    // older server loaded, and the answer must still come from the version found earlier.
    UseServer(kServerBeforeInstrumentation);
    EXPECT_TRUE(IsInstrumentationEnabled()) << "the version is kept for the process";
    // Counted from the reset at the start of the test, so a single request serves the reading and
    // all the later questions. The test needs the version to be still unknown when it begins, or
    // the count would be 0.
    EXPECT_EQ(HostCalls::Of("ISessionService::GetServerVersion"), 1u);
}

TEST_F(ManagedConfiguration, ServerFoundTooOldFirstKeepsInstrumentationOff) {
    UseServer(kServerBeforeInstrumentation);
    HostCalls::Reset();
    // This first question in managed mode fixes the answer. A version that is too old is kept just
    // like a recent one, so loading the newer snapshot afterwards changes nothing and the server
    // is not asked a second time.
    EXPECT_FALSE(IsInstrumentationEnabled());
    UseServer(kServer);
    EXPECT_FALSE(IsInstrumentationEnabled());
    HostApplication::SetManagedMode(false);
    EXPECT_FALSE(IsInstrumentationEnabled());
    EXPECT_EQ(HostCalls::Of("ISessionService::GetServerVersion"), 1u);
}

}  // namespace

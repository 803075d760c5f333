// The schematic library configuration file: finding it, reading it, the
// default file, the generic fittings it publishes and the discipline queries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "configuration/ConfigurationTestSupport.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Preferences.h"
#include "support/TempTree.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Vantor::UString;
using Vantor::Reference::Diagnostics;
using Vantor::Reference::HostCalls;
using Vantor::Reference::Preferences;
using Vantor::SchematicReuso::SchematicApp;

// Writes configuration files into a temporary tree, points the preferences at them, and checks the
// disciplines, published variables and displayed errors that follow. The XML is built from the
// inside out: fittings go into a discipline, disciplines into a configuration. Files and
// preferences must be in place before RegisteredApp is called, because the configuration has been
// read by the time it returns; tests that need a single reading or lookup call the SchematicApp
// instance directly. Env returns a marker for an undefined variable, which keeps it distinct from
// one defined as empty.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

// The arguments are inserted as they are, without escaping, so fittings and connection must
// already be XML. Left out, they give an empty Fittings element and no Connection at all.
std::string Discipline(const std::string& name, const std::string& fittings = "",
                       const std::string& connection = "") {
    return "<Discipline><Name>" + name + "</Name><Fittings>" + fittings + "</Fittings>" +
           connection + "</Discipline>";
}

// kind becomes the name attribute, by which the application later chooses the variables: Tee leads
// to SCHEMATIC_GENERIC_TEE and SCHEMATIC_TEE_DIR.
std::string Fitting(const std::string& kind, const std::string& generic, const std::string& path) {
    return "<Fitting name=\"" + kind + "\"><Generic>" + generic + "</Generic><Path>" + path +
           "</Path></Fitting>";
}

std::string Configuration(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<DiagrammingConfiguration>\n" + body +
           "\n</DiagrammingConfiguration>\n";
}

class SchematicConfiguration : public testing::Test {
protected:
    // Must be set before the application looks for a file: WriteDefault puts the default
    // configuration below this folder, and some preferences refer to it by this variable.
    void SetUp() override { ::setenv("SCHEMATIC_APP_DIR", tree.Folder("app").c_str(), 1); }

    // Makes file the configuration file the native preference names.
    void UseConfiguration(const std::string& file) {
        // The value may hold a variable reference such as $SCHEMATIC_APP_DIR/plant.xml, which the
        // lookup expands.
        Preferences::SetString("Schematic_Library_ConfigurationFile_WIN", file);
    }
    // A default file exists only in tests that call this; without the call there is nothing to
    // fall back on.
    std::string WriteDefault(const std::string& body) {
        return tree.Write("app/library/configure/SchematicLibraryConfiguration.xml",
                          Configuration(body));
    }

    ReusoTest::TempTree tree;
};

TEST_F(SchematicConfiguration, ReadsDisciplinesFittingsConnectionsAndTheLibraryBlock) {
    UseConfiguration(tree.Write(
        "plant.xml",
        Configuration("<Library><Config>/lib/config.xml</Config><Path>/lib</Path></Library>"
                      "<Disciplines><!-- comment -->" +
                      Discipline("Piping",
                                 Fitting("Nozzle", "/n/generic.xml", "/n") +
                                     Fitting("Tee", "/t/generic.xml", "/t"),
                                 "<Connection><LineTypePath>$LT</LineTypePath>"
                                 "<AttributeDefinition name=\"Fluid\" type=\"String\">"
                                 "<Path>/attr</Path></AttributeDefinition></Connection>") +
                      Discipline("Instrumentation") + "</Disciplines>")));
    SchematicApp& app = ReusoTest::RegisteredApp();

    EXPECT_THAT(app.GetDisciplines(), ElementsAre("Piping", "Instrumentation"));
    const auto disciplines = app.GetDisciplineData();
    // The sizes are asserted before the indexing below, because a failed ASSERT ends the test
    // instead of letting it read past the end.
    ASSERT_EQ(disciplines.size(), 2u);
    ASSERT_EQ(disciplines[0]->fittings.size(), 2u);
    EXPECT_EQ(disciplines[0]->fittings[1].name, "Tee");
    EXPECT_EQ(disciplines[0]->fittings[1].generic, "/t/generic.xml");
    EXPECT_EQ(disciplines[0]->fittings[1].path, "/t");
    // The reference stays as written in the file; reading does not expand it in the discipline
    // data.
    EXPECT_EQ(disciplines[0]->lineTypePath, "$LT");
    ASSERT_EQ(disciplines[0]->attributeDefinitions.size(), 1u);
    EXPECT_EQ(disciplines[0]->attributeDefinitions[0].name, "Fluid");
    EXPECT_EQ(disciplines[0]->attributeDefinitions[0].type, "String");
    EXPECT_EQ(disciplines[0]->attributeDefinitions[0].path, "/attr");

    // The Library block is published as process variables: Config gives the file, Path the folder.
    EXPECT_EQ(Env("SCHEMATIC_LIBRARY_CONFIG_FILE"), "/lib/config.xml");
    EXPECT_EQ(Env("SCHEMATIC_LIBRARY_DIR"), "/lib");
    // No default discipline is set here, so the fittings of Piping are published: Generic goes to
    // SCHEMATIC_GENERIC_NOZZLE and Path to SCHEMATIC_NOZZLE_DIR.
    EXPECT_EQ(Env("SCHEMATIC_GENERIC_NOZZLE"), "/n/generic.xml");
    EXPECT_EQ(Env("SCHEMATIC_NOZZLE_DIR"), "/n");
    EXPECT_EQ(Env("SCHEMATIC_GENERIC_TEE"), "/t/generic.xml");
    EXPECT_EQ(Env("SCHEMATIC_TEE_DIR"), "/t");
    const auto table = app.GetEnvironmentVariables();
    // The table receives references to the published variables, not their values.
    EXPECT_EQ(table.at("GENERIC_NOZZLE"), "$SCHEMATIC_GENERIC_NOZZLE");
    EXPECT_EQ(table.at("TEE_DIR"), "$SCHEMATIC_TEE_DIR");
    EXPECT_TRUE(Diagnostics::Displays().empty());
}

TEST_F(SchematicConfiguration, NativePreferenceIsUsedUnlessTheManagedRuleApplies) {
    struct Case {
        bool managed;
        std::optional<int> rule;
    };
    // Every case but (managed, rule 0) takes the native preference.
    for (const Case& c :
         {Case{true, std::nullopt}, Case{true, 1}, Case{false, 0}, Case{false, std::nullopt}}) {
        Vantor::Reference::HostApplication::SetManagedMode(c.managed);
        if (c.rule) {
            Preferences::SetInt("Schematic_Library_ConfigurationFile_Rules", *c.rule);
        } else {
            // The last case follows one with rule 0, which would otherwise still be set.
            Preferences::Remove("Schematic_Library_ConfigurationFile_Rules");
        }
        // No plant.xml is written, so no path is kept from the case before: a found path is held
        // only while its file exists. The lookup returns the name all the same.
        UseConfiguration("$SCHEMATIC_APP_DIR/plant.xml");
        UString path;
        SchematicApp::GetInstance()->GetSchematicLibraryConfigureFile(path);
        EXPECT_EQ(path, tree.Path("app") + "/plant.xml")
            << "managed " << c.managed << " rule " << c.rule.value_or(-1);
        // The answer is the return value; what the argument held beforehand must not affect it.
        UString scratch = "ignored";
        EXPECT_EQ(SchematicApp::GetInstance()->GetPIDLibraryConfigureFile(scratch), path);
    }
}

TEST_F(SchematicConfiguration, MissingFileIsReportedAndTheDefaultFileIsRead) {
    UseConfiguration(tree.Path("no-such.xml"));
    WriteDefault("<Disciplines>" + Discipline("Piping") + "</Disciplines>");
    SchematicApp& app = ReusoTest::RegisteredApp();

    // Exactly one error is expected, so reading the default file afterwards must add none.
    EXPECT_THAT(ReusoTest::DisplayedErrorCodes(), ElementsAre(4720008));
    EXPECT_THAT(ReusoTest::DisplayedTexts(),
                ElementsAre("Configuration file " + tree.Path("no-such.xml") + " does not exist."));
    EXPECT_THAT(app.GetDisciplines(), ElementsAre("Piping"));
}

TEST_F(SchematicConfiguration, FileWithoutDisciplinesOrWithAnotherRootFallsBackToTheDefault) {
    // The first content has the right root but no disciplines, the second a different root
    // element.
    for (const std::string& content :
         {Configuration("<Library><Config>c</Config><Path>p</Path></Library>"),
          std::string("<PIDQuarnLibraryConfiguration/>")}) {
        SchematicApp* app = SchematicApp::GetInstance();
        const std::string file = tree.Write("plant.xml", content);
        // Neither content counts as an error, so both return 0.
        EXPECT_EQ(app->ReadSchematicLibraryConfigureFile(file), 0);
    }
    // The Library block of the first content took effect although that file had no disciplines,
    // and the second content did not clear it.
    EXPECT_EQ(Env("SCHEMATIC_LIBRARY_DIR"), "p");

    // plant.xml now holds the last content of the loop, the one with the other root.
    UseConfiguration(tree.Path("plant.xml"));
    WriteDefault("<Disciplines>" + Discipline("Default piping") + "</Disciplines>");
    EXPECT_THAT(ReusoTest::RegisteredApp().GetDisciplines(), ElementsAre("Default piping"));
    EXPECT_TRUE(Diagnostics::Displays().empty());
}

TEST_F(SchematicConfiguration, NoDisciplineAnywhereGivesAnEmptyListAndEmptyFittings) {
    UseConfiguration(tree.Write("plant.xml", Configuration("")));
    SchematicApp& app = ReusoTest::RegisteredApp();
    EXPECT_TRUE(app.GetDisciplines().empty());
    for (const char* name : {"SCHEMATIC_GENERIC_NOZZLE", "SCHEMATIC_NOZZLE_DIR",
                             "SCHEMATIC_GENERIC_TEE", "SCHEMATIC_TEE_DIR"}) {
        // The variables are defined as empty rather than left undefined, for which Env would
        // return its marker.
        EXPECT_EQ(Env(name), "") << name;
    }
}

TEST_F(SchematicConfiguration, UnreadableFileNamesFileAndLineAndKeepsWhatWasRead) {
    const std::string broken =
        tree.Write("broken.xml",
                   "<?xml version=\"1.0\"?>\n<DiagrammingConfiguration>\n"
                   "  <Disciplines>\n    <Discipline>\n</DiagrammingConfiguration>\n");
    SchematicApp* app = SchematicApp::GetInstance();
    // A good file is read first, so that there is a discipline the failed reading could lose.
    ASSERT_EQ(
        app->ReadSchematicLibraryConfigureFile(tree.Write(
            "first.xml", Configuration("<Disciplines>" + Discipline("Piping") + "</Disciplines>"))),
        0);

    const int code = app->ReadSchematicLibraryConfigureFile(broken);
    // The number returned to the caller is the same one that is displayed.
    EXPECT_EQ(code, 70055010);
    EXPECT_THAT(ReusoTest::DisplayedErrorCodes(), ElementsAre(70055010));
    ASSERT_EQ(ReusoTest::DisplayedTexts().size(), 1u);
    EXPECT_THAT(ReusoTest::DisplayedTexts()[0], HasSubstr(broken));
    EXPECT_THAT(ReusoTest::DisplayedTexts()[0], HasSubstr("line 5"));
    EXPECT_THAT(app->GetDisciplines(), ElementsAre("Piping"));
}

TEST_F(SchematicConfiguration, AnUnreadableManagedFileIsReportedOnceByItsItemAndCopy) {
    // The managed library configuration is also the schematic one: both readers read it.
    ::setenv("TMPDIR", tree.Folder("host-tmp").c_str(), 1);
    tree.Write("broken.xml", "<PIDQuarnLibraryConfiguration>\n<Classification_Root_ID>\n");
    Vantor::Reference::ManagedServer::LoadSnapshot(
        tree.Write("server.json",
                   R"({"serverVersion": [5, 3, 0], "items": [{"id": "CFG-BROKEN", "revision": "A",
                         "datasets": [{"kind": "Text", "file": "broken.xml"}]}]})"));
    Vantor::Reference::HostApplication::SetManagedMode(true);
    // Managed mode together with rule 0 makes the lookup take the managed preference instead of
    // the native one.
    Preferences::SetInt("Schematic_Library_ConfigurationFile_Rules", 0);
    Preferences::SetString("Schematic_Library_ConfigurationFile_Quarn", "@DB/CFG-BROKEN/A");
    SchematicApp& app = ReusoTest::RegisteredApp();

    // The path of the local copy is needed for the check below, as the message has to name both
    // the item and its download.
    UString downloaded;
    app.GetSchematicLibraryConfigureFile(downloaded);
    ASSERT_NE(downloaded, "");
    // Other displays may accompany it, but this code must appear once even though two readers meet
    // the same broken file.
    EXPECT_THAT(ReusoTest::DisplayedErrorCodes(), testing::Contains(70055010).Times(1));
    EXPECT_THAT(ReusoTest::DisplayedTexts(),
                testing::Contains(testing::AllOf(HasSubstr("@DB/CFG-BROKEN/A"),
                                                 HasSubstr("downloaded as " + downloaded.utf8()),
                                                 HasSubstr("line 2"))));
}

TEST_F(SchematicConfiguration, AManagedDownloadWithoutFileIsReportedAndTheDefaultFileRead) {
    ::setenv("TMPDIR", tree.Folder("host-tmp").c_str(), 1);
    // The item has no datasets, so the download yields no file.
    Vantor::Reference::ManagedServer::LoadSnapshot(tree.Write(
        "server.json",
        R"({"serverVersion": [5, 3, 0], "items": [{"id": "CFG-EMPTY", "revision": "A"}]})"));
    Vantor::Reference::HostApplication::SetManagedMode(true);
    Preferences::SetInt("Schematic_Library_ConfigurationFile_Rules", 0);
    Preferences::SetString("Schematic_Library_ConfigurationFile_Quarn", "@DB/CFG-EMPTY/A");
    WriteDefault("<Disciplines>" + Discipline("Piping") + "</Disciplines>");
    SchematicApp& app = ReusoTest::RegisteredApp();

    // Filled beforehand to show that the lookup empties the argument when it finds nothing.
    UString path = "stale";
    app.GetSchematicLibraryConfigureFile(path);
    EXPECT_EQ(path, "");
    EXPECT_THAT(ReusoTest::DisplayedTexts(),
                testing::Contains("Configuration file  does not exist."));
    EXPECT_THAT(app.GetDisciplines(), ElementsAre("Piping"));
}

TEST_F(SchematicConfiguration, TheCachedPathIsLookedUpAgainOnceItsFileIsGone) {
    const std::string first = tree.Write("first.xml", Configuration(""));
    UseConfiguration(first);
    const SchematicApp& app = *SchematicApp::GetInstance();
    UString path;
    app.GetSchematicLibraryConfigureFile(path);
    EXPECT_EQ(path, first);
    const std::string second = tree.Write("second.xml", Configuration(""));
    UseConfiguration(second);
    app.GetSchematicLibraryConfigureFile(path);
    // The preference already names the second file, yet the first is returned because it still
    // exists.
    EXPECT_EQ(path, first) << "kept while its file is there";
    // With its file removed the kept path no longer counts, and the next call asks the preference
    // again.
    std::remove(first.c_str());
    app.GetSchematicLibraryConfigureFile(path);
    EXPECT_EQ(path, second);
}

TEST_F(SchematicConfiguration, SameNamedDisciplinesStayAndLookupsTakeTheFirst) {
    // Written in lower case on purpose: the match with Piping in the file ignores case. Without a
    // match, the variable below would be empty.
    Preferences::SetString("Schematic_DefaultDiscipline", "piping");
    UseConfiguration(tree.Write(
        "plant.xml",
        Configuration("<Disciplines>" + Discipline("Piping", Fitting("Tee", "first", "")) +
                      Discipline("Piping", Fitting("Tee", "second", "")) + "</Disciplines>")));
    EXPECT_THAT(ReusoTest::RegisteredApp().GetDisciplines(), ElementsAre("Piping", "Piping"));
    EXPECT_EQ(Env("SCHEMATIC_GENERIC_TEE"), "first");
}

// The preferred discipline is missing from the file. The Nozzle fitting of Piping must not step in
// for it, so its variables end up empty.
TEST_F(SchematicConfiguration, GenericFittingsComeOnlyFromTheInitialDiscipline) {
    Preferences::SetString("Schematic_DefaultDiscipline", "HVAC");
    UseConfiguration(tree.Write(
        "plant.xml",
        Configuration("<Disciplines>" + Discipline("Piping", Fitting("NOZZLE", "/n.xml", "/n")) +
                      "</Disciplines>")));
    ReusoTest::RegisteredApp();
    EXPECT_EQ(Env("SCHEMATIC_GENERIC_NOZZLE"), "");
    EXPECT_EQ(Env("SCHEMATIC_NOZZLE_DIR"), "");
}

TEST_F(SchematicConfiguration, InitialDisciplineIsPipingUntilThePreferenceHasAValue) {
    // Called through the routing interface, which must give the same kind of answer as the
    // application itself.
    const Vantor::CavelReuso::IApplication& routingSide = *SchematicApp::GetInstance();
    Preferences::SetString("Schematic_DefaultDiscipline", "");
    EXPECT_EQ(routingSide.GetInitialDiscipline(), "Piping");
    EXPECT_EQ(routingSide.GetInitialDiscipline(), "Piping");
    // An empty value is not kept: both calls ask the preference and both fall back to Piping.
    EXPECT_EQ(HostCalls::Of("PMAN_get_string"), 2u) << "an empty value is asked again";

    Preferences::SetString("Schematic_DefaultDiscipline", "Instrumentation");
    EXPECT_EQ(routingSide.GetInitialDiscipline(), "Instrumentation");
    Preferences::SetString("Schematic_DefaultDiscipline", "HVAC");
    // The first value that is not empty is held, so the later change to HVAC has no effect.
    EXPECT_EQ(routingSide.GetInitialDiscipline(), "Instrumentation") << "kept for the process";
}

TEST_F(SchematicConfiguration, SpecificationFolderComesFromItsPreferenceInEveryMode) {
    Preferences::SetString("Schematic_SpecificationsFolder_WIN", "$SCHEMATIC_APP_DIR/specs");
    // An empty configuration suffices, since the folder comes from the preference and not from
    // this file.
    UseConfiguration(tree.Write("plant.xml", Configuration("")));
    const auto configuration = ReusoTest::RegisteredApp().GetConfiguration();
    EXPECT_TRUE(configuration.pipeSpecUseNativeFolder);
    EXPECT_EQ(configuration.pipeSpecNativeFolder, tree.Path("app") + "/specs");
}

}  // namespace

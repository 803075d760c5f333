// The native library configuration: logical names of the environment table
// expanded into files and folders, which exist or are left out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/reference/HostCalls.h"
#include "host/reference/Preferences.h"
#include "host/reference/ProcessEnvironment.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "support/TempTree.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Vantor::UString;
using Vantor::UStringList;
using Vantor::Reference::HostCalls;
using Vantor::SchematicReuso::Application;
using Vantor::SchematicReuso::ApplicationConfiguration;

// Enters logical names into the environment table, lets the application read that table, and
// compares the resulting configuration with files and folders made in a temporary tree. A table
// entry normally refers to a process variable, so a test can alter either the entry or the
// variable between readings. The derived class only makes the reading step public, which lets a
// test decide when and how often it runs. That count matters: folder lists grow with each reading
// of the same object, while single values are replaced.
class TestApplication : public Application {
public:
    using Application::ReadApplicationData;
};

// Joins the folders with colons, so a, b becomes a:b. An empty list gives an empty string.
std::string PathList(std::initializer_list<std::string> directories) {
    std::string list;
    for (const std::string& directory : directories) {
        list += (list.empty() ? "" : ":") + directory;
    }
    return list;
}

// googletest builds a new fixture for each test, so tree and application start afresh. The process
// environment does not: variables set by a test outlive its fixture.
class NativeConfiguration : public testing::Test {
protected:
    // Enters name into the table as a reference to a process variable of its own
    // that holds value.
    void Define(const std::string& name, const std::string& value) {
        ::setenv(Variable(name).c_str(), value.c_str(), 1);
        // The table holds only the reference: for TEE_DIR it is $NATIVE_TEST_TEE_DIR, and the
        // folders stand in the process variable of that name. Setting the variable again therefore
        // changes the next reading without touching the table.
        app.SetEnvironmentVariable(name, "$" + Variable(name));
    }
    // The prefix keeps these variables apart from names such as PID_TEE_DIR, which the tests set
    // directly in the process environment.
    static std::string Variable(const std::string& name) { return "NATIVE_TEST_" + name; }

    ReusoTest::TempTree tree;
    // Declared after tree and so destroyed before it: the folders outlive the application that
    // refers to them.
    TestApplication app;
};

TEST_F(NativeConfiguration, EveryLogicalNameFillsItsOwnMemberAndListsKeepOnlyExistingFolders) {
    // This path is named but not created. It stands first, in the middle and last in the lists
    // below, so leaving it out is checked at each position.
    const std::string missing = tree.Path("missing");
    Define("LIBRARY_CONFIG_FILE", tree.Write("library.xml", "<LibraryConfiguration/>"));
    Define("LIBRARY_DIR", tree.Folder("library"));
    // Folder b comes before a on purpose: the result has to keep the given order, and a sorted
    // list would fail the check.
    Define("LINE_TYPE_DIR", PathList({tree.Folder("lines/b"), missing, tree.Folder("lines/a")}));
    Define("TEE_DIR", PathList({tree.Folder("tees"), missing}));
    ::setenv("PID_TEE_DIR", PathList({missing, tree.Folder("pid-tees")}).c_str(), 1);
    Define("GENERIC_TEE", tree.Write("tee.xml", "t"));
    Define("GENERIC_INSTRUMENT_TEE", tree.Write("instrument_tee.xml", "t"));
    Define("GENERIC_INSTRUMENT_PIPING_TEE", tree.Write("instrument_piping_tee.xml", "t"));
    // The second entry lies below a folder that does exist, which must not be enough to let it in.
    Define("NOZZLE_DIR", PathList({tree.Folder("nozzles"), tree.Path("nozzles/missing")}));
    Define("GENERIC_NOZZLE", tree.Write("nozzle.xml", "n"));
    Define("GENERIC_INSTRUMENT_NOZZLE", tree.Write("instrument_nozzle.xml", "n"));
    Define("INSTRUMENTATION_DIR", PathList({missing, tree.Folder("instruments")}));
    Define("GENERIC_INSTRUMENT_SYMBOL", tree.Write("instrument.xml", "i"));
    // Read in managed mode only.
    Define("SPECIFICATION_DIR", tree.Folder("specs"));
    // Set although it must have no effect here: defaultSpecification is expected to stay empty
    // below.
    Vantor::Reference::Preferences::SetString("PID_DefaultSpecification", "CS150");

    // Placed directly before the reading, so that the zero call counts checked at the end concern
    // the reading and not the preparation.
    HostCalls::Reset();
    app.ReadApplicationData();
    const ApplicationConfiguration configuration = app.GetConfiguration();

    EXPECT_EQ(configuration.libraryConfigFile, tree.Path("library.xml"));
    EXPECT_EQ(configuration.libraryDir, tree.Path("library"));
    EXPECT_THAT(configuration.lineTypeDirs,
                ElementsAre(tree.Path("lines/b"), tree.Path("lines/a")));
    EXPECT_THAT(configuration.teeDirs, ElementsAre(tree.Path("tees"), tree.Path("pid-tees")))
        << "TEE_DIR first, then PID_TEE_DIR";
    EXPECT_EQ(configuration.genericTeeId, tree.Path("tee.xml"));
    EXPECT_EQ(configuration.genericInstrumentTeeId, tree.Path("instrument_tee.xml"));
    EXPECT_EQ(configuration.genericInstrumentPipingTeeId, tree.Path("instrument_piping_tee.xml"));
    EXPECT_THAT(configuration.nozzleDirs, ElementsAre(tree.Path("nozzles")));
    EXPECT_EQ(configuration.genericNozzleId, tree.Path("nozzle.xml"));
    EXPECT_EQ(configuration.genericInstrumentNozzleId, tree.Path("instrument_nozzle.xml"));
    EXPECT_THAT(configuration.instrumentationDirs, ElementsAre(tree.Path("instruments")));
    EXPECT_EQ(configuration.genericInstrumentationId, tree.Path("instrument.xml"));
    // The reading sets this number itself; no table entry supplies it. The last test finds the
    // same 5 after two readings.
    EXPECT_EQ(configuration.memberViewSymbolTypes, 5);

    // What only managed mode sets stays as constructed.
    EXPECT_EQ(configuration.pipeSpecNativeFolder, "");
    EXPECT_TRUE(configuration.pipeSpecUseNativeFolder);
    EXPECT_EQ(configuration.defaultSpecification, "");
    EXPECT_EQ(configuration.symbolDatasetType, "");
    EXPECT_EQ(configuration.classificationRootId, "");
    // The test's own setenv calls are not counted among these assignments, since the list must be
    // empty even after them.
    EXPECT_THAT(Vantor::Reference::ProcessEnvironment::Assignments(), IsEmpty());
    EXPECT_EQ(HostCalls::Of("CavelReuso::IApplication::GetPIDLibraryConfigureFile"), 0u);
    EXPECT_EQ(HostCalls::Of("ReusoUtils::ValidateClassLists"), 0u);
}

TEST_F(NativeConfiguration, PidTeeDirFillsTheTeeFoldersWhenTeeDirYieldsNone) {
    ::setenv("PID_TEE_DIR", PathList({tree.Folder("tees/b"), tree.Folder("tees/a")}).c_str(), 1);
    // An existing path of the wrong kind: a check for mere existence would take it as a folder.
    const std::string file = tree.Write("not-a-folder.xml", "x");
    // How TEE_DIR comes to name no existing folder.
    const std::vector<std::function<void(TestApplication&)>> teeDirs = {
        [](TestApplication&) {},  // not in the table
        [](TestApplication& a) { a.SetEnvironmentVariable("TEE_DIR", "$NATIVE_TEST_UNDEFINED"); },
        [&](TestApplication& a) {
            a.SetEnvironmentVariable("TEE_DIR", PathList({tree.Path("gone"), tree.Path("lost")}));
        },
        [&](TestApplication& a) { a.SetEnvironmentVariable("TEE_DIR", file); },
    };
    for (std::size_t i = 0; i < teeDirs.size(); ++i) {
        // Each case needs its own application because folder lists are appended to. With a shared
        // one, the second case would find four folders instead of two.
        TestApplication fresh;
        teeDirs[i](fresh);
        fresh.ReadApplicationData();
        EXPECT_THAT(fresh.GetConfiguration().teeDirs,
                    ElementsAre(tree.Path("tees/b"), tree.Path("tees/a")))
            << "case " << i;
    }
}

// Reads good values once, then spoils all of them in four ways and reads again with the same
// application. What the first reading stored must survive each time.
TEST_F(NativeConfiguration, SingleValuesThatDoNotResolveLeaveTheirMemberUnchanged) {
    struct Single {
        const char* name;
        bool directory;
        // A pointer to member lets one loop check eight different fields: first.*single.member
        // picks the field that belongs to the name.
        UString ApplicationConfiguration::*member;
    };
    const Single singles[] = {
        {"LIBRARY_CONFIG_FILE", false, &ApplicationConfiguration::libraryConfigFile},
        {"LIBRARY_DIR", true, &ApplicationConfiguration::libraryDir},
        {"GENERIC_TEE", false, &ApplicationConfiguration::genericTeeId},
        {"GENERIC_INSTRUMENT_TEE", false, &ApplicationConfiguration::genericInstrumentTeeId},
        {"GENERIC_INSTRUMENT_PIPING_TEE", false,
         &ApplicationConfiguration::genericInstrumentPipingTeeId},
        {"GENERIC_NOZZLE", false, &ApplicationConfiguration::genericNozzleId},
        {"GENERIC_INSTRUMENT_NOZZLE", false, &ApplicationConfiguration::genericInstrumentNozzleId},
        {"GENERIC_INSTRUMENT_SYMBOL", false, &ApplicationConfiguration::genericInstrumentationId},
    };
    for (const Single& single : singles) {
        // Creates what the entry expects, a folder for LIBRARY_DIR and a file for the others, each
        // named after its entry so that no two values are equal.
        Define(single.name, single.directory ? tree.Folder(single.name)
                                             : tree.Write(std::string(single.name) + ".xml", "x"));
    }
    app.ReadApplicationData();
    const ApplicationConfiguration first = app.GetConfiguration();
    for (const Single& single : singles) {
        // Without this check a member that was never filled would pass the comparisons below, as
        // empty equals empty.
        ASSERT_NE(first.*single.member, "") << single.name;
    }

    // One path of each kind, for the wrong-kind case: a folder entry is given the file and a file
    // entry the folder.
    const std::string aFile = tree.Write("other.xml", "x");
    const std::string aFolder = tree.Folder("other");
    struct Unresolved {
        const char* what;
        std::function<void(const Single&)> apply;
    };
    const Unresolved cases[] = {
        {"missing path",
         [&](const Single& s) {
             ::setenv(Variable(s.name).c_str(), tree.Path("gone").c_str(), 1);
         }},
        {"wrong kind",
         [&](const Single& s) {
             ::setenv(Variable(s.name).c_str(), (s.directory ? aFile : aFolder).c_str(), 1);
         }},
        {"undefined variable", [&](const Single& s) { ::unsetenv(Variable(s.name).c_str()); }},
        {"empty table text", [&](const Single& s) { app.SetEnvironmentVariable(s.name, ""); }},
    };
    // The cases build on each other's state, so their order counts. The last one empties the table
    // text itself; after it, changes to the process variables would no longer reach the
    // application.
    for (const Unresolved& c : cases) {
        for (const Single& single : singles) {
            c.apply(single);
        }
        app.ReadApplicationData();
        const ApplicationConfiguration again = app.GetConfiguration();
        for (const Single& single : singles) {
            EXPECT_EQ(again.*single.member, first.*single.member) << single.name << ": " << c.what;
        }
    }
}

TEST_F(NativeConfiguration, ReadingAgainAppendsEveryFolderListAndAssignsSingleValuesAnew) {
    Define("LINE_TYPE_DIR", tree.Folder("lines"));
    Define("TEE_DIR", tree.Folder("tees"));
    ::setenv("PID_TEE_DIR", tree.Folder("pid-tees").c_str(), 1);
    Define("NOZZLE_DIR", tree.Folder("nozzles"));
    Define("INSTRUMENTATION_DIR", tree.Folder("instruments"));
    Define("GENERIC_TEE", tree.Write("first_tee.xml", "t"));
    app.ReadApplicationData();

    // Overwrites the variable behind the same table entry, so the second reading finds another
    // file.
    Define("GENERIC_TEE", tree.Write("second_tee.xml", "t"));
    app.ReadApplicationData();
    const ApplicationConfiguration configuration = app.GetConfiguration();

    EXPECT_THAT(configuration.lineTypeDirs, ElementsAre(tree.Path("lines"), tree.Path("lines")));
    // The second reading appends its whole result after the first: TEE_DIR and PID_TEE_DIR folders
    // alternate, and duplicates are not removed.
    EXPECT_THAT(configuration.teeDirs, ElementsAre(tree.Path("tees"), tree.Path("pid-tees"),
                                                   tree.Path("tees"), tree.Path("pid-tees")));
    EXPECT_THAT(configuration.nozzleDirs, ElementsAre(tree.Path("nozzles"), tree.Path("nozzles")));
    EXPECT_THAT(configuration.instrumentationDirs,
                ElementsAre(tree.Path("instruments"), tree.Path("instruments")));
    EXPECT_EQ(configuration.genericTeeId, tree.Path("second_tee.xml"));
    EXPECT_EQ(configuration.memberViewSymbolTypes, 5);
}

}  // namespace

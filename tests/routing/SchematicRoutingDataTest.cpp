// The schematic application's own routing data in native mode: the connection line types
// of its disciplines and the port equipments of its nozzle directories, an equipment file
// listed as the objects it holds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/Preferences.h"
#include "host/symbollibrary/FileReader.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "routing/RoutingTestSupport.h"
#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"
#include "support/TempTree.h"

namespace RoutingTests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Pair;
using Vantor::Reference::HostCalls;
using Vantor::SchematicReuso::SchematicApp;

// The disciplines are built for distinct cases. Piping occurs twice with one line directory each,
// Instrumentation names two directories separated by a colon of which one is never created,
// Electrical has no connection at all, and HVAC points its line path at the nozzle directory,
// where no connection symbol lies. References appear both as $NAME and ${NAME}.
const char* const kConfiguration = R"(<?xml version="1.0"?>
<DiagrammingConfiguration><Disciplines>
  <Discipline><Name>Piping</Name>
    <Fittings><Fitting name="Nozzle"><Generic/><Path>$NOZZLES</Path></Fitting></Fittings>
    <Connection><LineTypePath>$PIPING_LINES</LineTypePath></Connection>
  </Discipline>
  <Discipline><Name>Instrumentation</Name>
    <Connection><LineTypePath>$SIGNAL_LINES:$MISSING_LINES</LineTypePath></Connection>
  </Discipline>
  <Discipline><Name>Piping</Name>
    <Connection><LineTypePath>${UTILITY_LINES}</LineTypePath></Connection>
  </Discipline>
  <Discipline><Name>Electrical</Name></Discipline>
  <Discipline><Name>HVAC</Name>
    <Connection><LineTypePath>$NOZZLES</LineTypePath></Connection>
  </Discipline>
</Disciplines></DiagrammingConfiguration>
)";

// The singleton registered on a native library whose configuration names the
// directories written here.
class SchematicRoutingData : public testing::Test {
protected:
    // The variables and directories are in place before the application registers, because the
    // configuration refers to directories only through those variables. MISSING_LINES gets a path
    // without a folder being made for it, so one entry of the Instrumentation path leads nowhere.
    SchematicRoutingData() {
        for (const auto& [variable, folder] :
             {std::pair<const char*, const char*>{"NOZZLES", "nozzles"},
              {"PIPING_LINES", "lines/piping"},
              {"SIGNAL_LINES", "lines/signal"},
              {"UTILITY_LINES", "lines/utility"},
              {"ALL_LINES", "lines/all"}}) {
            ::setenv(variable, tree.Folder(folder).c_str(), 1);
        }
        ::setenv("MISSING_LINES", tree.Path("lines/missing").c_str(), 1);
        ::setenv("SCHEMATIC_APP_DIR", tree.Folder("app").c_str(), 1);
        process = WriteSymbol(tree, "lines/piping/process.xml", "Process line", 2);
        signal = WriteSymbol(tree, "lines/signal/signal.xml", "Signal line", 2);
        utility = WriteSymbol(tree, "lines/utility/utility.xml", "Utility line", 2);
        assigned = WriteSymbol(tree, "lines/all/assigned.xml", "Assigned line", 2);
        // Main object N1 and three listed objects, the last with an empty name. The tests expect
        // ids for N1 and N2 only, so the empty name must never turn into an entry such as
        // "vessel.xml|".
        vessel =
            WriteSymbol(tree, "nozzles/vessel.xml", "Vessel", 4, Objects("N1", {"N1", "N2", ""}));
        plainPort = WriteSymbol(tree, "nozzles/plain_port.xml", "Plain port", 4);
        // A symbol of type 1 among the ports of type 4: it has to stay out of the port list
        // although it lies in the nozzle directory and holds an object.
        WriteSymbol(tree, "nozzles/node.xml", "Node", 1, Objects("", {"X"}));
        tree.Write("nozzles/archive.qaf", "<SymbolArchive/>");
        Vantor::Reference::Preferences::SetString("Schematic_Library_ConfigurationFile_WIN",
                                                  tree.Write("plant.xml", kConfiguration));

        SchematicApp* instance = SchematicApp::GetInstance();
        // The table entry the configuration file does not give: the application's own
        // line-type directories, which answer when a discipline has no line types.
        instance->SetEnvironmentVariable("LINE_TYPE_DIR", "$ALL_LINES");
        instance->RegisterApplication(&navigatorRegistry, &routingRegistry);
        app = instance;
    }

    // The call goes through the routing interface, as the routing side would make it, whereas
    // display names are asked of the application object directly.
    UStringNoCaseMap ConnectionLineTypes(const char* discipline) {
        Vantor::CavelReuso::IApplication& routingSide = *app;
        return routingSide.GetConnectionLineTypes(discipline);
    }

    ReusoTest::TempTree tree;
    Vantor::DiagrammingReuso::ApplicationRegistry navigatorRegistry;
    Vantor::CavelReuso::ApplicationRegistry routingRegistry;
    // Points at the process-wide singleton, so the fixture does not own it.
    SchematicApp* app = nullptr;
    std::string process, signal, utility, assigned, vessel, plainPort;
};

// An empty discipline name selects all disciplines. HVAC's directory and the one that does not
// exist add nothing, and the assigned line is absent because the application's own directories
// answer only when the selection yields no line type. Keys are full paths, so lines/piping sorts
// before lines/signal and lines/utility.
TEST_F(SchematicRoutingData, ConnectionLineTypesOfTheSelectedDisciplinesDirectories) {
    EXPECT_THAT(ConnectionLineTypes(""), ElementsAre(Key(process), Key(signal), Key(utility)));
    // Both disciplines named Piping, letter case ignored.
    EXPECT_THAT(ConnectionLineTypes("piping"),
                ElementsAre(Pair(process, app->GetNativeDisplayName(process)),
                            Pair(utility, app->GetNativeDisplayName(utility))));
    EXPECT_THAT(ConnectionLineTypes("Instrumentation"), ElementsAre(Key(signal)));
}

// The interface is looked up by library name and type name, then searched by a plain substring of
// the line type's path. "/lines/" occurs in all three paths, so key order decides and the process
// line wins. The assigned line is not found because the disciplines do have line types here.
TEST_F(SchematicRoutingData, TheExportedInterfaceFindsTheFirstLineTypeContainingAText) {
    auto* exported = static_cast<Vantor::SchematicReuso::ILibSchematicReusoInterface*>(
        Vantor::System::LibraryCallbackRegistrant::GetInterfaceInternal(
            Vantor::SchematicReuso::kLibraryName,
            typeid(Vantor::SchematicReuso::ILibSchematicReusoInterface).name()));
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->FindConnectionLineType("/lines/"), process);  // the first in key order
    EXPECT_EQ(exported->FindConnectionLineType("signal.xml"), signal);
    EXPECT_EQ(exported->FindConnectionLineType("SIGNAL"), "");  // the text's letter case counts
    EXPECT_EQ(exported->FindConnectionLineType("assigned.xml"), "");  // not a connection line type
}

// Each of the three names ends at the fallback directory for a different reason: no path
// configured, a path without connection symbols, and no such discipline.
TEST_F(SchematicRoutingData, WithoutLineTypesTheAssignedOnesAnswerAndNothingIsCached) {
    // Electrical names no directory; HVAC's holds no connection symbol.
    for (const char* discipline : {"Electrical", "HVAC", "Unknown"}) {
        EXPECT_THAT(ConnectionLineTypes(discipline), ElementsAre(Key(assigned))) << discipline;
    }
    // "piping" selects two disciplines with one directory each, so one request reads two folders
    // and two requests read four. A cached answer would have left the count at 2.
    HostCalls::Reset();
    ConnectionLineTypes("piping");
    ConnectionLineTypes("piping");
    EXPECT_EQ(HostCalls::Of("ReusoUtils::AskNativeFolderContents"), 4u);
}

// Managed mode does not replace the directories by another source: one request for "piping" still
// reads its two folders.
TEST_F(SchematicRoutingData, InManagedModeTheDisciplineDirectoriesAreStillScanned) {
    Vantor::Reference::HostApplication::SetManagedMode(true);
    HostCalls::Reset();
    ConnectionLineTypes("piping");
    EXPECT_EQ(HostCalls::Of("ReusoUtils::AskNativeFolderContents"), 2u);
}

// The vessel contributes one entry per named object, shown under the object's name, while a port
// file without objects is one entry under its own display name. The second request reads no
// folder, so ports are kept after the first one, unlike line types.
TEST_F(SchematicRoutingData, AnEquipmentFileIsListedAsItsObjectsAPortFileAsItself) {
    Vantor::DiagrammingReuso::IApplication& navigatorSide = *app;
    EXPECT_THAT(navigatorSide.GetPortEquipments(),
                ElementsAre(Pair(plainPort, app->GetNativeDisplayName(plainPort)),
                            Pair(vessel + "|N1", "N1"), Pair(vessel + "|N2", "N2")));
    // The archive was asked for too (file type 2), but its symbol type is not a port's.
    HostCalls::Reset();
    navigatorSide.GetPortEquipments();
    EXPECT_EQ(HostCalls::Of("ReusoUtils::AskNativeFolderContents"), 0u);
}

// The host gives a symbol archive no symbol type of its own; this application takes every
// archive for a port symbol, and can fail its nth answer.
class ArchivesArePorts : public SchematicApp {
public:
    // Sets the nozzle directory directly, so these objects need neither the singleton nor a
    // registration or configuration file.
    explicit ArchivesArePorts(std::string directory) { nozzleDirs = {UString(directory)}; }

    // Every call is counted before anything else, so a set failure strikes exactly once: answers
    // moves past failing and a later run goes through. With failing at 0 it never strikes, because
    // the first count is already 1. The size check keeps the subtraction of 4 from wrapping on
    // short ids.
    int GetSymbolType(const UString& symbolId) override {
        if (++answers == failing) {
            throw std::runtime_error("the host failed");
        }
        const std::string& id = symbolId.utf8();
        const bool archive = id.size() > 4 && id.compare(id.size() - 4, 4, ".qaf") == 0;
        return archive ? Vantor::Diagramming::SymbolLibrary::PortSymbol
                       : SchematicApp::GetSymbolType(symbolId);
    }

    int failing = 0;
    int answers = 0;
};

TEST_F(SchematicRoutingData, AnArchiveOfPortTypeInANozzleDirectoryIsListed) {
    ArchivesArePorts app(tree.Path("nozzles"));
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    const std::string archive = tree.Path("nozzles/archive.qaf");
    EXPECT_THAT(navigatorSide.GetPortEquipments(),
                ElementsAre(Pair(archive, app.GetNativeDisplayName(archive)), Key(plainPort),
                            Key(vessel + "|N1"), Key(vessel + "|N2")));
}

// The third type request throws while the list is partly built. The second call must give all four
// entries, the archive, the plain port, N1 and N2; had the partial list been stored as the answer,
// it would come back short.
TEST_F(SchematicRoutingData, NativePortsAreKeptOnlyOnceComplete) {
    ArchivesArePorts app(tree.Path("nozzles"));
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    app.failing = 3;  // after the first port was listed
    EXPECT_THROW(navigatorSide.GetPortEquipments(), std::runtime_error);
    EXPECT_EQ(navigatorSide.GetPortEquipments().size(), 4u);
}

// The main object is put in front and the object list follows in full, so N1 appears twice and
// callers must expect the duplicate. A main object alone is not enough: with no listed objects the
// result is empty, as it is for a port file without any.
TEST_F(SchematicRoutingData, AnEquipmentFilesIdsPutTheMainObjectFirst) {
    Vantor::DiagrammingReuso::IApplication& navigatorSide = *app;
    EXPECT_THAT(navigatorSide.GetSymbolIdsOfEquipments(vessel),
                ElementsAre(vessel + "|N1", vessel + "|N1", vessel + "|N2"));
    const std::string mainOnly =
        WriteSymbol(tree, "other/main_only.xml", "Main only", 4, Objects("M", {}));
    EXPECT_THAT(navigatorSide.GetSymbolIdsOfEquipments(mainOnly), IsEmpty());
    EXPECT_THAT(navigatorSide.GetSymbolIdsOfEquipments(plainPort), IsEmpty());
}

}  // namespace
}  // namespace RoutingTests

// The schematic application's own navigator predicates: equipment files inside and outside
// the symbol designer, the specification's rows for classified and native ids, tee
// directories compared by path components, and valid part symbols.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Preferences.h"
#include "routing/RoutingTestSupport.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"
#include "support/TempTree.h"

namespace RoutingTests {
namespace {

using Vantor::Reference::HostApplication;
using Vantor::SchematicReuso::SchematicApp;

const char* const kConfiguration = R"(<?xml version="1.0"?>
<DiagrammingConfiguration><Disciplines>
  <Discipline><Name>Piping</Name>
    <Fittings>
      <Fitting name="Nozzle"><Generic/><Path>$NOZZLES</Path></Fitting>
      <Fitting name="Tee"><Generic/><Path>$TEES</Path></Fitting>
    </Fittings>
  </Discipline>
</Disciplines></DiagrammingConfiguration>
)";

// The singleton registered on a native library with a nozzle directory, a tee directory
// (and a second one through PID_TEE_DIR, written with a trailing separator).
class SchematicFilter : public testing::Test {
protected:
    SchematicFilter() {
        ::setenv("TMPDIR", tree.Folder("host-tmp").c_str(), 1);
        ::setenv("NOZZLES", tree.Folder("nozzles").c_str(), 1);
        ::setenv("TEES", tree.Folder("lib/tees").c_str(), 1);
        ::setenv("PID_TEE_DIR", (tree.Folder("lib/more") + "/").c_str(), 1);
        vessel = WriteSymbol(tree, "nozzles/vessel.xml", "Vessel", 4, Objects("N1", {"N1", "N2"}));
        Vantor::Reference::Preferences::SetString("Schematic_Library_ConfigurationFile_WIN",
                                                  tree.Write("plant.xml", kConfiguration));
        app = SchematicApp::GetInstance();
        app->RegisterApplication(&navigatorRegistry, &routingRegistry);
    }

    Vantor::DiagrammingReuso::IApplication& Navigator() { return *app; }

    ReusoTest::TempTree tree;
    Vantor::DiagrammingReuso::ApplicationRegistry navigatorRegistry;
    Vantor::CavelReuso::ApplicationRegistry routingRegistry;
    SchematicApp* app = nullptr;
    std::string vessel;
};

TEST_F(SchematicFilter, AnEquipmentFileIsItsObjectsOutsideTheDesignerAndItselfInside) {
    EXPECT_TRUE(Navigator().IsICOFilterOut(vessel));
    EXPECT_FALSE(Navigator().IsICOFilterOut(vessel + "|N1"));
    HostApplication::SetInSymbolDesigner(true);
    EXPECT_FALSE(Navigator().IsICOFilterOut(vessel));
    EXPECT_TRUE(Navigator().IsICOFilterOut(vessel + "|N2"));
    EXPECT_FALSE(Navigator().IsICOFilterOut(""));
}

TEST_F(SchematicFilter, ASymbolIsHiddenWhenARelationshipNodeHasNoRowForIt) {
    HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(kSnapshot);
    EXPECT_FALSE(Navigator().IsICOFilterOut("PID_NOZZLES::NOZ-2"));  // no specification

    // SS316 holds relationships at PID_NOZZLES, whose node has a row for NOZ-1 only.
    Vantor::Routing::ReuseLibraryDatabase::Get()->SetCurrentSpecification("SS316");
    EXPECT_FALSE(Navigator().IsICOFilterOut("PID_NOZZLES::NOZ-1"));
    EXPECT_TRUE(Navigator().IsICOFilterOut("PID_NOZZLES::NOZ-2"));
    // CS150 also holds relationships at PID_PIPE_STOCK, whose node has no row for NOZ-1.
    Vantor::Routing::ReuseLibraryDatabase::Get()->SetCurrentSpecification("CS150");
    EXPECT_TRUE(Navigator().IsICOFilterOut("PID_NOZZLES::NOZ-1"));
    EXPECT_TRUE(Navigator().IsICOFilterOut("@DB/SYM-NOZZLE/A"));  // no object name at all

    // ROWS-FIRST relates PID_NOZZLES, which has a row for NOZ-1, then PID_PIPE_STOCK, which
    // has one for STK-CS-2 only: a row at the first node does not decide.
    Vantor::Routing::ReuseLibraryDatabase::Get()->SetCurrentSpecification("ROWS-FIRST");
    EXPECT_TRUE(Navigator().IsICOFilterOut("PID_NOZZLES::NOZ-1"));
    EXPECT_TRUE(Navigator().IsICOFilterOut("PID_PIPE_STOCK::STK-CS-2"));
}

// The row's name follows the id's form in either mode: a native id seen in managed mode is
// judged by the object after its file, a classified id by its object part. Only a text of
// both forms is read as the mode's.
TEST_F(SchematicFilter, ASymbolIsJudgedByTheObjectNameOfItsFormInEitherMode) {
    HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(kSnapshot);
    Vantor::Routing::ReuseLibraryDatabase::Get()->SetCurrentSpecification("SS316");
    const std::string plain = WriteSymbol(tree, "other/plain.xml", "Plain", 4);
    const std::string colons = WriteSymbol(tree, "other/a::NOZ-1.xml", "Colons", 4);
    const struct {
        std::string symbolId;
        bool hiddenInManagedMode;
        bool hiddenInNativeMode;
    } cases[] = {
        {plain + "|NOZ-1", false, false},
        {plain + "|NOZ-2", true, true},
        {"PID_NOZZLES::NOZ-1", false, false},
        {"PID_NOZZLES::NOZ-2", true, true},
        // Both forms: managed mode reads the object "NOZ-1.xml|NOZ-1", native mode NOZ-1.
        {colons + "|NOZ-1", true, false},
    };
    for (const bool managed : {true, false}) {
        HostApplication::SetManagedMode(managed);
        for (const auto& c : cases) {
            EXPECT_EQ(Navigator().IsICOFilterOut(c.symbolId),
                      managed ? c.hiddenInManagedMode : c.hiddenInNativeMode)
                << c.symbolId << (managed ? " in managed mode" : " in native mode");
        }
    }
}

TEST_F(SchematicFilter, AFileInsideATeeDirectoryIsHiddenOneBesideItIsNot) {
    struct Case {
        std::string file;
        bool hidden;
    };
    const Case cases[] = {
        {WriteSymbol(tree, "lib/tees/equal.xml", "Equal", 1), true},
        {WriteSymbol(tree, "lib/tees/reducing/r.xml", "Reducing", 1), true},
        {WriteSymbol(tree, "lib/tees_old/equal.xml", "Old equal", 1), false},
        {WriteSymbol(tree, "lib/more/m.xml", "More", 4), true},
        {WriteSymbol(tree, "lib/more_tees/m.xml", "More tees", 4), false},
        {tree.Path("lib//tees/./equal.xml"), true},
        {WriteSymbol(tree, "lib/lines/line.xml", "Line", 2), true},  // no member view type
        {WriteSymbol(tree, "lib/valves/gate.xml", "Gate", 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Navigator().IsFileFilterOut(c.file), c.hidden) << c.file;
    }
}

TEST_F(SchematicFilter, AValidPartSymbolIsAPartThatCarriesASymbol) {
    const std::string part = tree.Write(
        "parts/pump.xml", "<Part name=\"Pump\"><Symbol name=\"Pump\" type=\"1\"/></Part>");
    EXPECT_TRUE(Navigator().IsValidPartSymbol(part));
    EXPECT_TRUE(Navigator().IsValidPartSymbol(part + "|OBJECT"));
    EXPECT_FALSE(Navigator().IsValidPartSymbol(vessel));  // a definition file, not a part
    EXPECT_FALSE(Navigator().IsValidPartSymbol(""));

    HostApplication::SetManagedMode(true);
    EXPECT_FALSE(Navigator().IsValidPartSymbol(part));  // no managed part name: asks for ""
}

}  // namespace
}  // namespace RoutingTests

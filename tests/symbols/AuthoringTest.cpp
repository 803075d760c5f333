// The user's actions on library symbols: placing one on the active sheet, opening one in
// the symbol designer, the modified-symbol set, and what a save in the designer forgets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/reference/DiagramFramework.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/Menus.h"
#include "host/reference/SymbolDesigner.h"
#include "host/reference/WorkPart.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"
#include "symbols/SymbolTestSupport.h"

namespace SymbolTests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Vantor::UString;
using Vantor::Reference::DiagramFramework;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::Reference::Menus;
using Vantor::Reference::SymbolDesigner;
using Vantor::Reference::WorkPart;
using Vantor::SchematicReuso::SchematicApp;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class InsertSymbol : public SymbolTest {};

TEST_F(InsertSymbol, PlacesNodeAndPortSymbolsOnlyWhenTheHostAllowsIt) {
    struct Case {
        const char* what;
        bool managed;
        UString id;
        bool sheet;
        int uiState;  // 0: none on
        bool buttonsPresent;
        std::vector<std::string> activations;
    };
    const UString node = Native("node_symbol.xml");
    const UString port = Native("port_symbol.xml");
    const std::vector<std::string> none;
    // A button is activated when the symbol is a node or a port, a sheet is active, no blocking UI
    // state is on and the button exists. States 459, 461 and 463 block and 460 does not. An id
    // with an object part, such as "|STEM", goes by the type of its file.
    const Case cases[] = {
        {"node", false, node, true, 0, true, {Menus::NodeItemButton}},
        {"object in a node file", false, node + "|STEM", true, 0, true, {Menus::NodeItemButton}},
        {"port", false, port, true, 0, true, {Menus::PortItemButton}},
        {"managed port", true, kNozzle, true, 0, true, {Menus::PortItemButton}},
        {"part carrying a node",
         false,
         Native("pump_part.xml"),
         true,
         0,
         true,
         {Menus::NodeItemButton}},
        {"connection", false, Native("connection_symbol.xml"), true, 0, true, none},
        {"no symbol type", false, Native("missing.xml"), true, 0, true, none},
        {"no active sheet", false, node, false, 0, true, none},
        {"UI state 463", false, node, true, 463, true, none},
        {"UI state 459", false, port, true, 459, true, none},
        {"UI state 461", false, node, true, 461, true, none},
        {"UI state that does not block", false, node, true, 460, true, {Menus::NodeItemButton}},
        {"no such button", false, node, true, 0, false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each case, managed or not, because the mode is global and the managed case would
        // otherwise carry over to those after it.
        HostApplication::SetManagedMode(c.managed);
        if (c.managed) {
            UseManagedServer();
        }
        // Takes back the UI states, removed buttons and activations of the case before, so it must
        // come before this case's own settings.
        Menus::Reset();
        DiagramFramework::SetSheetActive(c.sheet);
        if (c.uiState != 0) {
            Menus::SetUiState(c.uiState, true);
        }
        if (!c.buttonsPresent) {
            Menus::RemoveButton(Menus::NodeItemButton);
            Menus::RemoveButton(Menus::PortItemButton);
        }
        TestApplication app;
        // A selection to be replaced, so that the check below sees the change even where nothing
        // is placed.
        app.OnSelected("PREVIOUS");
        HostCalls::Reset();

        app.InsertSymbol(c.id);
        // The selection moves to the new symbol in every case, also when a blocking state or a
        // missing button stops the placing.
        EXPECT_EQ(app.GetSelectedItemSymbolId(), c.id);
        EXPECT_EQ(Menus::Activations(), c.activations);
        // The count is 3 even when the first state asked is on or no sheet is active, so the three
        // questions are not cut short by an earlier answer.
        EXPECT_EQ(HostCalls::Of("smUIinState"), 3u) << "all three states are asked";
    }
}

TEST_F(InsertSymbol, WithoutAWorkPartNothingChanges) {
    // A tag of 0 stands for no work part.
    WorkPart::SetTag(0);
    TestApplication app;
    app.OnSelected("PREVIOUS");
    HostCalls::Reset();
    app.InsertSymbol(Native("node_symbol.xml"));
    // Unlike the blocked cases above, the selection stays: the work part is checked before
    // anything is changed.
    EXPECT_EQ(app.GetSelectedItemSymbolId(), "PREVIOUS");
    EXPECT_THAT(Menus::Activations(), IsEmpty());
    // The whole list of counted calls must be this one entry, so neither the sheet, the UI states
    // nor the symbol's type was asked for.
    EXPECT_THAT(HostCalls::Snapshot(),
                ElementsAre(testing::Pair("Part::Context::GetCoreWorkPartTag", 1u)));
    // The type cache would hold an entry had the symbol been looked up.
    EXPECT_TRUE(app.symbolTypes.empty());
}

class EditSymbol : public SymbolTest {};

TEST_F(EditSymbol, HandsTheDesignerTheSymbolsFileAndDeletesTheRequest) {
    struct Case {
        bool managed;
        UString id;
        std::string file;
    };
    // In native mode the last bar and what follows it are cut off, so "a|b|c" gives "a|b", and an
    // id without a bar is the file itself. In managed mode the leading "@DB/" is removed, and the
    // ids without it give an empty file name.
    const Case cases[] = {
        {false, Native("node_symbol.xml") + "|BODY", Native("node_symbol.xml")},
        {false, Native("pump_part.xml"), Native("pump_part.xml")},
        {false, "a|b|c", "a|b"},
        {true, "@DB/VLV-GATE/A", "VLV-GATE/A"},
        {true, kGateFlanged, ""},
        {true, Native("node_symbol.xml") + "|BODY", ""},
    };
    SymbolDesigner::Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.utf8());
        HostApplication::SetManagedMode(c.managed);
        TestApplication app;
        app.SetAppName("PID");
        // The list of opened requests grows from case to case, so each case compares with the
        // length it found.
        const std::size_t opened = SymbolDesigner::OpenedRequests().size();
        HostCalls::Reset();

        app.EditSymbol(c.id);
        ASSERT_EQ(SymbolDesigner::OpenedRequests().size(), opened + 1);
        EXPECT_EQ(SymbolDesigner::OpenedRequests().back().applicationName, "PID");
        EXPECT_EQ(SymbolDesigner::OpenedRequests().back().file, c.file);
        EXPECT_EQ(HostCalls::Of("ISymbolDesignerHelper::CreateRequest"), 1u);
        // One request created and one destroyed by the time EditSymbol returns: a missing
        // destruction would be a leak, and a second one a double delete.
        EXPECT_EQ(HostCalls::Of("SymbolDesignerRequest::~SymbolDesignerRequest"), 1u);
    }
}

TEST_F(EditSymbol, WithoutADesignerNothingHappens) {
    TestApplication app;
    // No designer was installed in this test, so the call must return before it builds a request,
    // and there is none to delete.
    app.EditSymbol(Native("node_symbol.xml"));
    EXPECT_THAT(SymbolDesigner::OpenedRequests(), IsEmpty());
    EXPECT_EQ(HostCalls::Of("SymbolDesignerRequest::SymbolDesignerRequest"), 0u);
}

TEST(ModifiedSymbols, AreKeptUntilCleared) {
    Application app;
    app.AddModifiedSymbol(kBall);
    // Adding the same id twice is harmless; the set remembers that it was modified and not how
    // often.
    app.AddModifiedSymbol(kBall);
    app.AddModifiedSymbol(kGlobe);
    EXPECT_TRUE(app.IsDiagrammingMemeberItemModified(kBall));
    EXPECT_TRUE(app.IsDiagrammingMemeberItemModified(kGlobe));
    EXPECT_FALSE(app.IsDiagrammingMemeberItemModified(kGateFlanged));
    EXPECT_FALSE(app.IsDiagrammingMemeberItemModified(""));

    app.ClearModifiedSymbols();
    // Clearing forgets all ids at once; the third id was never added and must stay unmodified.
    for (const UString& id : {kBall, kGlobe, kGateFlanged}) {
        EXPECT_FALSE(app.IsDiagrammingMemeberItemModified(id)) << id;
    }
}

class SavedSymbol : public SymbolTest {
protected:
    static void WritePart(const std::string& path, const char* symbolName, int type) {
        // Truncating replaces the earlier content, and the temporary stream closes at the end of
        // the statement, so the next request reads a complete file.
        std::ofstream(path, std::ios::trunc) << "<Part name=\"PUMP\"><Symbol name=\"" << symbolName
                                             << "\" type=\"" << type << "\"/></Part>\n";
    }
};

TEST_F(SavedSymbol, IsAskedOfTheHostAgainAndTheReaderForgetsItsFile) {
    const std::string part = tree->Path("library/pump.xml");
    const std::string png = tree->Write("library/pump.png", "first preview");
    WritePart(part, "Centrifugal pump", 1);
    SymbolDesigner::Install();
    SchematicApp* app = SchematicApp::GetInstance();
    Vantor::DiagrammingReuso::IApplication& navigatorSide = *app;
    // Activation registers the application with the designer, so the designer must be installed
    // first; without the listener no save would be heard.
    ASSERT_TRUE(navigatorSide.Activate());
    ASSERT_EQ(SymbolDesigner::Listeners().size(), 1u);

    // These requests fill the caches with the first version: type 1, the first name and the PNG
    // preview.
    EXPECT_EQ(navigatorSide.GetSymbolType(part), 1);
    EXPECT_EQ(app->GetSymbolICODisplayName(part), "Centrifugal pump");
    EXPECT_EQ(navigatorSide.GetSymbolXMLFile(part), part);
    EXPECT_EQ(navigatorSide.GetSymbolImageFile(part), png);
    EXPECT_EQ(app->GetSymbolPathId(part), part);

    // The designer rewrites the part and its preview, then reports the save.
    WritePart(part, "Centrifugal pump, revised", 4);
    // The preview changes its file type, so its path changes too, and a cached image path would
    // still name the removed PNG.
    std::filesystem::remove(png);
    const std::string jpg = tree->Write("library/pump.jpg", "second preview");
    HostCalls::Reset();
    EXPECT_EQ(navigatorSide.GetSymbolType(part), 1) << "cached until the save is reported";
    EXPECT_EQ(HostCalls::Total(), 0u);

    SymbolDesigner::DeliverSymbolSaved(part);
    // The reader keeps files it has read. Were only the application's caches emptied, the next
    // request would get type 1 from the reader again.
    EXPECT_EQ(HostCalls::Of("FileReader::ClearCacheData"), 1u);
    EXPECT_EQ(navigatorSide.GetSymbolType(part), 4) << "the reader read the file again";
    EXPECT_EQ(app->GetSymbolICODisplayName(part), "Centrifugal pump, revised");
    EXPECT_EQ(navigatorSide.GetSymbolImageFile(part), jpg);

    using Request = std::function<void()>;
    // Each entry asks one kind of question about the same symbol, so that a cache the save fails
    // to clear is reported by name.
    const std::map<std::string, Request> requests = {
        {"name", [&] { app->GetSymbolICODisplayName(part); }},
        {"path id", [&] { app->GetSymbolPathId(part); }},
        {"type", [&] { navigatorSide.GetSymbolType(part); }},
        {"object", [&] { app->GetSymbolICO(part); }},
        {"proxy", [&] { navigatorSide.GetProxySymbolICO(part); }},
        {"definition", [&] { navigatorSide.GetSymbolXMLFile(part); }},
        {"image", [&] { navigatorSide.GetSymbolImageFile(part); }},
        {"attributes", [&] { app->GetSymbolAttrs(part); }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        // All requests run first, so that each cache is filled whichever request is being tested.
        // For "image", all eight are asked, the save is delivered, and then the image request
        // alone must reach the host.
        for (const auto& [other, fill] : requests) {
            fill();
        }
        SymbolDesigner::DeliverSymbolSaved(part);
        // Delivering the save makes host calls of its own, such as clearing the reader, so the
        // counters are zeroed only after it.
        HostCalls::Reset();
        request();
        EXPECT_GT(HostCalls::Total(), 0u);
    }

    // Once deactivated, the application hears of no save.
    ASSERT_TRUE(navigatorSide.Deactivate());
    // Puts the type in the cache before the save is reported. The same question afterwards makes
    // no host call, so the entry survived and the save was not heard.
    navigatorSide.GetSymbolType(part);
    SymbolDesigner::DeliverSymbolSaved(part);
    HostCalls::Reset();
    navigatorSide.GetSymbolType(part);
    EXPECT_EQ(HostCalls::Total(), 0u);
}

TEST_F(SavedSymbol, ManagedDefinitionIsExportedAgainAndTheReaderForgetsTheExport) {
    // A library of its own, so that the test can change a dataset as a save on the server does.
    const std::string library = tree->Path("managed");
    std::filesystem::copy(kFixtures + "/managed", library,
                          std::filesystem::copy_options::recursive);
    HostApplication::SetManagedMode(true);
    // The snapshot is loaded from the copy, so the definition rewritten below is the one the
    // server hands out.
    Vantor::Reference::ManagedServer::LoadSnapshot(library + "/server.json");
    SymbolDesigner::Install();
    SchematicApp* app = SchematicApp::GetInstance();
    Vantor::DiagrammingReuso::IApplication& navigatorSide = *app;
    ASSERT_TRUE(navigatorSide.Activate());

    ASSERT_EQ(navigatorSide.GetSymbolType(kBall), 1);
    ASSERT_EQ(app->GetSymbolICODisplayName(kBall), "Ball valve (object)");
    const std::string revised = "<Symbol name=\"Ball valve\" type=\"4\"/>\n";
    // Only the dataset's file changes, from type 1 to type 4, while the snapshot's own description
    // of the object stays as loaded.
    std::ofstream(library + "/data/ball_valve_symbol.xml", std::ios::trunc) << revised;

    SymbolDesigner::DeliverSymbolSaved(kBall);
    HostCalls::Reset();
    // Type 4 needs both a new export and a reader that has forgotten the old one; if either were
    // kept, the answer would still be 1.
    EXPECT_EQ(navigatorSide.GetSymbolType(kBall), 4);
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetICOByICOId"), 1u) << "the object is looked up again";
    EXPECT_EQ(ContentOf(navigatorSide.GetSymbolXMLFile(kBall).utf8()), revised);
    // The name is the object's own and not the "Ball valve" of its definition, so it reads the
    // same after the save. Only the call count below shows that it was asked for again.
    EXPECT_EQ(app->GetSymbolICODisplayName(kBall), "Ball valve (object)");
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetICODisplayName"), 1u);
}

}  // namespace
}  // namespace SymbolTests

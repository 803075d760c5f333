// The user's actions on library symbols: insert, edit, and the set of symbols
// modified while the host runs.

#include <memory>

#include "host/application/APP.h"
#include "host/diagramming/Framework.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/menus/MB.h"
#include "host/part/PartContext.h"
#include "host/reusecore/ReuseCore.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_ManagedSymbolId.h"
#include "schematicreuso/no/ind/SchematicReuso_SymbolDesigner.h"

namespace Vantor::SchematicReuso {

namespace {

// UI states in which the host cannot start a placement.
constexpr int kBlockingUiStates[] = {463, 459, 461};

// The schematic application's placement button for a symbol type, or null.
const char* PlacementButton(int symbolType) {
    switch (symbolType) {
        case 1:
            return "SCHEMATIC_INVISIBLE_BUTTON_Select_NodeItem";
        case 4:
            return "SCHEMATIC_INVISIBLE_BUTTON_Select_PortItem";
        default:
            return nullptr;
    }
}

}  // namespace

// Records the selection, then tries to start a placement by pressing a hidden button of the
// schematic application. Without a work part nothing changes at all; after that point the
// selection stays recorded even when a later check stops the placement.
void Application::InsertSymbol(const UString& symbolId) {
    if (Part::Context::GetCoreWorkPartTag() == 0) {
        return;
    }
    selectedItemSymbolId = symbolId;
    const Diagramming::Sheet* sheet = Diagramming::Framework::GetFramework()->GetActiveSheet();
    const MB_menubar_t menubar = MB_ask_main_menubar();
    bool blocked = false;
    // The state call stands on the left of ||, so the host is asked about each state even after
    // one has already blocked.
    for (int state : kBlockingUiStates) {
        blocked = smUIinState(menubar, state) || blocked;
    }
    if (sheet == nullptr || blocked) {
        return;
    }
    const char* button = PlacementButton(NavigatorSide().GetSymbolType(symbolId));
    if (button == nullptr) {
        return;
    }
    // A button id of 0 means that the host knows no button by that name, and nothing is activated.
    if (const int buttonId = MB_ask_button_by_name(nullptr, button); buttonId != 0) {
        MB_main_activate_button_from_event_loop(buttonId);
    }
}

// Opens the designer on the file behind a symbol id. In a managed session only a managed part file
// name yields a file; for other ids the request is still created, with the file text left empty.
void Application::EditSymbol(const UString& symbolId) {
    UString file;
    if (RTENV_ask_brixmanager_active()) {
        if (IsManagedPartFileName(symbolId)) {
            file = REUSO_QUARN_decode_cli_part_file(symbolId);
        }
    } else {
        UString objectName;
        DiagrammingLibAuthor::SeparateSymbolIdForICO(symbolId, file, objectName);
    }
    DiagrammingLibAuthorUI::ISymbolDesignerHelper* designer = SymbolDesigner();
    if (designer == nullptr) {
        return;
    }
    // The request is owned here and destroyed when the method returns; OpenRequest only gets a
    // plain pointer to it.
    const std::unique_ptr<DiagrammingLibAuthorUI::SymbolDesignerRequest> request(
        designer->CreateRequest(RoutingSide().GetAppName(), file));
    if (request != nullptr) {
        designer->OpenRequest(request.get());
    }
}

// The id is reported as modified until ClearModifiedSymbols empties the whole set.
void Application::AddModifiedSymbol(const UString& symbolId) {
    modifiedSymbols.insert(symbolId);
}

bool Application::IsDiagrammingMemeberItemModified(const UString& symbolId) {
    return modifiedSymbols.count(symbolId) > 0;
}

void Application::ClearModifiedSymbols() {
    modifiedSymbols.clear();
}

}  // namespace Vantor::SchematicReuso

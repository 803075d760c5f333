// Activation of the schematic application: the symbol designer's listener,
// then the routing side in managed mode with a classification root.

#include <typeinfo>

#include "host/application/APP.h"
#include "host/diagramminglibauthorui/ISymbolDesignerHelper.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace Vantor::SchematicReuso {

namespace {

using DiagrammingLibAuthorUI::ISymbolDesignerHelper;

// The host's symbol designer, or null when the host runs without one.
ISymbolDesignerHelper* SymbolDesigner() {
    return static_cast<ISymbolDesignerHelper*>(
        System::LibraryCallbackRegistrant::GetInterfaceInternal(
            DiagrammingLibAuthorUI::SymbolDesignerLibraryName,
            typeid(ISymbolDesignerHelper).name()));
}

// Listeners that hear about every symbol the designer works on.
constexpr int kAllSymbolEvents = 2;

}  // namespace

bool SchematicApp::Activate() {
    if (ISymbolDesignerHelper* designer = SymbolDesigner()) {
        int kind = kAllSymbolEvents;
        designer->AddListener(kind, this);
    }
    if (RTENV_ask_brixmanager_active() && !GetClassificationRootId().empty()) {
        return Application::Activate();
    }
    return true;
}

bool SchematicApp::Deactivate() {
    if (ISymbolDesignerHelper* designer = SymbolDesigner()) {
        designer->RemoveListener(this);
    }
    if (RTENV_ask_brixmanager_active() && !GetClassificationRootId().empty()) {
        return Application::Deactivate();
    }
    return true;
}

}  // namespace Vantor::SchematicReuso

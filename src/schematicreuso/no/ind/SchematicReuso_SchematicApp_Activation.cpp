// Activation of the schematic application: the symbol designer's listener,
// then the routing side in managed mode with a classification root.

#include "host/application/APP.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"
#include "schematicreuso/no/ind/SchematicReuso_SymbolDesigner.h"

namespace Vantor::SchematicReuso {

namespace {
// Listeners that hear about every symbol the designer works on.
constexpr int kAllSymbolEvents = 2;
}  // namespace

bool SchematicApp::Activate() {
    if (DiagrammingLibAuthorUI::ISymbolDesignerHelper* designer = SymbolDesigner()) {
        int kind = kAllSymbolEvents;
        designer->AddListener(kind, this);
    }
    if (RTENV_ask_brixmanager_active() && !GetClassificationRootId().empty()) {
        return Application::Activate();
    }
    return true;
}

bool SchematicApp::Deactivate() {
    if (DiagrammingLibAuthorUI::ISymbolDesignerHelper* designer = SymbolDesigner()) {
        designer->RemoveListener(this);
    }
    if (RTENV_ask_brixmanager_active() && !GetClassificationRootId().empty()) {
        return Application::Deactivate();
    }
    return true;
}

void SchematicApp::OnSymbolSaved(const DiagrammingLibAuthor::SymbolDesignerListenerData& data) {
    DiagrammingReuso::IApplication& navigatorSide = *this;
    navigatorSide.ClearCacheData(data.GetSymbolId());
}

}  // namespace Vantor::SchematicReuso

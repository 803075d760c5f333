#pragma once
// The host's symbol designer, as other libraries reach it through the
// library-callback registry.

#include "host/diagramminglibauthorui/ISymbolDesignerHelper.h"

namespace Vantor::SchematicReuso {

// The designer, or null when the host runs without one.
DiagrammingLibAuthorUI::ISymbolDesignerHelper* SymbolDesigner();

}  // namespace Vantor::SchematicReuso

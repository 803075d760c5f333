#include "host/diagramminglibauthorui/ISymbolDesignerHelper.h"

namespace Vantor::DiagrammingLibAuthorUI {

// Defined here so that the interface's type information has one home, the host library.
ISymbolDesignerHelper::~ISymbolDesignerHelper() = default;

}  // namespace Vantor::DiagrammingLibAuthorUI

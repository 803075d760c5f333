/*
 * Finds the symbol designer in the library-callback registry by library name and interface type
 * name. Nothing is kept between calls, so the result has to be tested for null each time.
 */
#include "schematicreuso/no/ind/SchematicReuso_SymbolDesigner.h"

#include <typeinfo>

#include "host/system/LibraryCallbackRegistrant.h"

namespace Vantor::SchematicReuso {

DiagrammingLibAuthorUI::ISymbolDesignerHelper* SymbolDesigner() {
    using DiagrammingLibAuthorUI::ISymbolDesignerHelper;
    // The type name asked for and the type cast to must stay the same interface.
    return static_cast<ISymbolDesignerHelper*>(
        System::LibraryCallbackRegistrant::GetInterfaceInternal(
            DiagrammingLibAuthorUI::SymbolDesignerLibraryName,
            typeid(ISymbolDesignerHelper).name()));
}

}  // namespace Vantor::SchematicReuso

#include "host/symbollibrary/SymbolParts.h"

#include "host/files/FileTypes.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/symbollibrary/PartFile.h"
#include "host/symbollibrary/SymbolFileContent.h"

namespace Vantor::Diagramming::SymbolLibrary {

// In managed mode only the server's parts count: a text that is no part name is not taken
// for a path there. A native part is a part file (".xml") whatever another file holds.
bool IsValidSymbolPart(const UString& partName) {
    Reference::HostCalls::Count<"SymbolLibrary::IsValidSymbolPart">();
    const bool managed = Reference::HostApplication::ManagedMode();
    if (partName.empty() || (managed && !IsManagedPartName(partName)) ||
        (!managed &&
         !Files::FileTypes::HasExtension(partName.utf8(), Files::FileTypes::PartFile))) {
        return false;
    }
    const SymbolFileContent content = SymbolFileContent::Read(PartFileOf(partName));
    return content.root == SymbolFileContent::Root::Part && content.carriesSymbol;
}

}  // namespace Vantor::Diagramming::SymbolLibrary

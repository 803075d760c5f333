#include "host/symbollibrary/SymbolLibraryXml.h"

#include "host/files/ListedFiles.h"

namespace Vantor::Diagramming::SymbolLibrary {

bool LoadSymbolLibraryXml(const std::string& path, pugi::xml_document& document) {
    using Files::ListedFiles;
    if (path.empty() || path.find('\0') != std::string::npos ||
        ListedFiles::KindOf(path) != Files::PathKind::Regular) {
        return false;
    }
    return static_cast<bool>(document.load_file(path.c_str()));
}

}  // namespace Vantor::Diagramming::SymbolLibrary

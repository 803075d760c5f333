#include "host/symbollibrary/SymbolLibraryXml.h"

#include <sys/stat.h>

namespace Vantor::Diagramming::SymbolLibrary {

bool LoadSymbolLibraryXml(const std::string& path, pugi::xml_document& document) {
    struct stat status {};
    if (path.empty() || path.find('\0') != std::string::npos ||
        ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    return static_cast<bool>(document.load_file(path.c_str()));
}

}  // namespace Vantor::Diagramming::SymbolLibrary

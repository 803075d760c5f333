#include "host/symbollibrary/SymbolLibraryXml.h"

#include <new>

#include "host/files/ListedFiles.h"
#include "host/xml/FileBytes.h"

namespace Vantor::Diagramming::SymbolLibrary {

// The bytes are read through one descriptor and parsed in place, as pugixml's own file
// loading parses them, without its stream's look-ups of the file's size.
bool LoadSymbolLibraryXml(const std::string& path, pugi::xml_document& document) {
    using Files::ListedFiles;
    if (path.empty() || path.find('\0') != std::string::npos ||
        ListedFiles::KindOf(path) != Files::PathKind::Regular) {
        return false;
    }
    try {
        Reference::FileBytes file = Reference::FileBytes::Read(path.c_str());
        return file.failure().empty() &&
               static_cast<bool>(file.ParseInto(document, pugi::parse_default));
    } catch (const std::bad_alloc&) {
        return false;  // as pugixml's loading answers when memory runs out
    }
}

}  // namespace Vantor::Diagramming::SymbolLibrary

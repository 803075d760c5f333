#pragma once
// Loading the XML documents of the symbol library (symbol files, parts and archives), which
// the routing side's native specification files share. Only a regular file is parsed, so
// that a directory, a device or a pipe that a caller names never reaches the parser (which
// would take a directory's size for a file's, or wait on a pipe).

#include <string>

#include <pugixml.hpp>

namespace Vantor::Diagramming::SymbolLibrary {

// True when path names a regular file that parsed into document; a path holding a NUL
// byte names nothing.
bool LoadSymbolLibraryXml(const std::string& path, pugi::xml_document& document);

}  // namespace Vantor::Diagramming::SymbolLibrary

#pragma once
// Where the host finds a part's file, shared by the symbol library and the symbol-authoring
// library. In managed mode a part name ("ITEM/REVISION") is read in place from its item
// revision's "Text" dataset and never taken for a path. Counts no host call.

#include <string>

#include "host/core/UString.h"

namespace Vantor::Diagramming::SymbolLibrary {

// The file that holds a part: in managed mode, for a part name, the path of its item
// revision's first "Text" dataset, empty when the server has no such item revision or the
// item no such dataset; any other text is taken as the path itself.
std::string PartFileOf(const UString& partPath);

// True when the text is a part name that managed mode reads from the server.
bool IsManagedPartName(const UString& partPath);

}  // namespace Vantor::Diagramming::SymbolLibrary

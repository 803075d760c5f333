#pragma once
// The symbol-authoring library's knowledge of symbol files, in this host's
// formats: a symbol definition file is a ".xml" document with root "Symbol"
// (attributes "name", the display name, and "type"); a part that carries a
// symbol is a ".xml" document with root "Part" (attribute "name") holding one
// "Symbol" element.

#include "host/core/UString.h"

namespace Vantor::DiagrammingLibAuthor {

// The display name of the symbol a part carries: its "Symbol" element's name,
// else the part's own name. Empty for anything that is not a readable part file.
UString GetPartSymbolDisplayName(const UString& partPath);

}  // namespace Vantor::DiagrammingLibAuthor

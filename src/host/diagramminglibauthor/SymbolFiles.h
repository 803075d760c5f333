#pragma once
// The symbol-authoring library's knowledge of symbol files, in this host's
// formats: a symbol definition file is a ".xml" document with root "Symbol"
// (attributes "name", the display name, and "type"); a part that carries a
// symbol is a ".xml" document with root "Part" (attribute "name") holding one
// "Symbol" element.

#include <vector>

#include "host/core/UString.h"

namespace Vantor::DiagrammingLibAuthor {

// The display name of the symbol a part carries: its "Symbol" element's name,
// else the part's own name. partPath is a file path, or the part name
// "ITEM/REVISION" of a managed item revision, whose "Text" dataset is the part
// file. Empty for anything that is not a readable part.
UString GetPartSymbolDisplayName(const UString& partPath);

// What a native symbol id names: 1 an existing symbol definition file (root
// "Symbol"), 2 an existing part that carries a symbol (root "Part" with a
// "Symbol"), 0 anything else.
int GetSymbolIdType(const UString& symbolId);
// The definition file of a part symbol: the part file itself (it holds its
// symbol); empty when symbolId is not a part that carries a symbol.
UString GetSymbolDefFileInPartSymbol(const UString& symbolId);

// The objects a symbol file holds: mainName receives the symbol's main object
// (its "main" attribute, empty without one) and objectNames gets the names of
// its "Object" elements appended in document order. A file that is not a
// readable definition file or part carrying a symbol holds no objects.
void GetIcoNamesInSymbolFile(const UString& symbolFile, UString& mainName,
                             std::vector<UString>& objectNames);

// A native symbol-in-file id: the file path, a vertical bar, the name of an
// object inside the file with "%" written "%25" and "|" written "%7C".
UString CombineSymbolIdForICO(const UString& file, const UString& objectName);
// Splits at the last vertical bar and decodes the object name, so that every
// (file, object) pair comes back exactly; an id without one is all file.
void SeparateSymbolIdForICO(const UString& symbolId, UString& file, UString& objectName);

}  // namespace Vantor::DiagrammingLibAuthor

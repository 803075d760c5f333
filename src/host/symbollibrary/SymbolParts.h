#pragma once
// The symbol library's judgement of parts: whether a part is a valid symbol part, one that
// carries a symbol the diagrams can place.

#include "host/core/UString.h"

namespace Vantor::Diagramming::SymbolLibrary {

// True when partName names a readable part (root "Part") that carries a "Symbol": a file
// path in native mode; in managed mode a part name "ITEM/REVISION" whose "Text" dataset is
// such a part. False for the empty name and for anything else.
bool IsValidSymbolPart(const Vantor::UString& partName);

}  // namespace Vantor::Diagramming::SymbolLibrary

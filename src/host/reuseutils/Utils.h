#pragma once
// The host's schematic-side utilities: what the host's own schematic application knows
// about line types and symbol attributes, independent of any reuse-library application.

#include <map>

#include "host/core/UString.h"
#include "host/reuseutils/Listing.h"

namespace Vantor::Cavel::Core {

// Attribute name to value, names compared without regard to letter case.
using SymbolAttributes = std::map<UString, UString, UString::BytewiseComparatorNoCase>;

class Utils {
public:
    Utils() = delete;

    // The line types the host's schematic side knows: symbol id to display name. With all
    // (what callers pass) every line type; otherwise only those with a display name.
    static Listing GetLineTypes(bool all);
    // The attributes of a symbol by name (a pipe stock's "Discipline", ...); empty for an
    // unknown symbol.
    static SymbolAttributes GetSymbolAttrs(const UString& symbolId);
};

}  // namespace Vantor::Cavel::Core

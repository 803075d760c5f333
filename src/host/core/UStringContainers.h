#pragma once
// Container shapes that host interfaces exchange.

#include <map>
#include <vector>

#include "host/core/UString.h"

namespace Vantor {

// Ordered without regard to ASCII letter case; the form of every listing.
using UStringNoCaseMap = std::map<UString, UString, UString::BytewiseComparatorNoCase>;
using UStringList = std::vector<UString>;

}  // namespace Vantor

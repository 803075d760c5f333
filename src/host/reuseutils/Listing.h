#pragma once
// A listing: what a library folder or class holds, symbol id to display name, ordered and
// compared without regard to letter case. Every folder and class listing, the line-type
// answers and the pipe-stock answers take this form.

#include <map>

#include "host/core/UString.h"

namespace Vantor::Cavel::Core {

using Listing = std::map<UString, UString, UString::BytewiseComparatorNoCase>;

}  // namespace Vantor::Cavel::Core

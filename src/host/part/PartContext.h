#pragma once
// The host's part context: which part the user is working in.

#include <cstdint>

namespace Vantor::Part {

// The host's tag of a part; 0 names no part.
using Tag = std::uint32_t;

namespace Context {

// The tag of the current work part, or 0 when there is none.
Tag GetCoreWorkPartTag();

}  // namespace Context

}  // namespace Vantor::Part

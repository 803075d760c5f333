#pragma once
// The host's reference-counted pointer.

#include <memory>

namespace Vantor {

template <typename T>
using SharedPtr = std::shared_ptr<T>;

}  // namespace Vantor

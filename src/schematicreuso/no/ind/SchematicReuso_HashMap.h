#pragma once
// The application's hash maps: std::unordered_map keyed by UString (hashed with
// UString::hash_value, compared exactly) or by int, created with 2 buckets and a
// maximum load factor of 1.0 so that small caches stay small.

#include <type_traits>
#include <unordered_map>

#include "host/core/UString.h"

namespace Vantor::SchematicReuso {

template <typename Key, typename Value>
using HashMap = std::unordered_map<
    Key, Value, std::conditional_t<std::is_same_v<Key, UString>, UString::Hash, std::hash<Key>>>;

inline constexpr std::size_t kInitialBuckets = 2;
inline constexpr float kMaxLoadFactor = 1.0f;

// An empty map with the application's bucket count and load factor.
template <typename Map>
Map MakeHashMap() {
    Map map(kInitialBuckets);
    map.max_load_factor(kMaxLoadFactor);
    return map;
}

}  // namespace Vantor::SchematicReuso

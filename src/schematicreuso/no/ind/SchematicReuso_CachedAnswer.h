#pragma once
// The application's caches only insert: the first answer computed for a key is
// the one every later request gets, an empty answer included, until the key's
// entries are cleared.

#include <utility>

namespace Vantor::SchematicReuso {

// The cached answer for key, or the one compute gives, which is then cached
// unless compute itself already cached an answer for the key.
template <typename Cache, typename Compute>
typename Cache::mapped_type CachedAnswer(Cache& cache, const typename Cache::key_type& key,
                                         Compute compute) {
    if (const auto cached = cache.find(key); cached != cache.end()) {
        return cached->second;
    }
    typename Cache::mapped_type answer = compute();
    cache.emplace(key, answer);
    return answer;
}

}  // namespace Vantor::SchematicReuso

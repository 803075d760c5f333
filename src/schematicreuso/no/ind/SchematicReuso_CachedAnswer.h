#pragma once
// The application's caches only insert: the first answer computed for a key is
// the one every later request gets, an empty answer included, until the key's
// entries are cleared.
//
// A cache fills while the host does its own work (exports, listings), so the memory of
// its entries would lie scattered among the host's; a look-up then touches a page per
// step. Whenever an insertion has grown a cache to 1,024 entries, 1,536, 2,048, 3,072, ...
// (each size half or a third above the one before), the cache is copied into memory of
// its own, which keeps it about as compact as a copy made at once: every entry is copied
// at most three times over the cache's life. Iterators and references into a cache do not
// outlive an insertion into it.

#include <cstddef>
#include <utility>

namespace Vantor::SchematicReuso {

// The sizes at which a cache is copied: 2^k and 3 * 2^(k-1), from 1,024 on.
constexpr bool IsCompactingSize(std::size_t size) {
    if (size < 1024) {
        return false;
    }
    while (size % 2 == 0) {
        size /= 2;
    }
    return size == 1 || size == 3;
}

// Gives the cache's entries fresh memory of their own, in one piece of work.
template <typename Cache>
void Compact(Cache& cache) {
    Cache copy(cache);
    cache.swap(copy);
}

// Inserts the entry unless the key has one (an entry is never replaced); true when it did.
template <typename Cache, typename Key, typename Value>
bool CacheEntry(Cache& cache, Key&& key, Value&& value) {
    const bool inserted =
        cache.try_emplace(std::forward<Key>(key), std::forward<Value>(value)).second;
    if (inserted && IsCompactingSize(cache.size())) {
        Compact(cache);
    }
    return inserted;
}

// The cached answer for key, or the one compute gives, which is then cached
// unless compute itself already cached an answer for the key.
template <typename Cache, typename Compute>
typename Cache::mapped_type CachedAnswer(Cache& cache, const typename Cache::key_type& key,
                                         Compute compute) {
    if (const auto cached = cache.find(key); cached != cache.end()) {
        return cached->second;
    }
    typename Cache::mapped_type answer = compute();
    CacheEntry(cache, key, answer);
    return answer;
}

}  // namespace Vantor::SchematicReuso

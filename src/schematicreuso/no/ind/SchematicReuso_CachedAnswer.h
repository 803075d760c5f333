#pragma once
// The application's caches only insert: the first answer computed for a key is
// the one every later request gets, an empty answer included, until the key's
// entries are cleared.
//
// A cache fills while the host does its own work (exports, listings), so the memory of
// its entries would lie scattered among the host's; a look-up then touches a page per
// step. Whenever an insertion has grown a cache to 1,024 entries, 1,536, 2,048, 3,072, ...
// (each size half or a third above the one before), the cache's nodes and keys are copied
// into memory of their own, which keeps it about as compact as a copy made at once: every
// key is copied at most three times over the cache's life, and the values move along. Iterators and
// references into a cache do not outlive an insertion into it.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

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

// An empty cache that orders or hashes its keys as cache does; a hash map keeps its bucket
// count and maximum load factor.
template <typename Cache>
Cache EmptyLike(const Cache& cache) {
    if constexpr (requires { cache.bucket_count(); }) {
        Cache empty(cache.bucket_count(), cache.hash_function(), cache.key_eq(),
                    cache.get_allocator());
        empty.max_load_factor(cache.max_load_factor());
        return empty;
    } else {
        return Cache(cache.key_comp(), cache.get_allocator());
    }
}

// The cache's nodes and keys, which a look-up walks, get fresh memory of their own in one
// piece of work; the values, which a look-up reads only at its end, are moved into the new
// nodes. Copying them as well made every step copy each value again (a symbol's attribute
// map with its texts) or touch each object a value shares (a pointer's count). The keys are
// all copied before any value moves, so a failed copy leaves the cache as it was.
template <typename Cache>
void Compact(Cache& cache) {
    using Value = typename Cache::mapped_type;
    static_assert(std::is_nothrow_move_assignable_v<Value>);
    Cache fresh = EmptyLike(cache);
    // From each value to its new place: the values then move in one pass over a list, not
    // along the old nodes again, which lie scattered.
    std::vector<std::pair<Value*, Value*>> moves;
    moves.reserve(cache.size());
    for (auto& [key, value] : cache) {
        const auto copy = fresh.emplace_hint(fresh.end(), std::piecewise_construct,
                                             std::forward_as_tuple(key), std::forward_as_tuple());
        moves.emplace_back(&value, &copy->second);
    }
    for (const auto& [from, to] : moves) {
        *to = std::move(*from);
    }
    cache.swap(fresh);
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

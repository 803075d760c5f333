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
#include <type_traits>
#include <utility>
#include <vector>

namespace Vantor::SchematicReuso {

// The sizes at which a cache is copied: 2^k and 3 * 2^(k-1), from 1,024 to 16,384. A cache
// beyond that is far larger than the processor's caches, so a look-up misses them whether its
// nodes lie together or not, while copying it at every step cost as much as filling it (the
// tree of a native library of 100,000 files: 11.6 s with copies up to any size, 6.6 s so).
constexpr bool IsCompactingSize(std::size_t size) {
    if (size < 1024 || size > 16384) {
        return false;
    }
    while (size % 2 == 0) {
        size /= 2;
    }
    return size == 1 || size == 3;
}

// A sorted cache (std::map) is copied in one walk of its entries: each key is copied and its
// value moved into a node added at the end of the copy, which is where a sorted walk adds
// it, so that no walk goes over the cache once more for its values.
template <typename Cache>
void CompactSorted(Cache& cache) {
    Cache fresh(cache.key_comp(), cache.get_allocator());
    try {
        for (auto& entry : cache) {
            fresh.emplace_hint(fresh.end(), entry.first, std::move(entry.second));
        }
    } catch (...) {
        // The copy holds the first entries of the cache, in the same order.
        auto original = cache.begin();
        for (auto& entry : fresh) {
            (original++)->second = std::move(entry.second);
        }
        throw;
    }
    cache.swap(fresh);
}

// The cache's nodes and keys, which a look-up walks, get fresh memory of their own in one
// piece of work; the values, which a look-up reads only at its end, move along into the
// copies. Copying the values as well made every step copy each value again (a symbol's
// attribute map with its texts) or touch each object a value shares (a pointer's count). A
// value of plain bytes (a symbol's type) is copied with its node instead. A hash map is
// copied whole (its nodes keep their hashes) with its values moved out before and back
// after. A copy that fails leaves the cache as it was.
template <typename Cache>
void Compact(Cache& cache) {
    using Value = typename Cache::mapped_type;
    static_assert(std::is_nothrow_move_constructible_v<Value> &&
                  std::is_nothrow_move_assignable_v<Value>);
    if constexpr (std::is_trivially_copyable_v<Value>) {
        Cache fresh(cache);
        cache.swap(fresh);
    } else if constexpr (requires { typename Cache::key_compare; }) {
        CompactSorted(cache);
    } else {
        std::vector<Value> values;
        values.reserve(cache.size());
        for (auto& entry : cache) {
            values.push_back(std::move(entry.second));
        }
        // A copy lists its entries in the order of the cache it copies.
        const auto moveValuesInto = [&values](Cache& target) noexcept {
            auto value = values.begin();
            for (auto& entry : target) {
                entry.second = std::move(*value++);
            }
        };
        try {
            Cache fresh(cache);
            moveValuesInto(fresh);
            cache.swap(fresh);
        } catch (...) {
            moveValuesInto(cache);
            throw;
        }
    }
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

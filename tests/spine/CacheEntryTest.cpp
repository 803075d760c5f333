// Filling a cache: insert-only entries, and the copies that keep a growing cache's memory
// together without changing what it holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "host/core/UStringContainers.h"
#include "schematicreuso/no/ind/SchematicReuso_CachedAnswer.h"
#include "schematicreuso/no/ind/SchematicReuso_HashMap.h"

namespace {

using Vantor::UString;
using Vantor::UStringNoCaseMap;
using namespace Vantor::SchematicReuso;

TEST(CacheEntry, CopiesAtEveryHalfOrThirdMoreFromOneThousandTwentyFourToSixteenThousand) {
    std::vector<std::size_t> sizes;
    // The sizes are the powers of two from 1024 to 16384 and one and a half times each but the
    // last: 1024 to 1536 is a half more, 1536 to 2048 a third more. Running on to 300000 shows
    // that larger caches are no longer copied.
    for (std::size_t size = 0; size <= 300000; ++size) {
        if (IsCompactingSize(size)) {
            sizes.push_back(size);
        }
    }
    EXPECT_EQ(sizes,
              (std::vector<std::size_t>{1024, 1536, 2048, 3072, 4096, 6144, 8192, 12288, 16384}));
}

// Keys in another letter case than the first time, values that would replace the first.
UString Key(int i, bool upper) {
    // Key(7, true) is "PID_CLASS::ICO-7" and Key(7, false) is "pid_class::ico-7": one key to a map
    // that ignores letter case, two keys to a hash map.
    return (upper ? "PID_CLASS::ICO-" : "pid_class::ico-") + std::to_string(i);
}

TEST(CacheEntry, TheFirstEntryOfAKeyStaysAcrossTheCopies) {
    UStringNoCaseMap names;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(CacheEntry(names, Key(i, true), "name " + std::to_string(i)));
        // Half of i never exceeds i, so this key is already present in its upper-case spelling: at
        // i = 5 it is number 2. The false result says that nothing was inserted, and the loops
        // below show that "replaced" went nowhere.
        ASSERT_FALSE(CacheEntry(names, Key(i / 2, false), UString("replaced")));
    }
    // On the way to 5000 entries the map passes the copying sizes 1024, 1536, 2048, 3072 and 4096.
    ASSERT_EQ(names.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const auto entry = names.find(Key(i, false));
        ASSERT_NE(entry, names.end());
        EXPECT_EQ(entry->first, Key(i, true)) << "the key as first given";
        EXPECT_EQ(entry->second, "name " + std::to_string(i));
    }
    // Keys sort as text, so number 10 comes before number 2 and the order of insertion is not the
    // order of the map. A copy must keep the map's own order, as lookups rely on it.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return UString::BytewiseComparatorNoCase()(a.first, b.first);
    }));
}

TEST(CacheEntry, AHashMapKeepsItsLoadFactorAndExactKeysAcrossTheCopies) {
    auto types = MakeHashMap<HashMap<UString, int>>();
    for (int i = 0; i < 3000; ++i) {
        CacheEntry(types, Key(i, true), i);
        CacheEntry(types, Key(i, false), -i);  // another key: a hash map compares exactly
    }
    EXPECT_EQ(types.size(), 6000u);
    // A copy builds a new table, which must take over the maximum load factor along with the
    // entries.
    EXPECT_EQ(types.max_load_factor(), kMaxLoadFactor);
    EXPECT_EQ(types.at(Key(2999, true)), 2999);
    EXPECT_EQ(types.at(Key(2999, false)), -2999);
}

// A value that counts the copies of its text; moved from, it is empty.
struct CountedValue {
    static inline int copies = 0;
    CountedValue() = default;
    explicit CountedValue(std::string text) : text(std::move(text)) {}
    // Only copies of a non-empty text count, so copying a default value leaves the counter alone.
    CountedValue(const CountedValue& other) : text(other.text) { copies += !text.empty(); }
    // Must be declared: a class with its own copy constructor gets no implicit move constructor,
    // and each move would then fall back to a counted copy. The same holds for move assignment.
    CountedValue(CountedValue&&) noexcept = default;
    CountedValue& operator=(const CountedValue& other) {
        text = other.text;
        copies += !text.empty();
        return *this;
    }
    CountedValue& operator=(CountedValue&&) noexcept = default;
    std::string text;
};

TEST(CacheEntry, TheCopiesMoveEveryValueToItsOwnKeyAndCopyNone) {
    auto attributes = MakeHashMap<HashMap<UString, CountedValue>>();
    UStringNoCaseMap names;
    // The counter is static and shared by the tests using this type, so each of them starts it at
    // zero.
    CountedValue::copies = 0;
    for (int i = 0; i < 5000; ++i) {
        // Longer than a short string, so that a value lives in memory of its own.
        const std::string value = "attribute value of symbol number " + std::to_string(i);
        // The value is a temporary, so it can be moved from here into the map and from there
        // through each later copy of the table; one step that took it by copy would raise the
        // counter.
        CacheEntry(attributes, Key(i, true), CountedValue(value));
        CacheEntry(names, Key(i, true), UString(value));
    }
    EXPECT_EQ(CountedValue::copies, 0);
    for (int i = 0; i < 5000; ++i) {
        const std::string value = "attribute value of symbol number " + std::to_string(i);
        // Each text carries the number of its key, so a value moved to the wrong key is noticed,
        // as is one left empty.
        ASSERT_EQ(attributes.at(Key(i, true)).text, value);
        ASSERT_EQ(names.at(Key(i, true)), value);
    }
}

TEST(CacheEntry, ASortedCacheMovesEveryValueToItsOwnKeyAcrossTheCopiesAndCopiesNone) {
    std::map<UString, CountedValue, UString::BytewiseComparatorNoCase> attributes;
    CountedValue::copies = 0;
    for (int i = 0; i < 5000; ++i) {
        CacheEntry(attributes, Key(i, true),
                   CountedValue("attribute value of symbol number " + std::to_string(i)));
    }
    EXPECT_EQ(CountedValue::copies, 0);
    for (int i = 0; i < 5000; ++i) {
        // Looked up in lower case although inserted in upper case, so the rebuilt map must still
        // use the comparator that ignores case.
        ASSERT_EQ(attributes.at(Key(i, false)).text,
                  "attribute value of symbol number " + std::to_string(i));
    }
}

// A key whose copy fails once a given number of copies have been made.
struct FragileKey {
    static inline int copiesLeft = -1;  // -1: never fails
    explicit FragileKey(int id) : id(id) {}
    // With no move constructor declared, moving a key copies it too. At copiesLeft = 2 two copies
    // succeed and the third throws, after which each further copy throws until the counter is set
    // again.
    FragileKey(const FragileKey& other) : id(other.id) {
        if (copiesLeft == 0) {
            throw std::bad_alloc();
        }
        if (copiesLeft > 0) {
            --copiesLeft;
        }
    }
    bool operator<(const FragileKey& other) const { return id < other.id; }
    int id;
};

TEST(CacheEntry, ACopyThatFailsLeavesTheCacheAsItWas) {
    std::map<FragileKey, std::string> cache;
    for (int i = 0; i < 1023; ++i) {
        CacheEntry(cache, FragileKey(i), "value " + std::to_string(i) + " of the cached symbol");
    }
    FragileKey::copiesLeft = 700;  // the copy at 1,024 entries fails part-way
    // Copying the map needs a key copy for each of its 1,024 entries, so 700 cannot suffice. The
    // exception reaches the caller although the new entry is already in the cache.
    EXPECT_THROW(CacheEntry(cache, FragileKey(1023), std::string("the last value")),
                 std::bad_alloc);
    FragileKey::copiesLeft = -1;
    // 1,024 and not 1,023: the entry whose insertion set off the copy stays, and only the copy is
    // given up.
    ASSERT_EQ(cache.size(), 1024u);
    for (int i = 0; i < 1023; ++i) {
        // Values are moved and not copied, so a copy that took them before its last key was
        // secured would leave emptied texts behind on failure.
        ASSERT_EQ(cache.at(FragileKey(i)), "value " + std::to_string(i) + " of the cached symbol");
    }
}

TEST(CachedAnswer, AnEmptyAnswerIsCachedAndComputedOnce) {
    UStringNoCaseMap files;
    int computed = 0;
    for (int round = 0; round < 3; ++round) {
        // The function runs only when the key is missing. Rounds two and three must take the
        // stored empty text as an answer and not as a sign that nothing is known yet.
        EXPECT_EQ(CachedAnswer(files, "Id",
                               [&] {
                                   ++computed;
                                   return UString();
                               }),
                  "");
    }
    EXPECT_EQ(computed, 1);
    // Stored under "Id" and found under "ID", as this map ignores letter case.
    EXPECT_EQ(files.count("ID"), 1u);
}

}  // namespace

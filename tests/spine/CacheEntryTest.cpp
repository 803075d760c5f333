// Filling a cache: insert-only entries, and the copies that keep a growing cache's memory
// together without changing what it holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/core/UStringContainers.h"
#include "schematicreuso/no/ind/SchematicReuso_CachedAnswer.h"
#include "schematicreuso/no/ind/SchematicReuso_HashMap.h"

namespace {

using Vantor::UString;
using Vantor::UStringNoCaseMap;
using namespace Vantor::SchematicReuso;

TEST(CacheEntry, CopiesAtEveryHalfOrThirdMoreFromOneThousandTwentyFour) {
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 13000; ++size) {
        if (IsCompactingSize(size)) {
            sizes.push_back(size);
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1024, 1536, 2048, 3072, 4096, 6144, 8192, 12288}));
}

// Keys in another letter case than the first time, values that would replace the first.
UString Key(int i, bool upper) {
    return (upper ? "PID_CLASS::ICO-" : "pid_class::ico-") + std::to_string(i);
}

TEST(CacheEntry, TheFirstEntryOfAKeyStaysAcrossTheCopies) {
    UStringNoCaseMap names;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(CacheEntry(names, Key(i, true), "name " + std::to_string(i)));
        ASSERT_FALSE(CacheEntry(names, Key(i / 2, false), UString("replaced")));
    }
    ASSERT_EQ(names.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const auto entry = names.find(Key(i, false));
        ASSERT_NE(entry, names.end());
        EXPECT_EQ(entry->first, Key(i, true)) << "the key as first given";
        EXPECT_EQ(entry->second, "name " + std::to_string(i));
    }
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
    EXPECT_EQ(types.max_load_factor(), kMaxLoadFactor);
    EXPECT_EQ(types.at(Key(2999, true)), 2999);
    EXPECT_EQ(types.at(Key(2999, false)), -2999);
}

TEST(CachedAnswer, AnEmptyAnswerIsCachedAndComputedOnce) {
    UStringNoCaseMap files;
    int computed = 0;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(CachedAnswer(files, "Id",
                               [&] {
                                   ++computed;
                                   return UString();
                               }),
                  "");
    }
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(files.count("ID"), 1u);
}

}  // namespace

// The model's keyed collections: every record stays findable by its key as the table grows,
// a key is taken once, and the records keep the order they were added in.

#include <gtest/gtest.h>

#include <string>

#include "host/core/UString.h"
#include "host/managedserver/IndexedRecords.h"

namespace {

using Vantor::UString;
using Vantor::Reference::Server::IndexedRecords;

// Adds count records (record i under key(i)) and checks the collection after each growth
// would have happened: every key finds its own record, no key is taken twice, and keys
// never added find nothing.
template <typename Key, typename Hash, typename KeyOf>
void ExpectEveryRecordFound(int count, KeyOf keyOf) {
    IndexedRecords<Key, int, Hash> records;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(records.Add(keyOf(i), i)) << i;
    }
    ASSERT_EQ(records.All().size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(records.All()[static_cast<std::size_t>(i)], i);
        const int* found = records.Find(keyOf(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
        EXPECT_FALSE(records.Add(keyOf(i), -1)) << i;
    }
    for (int i = count; i < 2 * count; ++i) {
        EXPECT_EQ(records.Find(keyOf(i)), nullptr) << i;
    }
    EXPECT_EQ(records.All().size(), static_cast<std::size_t>(count));
}

TEST(ManagedServerIndexedRecords, TextKeysStayFoundAcrossGrowth) {
    ExpectEveryRecordFound<UString, UString::Hash>(
        20000, [](int i) { return UString("LTI-" + std::to_string(i) + "/A"); });
}

// A number's std::hash is the number itself: nothing in its high half, and keys that step
// by the table's size share their low bits.
TEST(ManagedServerIndexedRecords, NumberKeysStayFoundAcrossGrowth) {
    ExpectEveryRecordFound<int, std::hash<int>>(20000, [](int i) { return i; });
    ExpectEveryRecordFound<int, std::hash<int>>(3000, [](int i) { return i * 1024 + 1; });
}

}  // namespace

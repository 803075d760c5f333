// The host's undo log: a copy of the bytes as they were when saved, and the undo that writes
// them back, newest first.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/reference/UndoLog.h"
#include "host/undo/UNDO.h"

namespace {

using Vantor::Reference::UndoLog;

TEST(Undo, SavesACopyOfTheBytesAndUndoRestoresNewestFirst) {
    std::uint64_t word = 0x1122334455667788u;
    ASSERT_EQ(UNDO_save_bytes(&word, sizeof word), 0);
    word = 42;
    ASSERT_EQ(UNDO_save_bytes(&word, sizeof word), 0);
    word = 7;

    ASSERT_EQ(UndoLog::Records().size(), 2u);
    EXPECT_EQ(UndoLog::Records()[0].address, &word);
    const std::uint64_t original = 0x1122334455667788u;
    const auto* originalBytes = reinterpret_cast<const unsigned char*>(&original);
    EXPECT_EQ(UndoLog::Records()[0].bytes,
              std::vector<unsigned char>(originalBytes, originalBytes + sizeof original));

    ASSERT_TRUE(UndoLog::UndoLast());
    EXPECT_EQ(word, 42u);
    ASSERT_TRUE(UndoLog::UndoLast());
    EXPECT_EQ(word, original);
    EXPECT_FALSE(UndoLog::UndoLast());
}

TEST(Undo, NullAddressIsRefusedAndZeroBytesSaveNothing) {
    int value = 1;
    EXPECT_NE(UNDO_save_bytes(nullptr, 8), 0);
    EXPECT_EQ(UNDO_save_bytes(&value, 0), 0);
    EXPECT_TRUE(UndoLog::Records().empty());
}

}  // namespace

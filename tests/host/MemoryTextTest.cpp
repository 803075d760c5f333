// The host's storage manager and its bounded formatting into fixed buffers.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/memory/CppMemory.h"
#include "host/memory/SM.h"
#include "host/text/STR.h"

namespace {

// Checks the storage calls and the bounded formatter at their edges: null, empty, zero size and
// truncation. Blocks from SM_string_copy and SM_calloc are handed back through SM_free, and those
// from CppMemory::allocate through its own deallocate, while the persistent variants are not
// released here. The formatting tests fill a buffer with '#' that is larger than the size they
// pass, so a write past the limit leaves a visible trace.
TEST(StorageManager, StringCopiesAreIndependentCopies) {
    char source[] = "PID_VALVES::ICO-0001 \xC3\xA9";
    char* copy = SM_string_copy(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_STREQ(copy, source);
    // Changing the source after the copy shows whether storage is shared: the copy must still
    // start with 'P'. The persistent copy below is made from the changed text, so it starts with
    // 'X'.
    source[0] = 'X';
    EXPECT_EQ(copy[0], 'P') << "the copy shares the caller's storage";
    SM_free(copy);

    char* persistent = SM_string_copy_persistent(source);
    ASSERT_NE(persistent, nullptr);
    EXPECT_NE(persistent, source);
    EXPECT_STREQ(persistent, source);

    char* empty = SM_string_copy("");
    // An empty text gives a real block holding just the terminator, while a null source gives null
    // back.
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    SM_free(empty);
    EXPECT_STREQ(SM_string_copy_persistent(""), "");

    EXPECT_EQ(SM_string_copy(nullptr), nullptr);
    EXPECT_EQ(SM_string_copy_persistent(nullptr), nullptr);
    SM_free(nullptr);
}

TEST(StorageManager, CallocGivesZeroedUsableMemory) {
    constexpr std::size_t count = 64;
    auto* persistent = static_cast<unsigned char*>(SM_calloc_persistent(count, sizeof(double)));
    ASSERT_NE(persistent, nullptr);
    for (std::size_t i = 0; i < count * sizeof(double); ++i) {
        ASSERT_EQ(persistent[i], 0) << "byte " << i;
    }
    std::memset(persistent, 0xAB, count * sizeof(double));  // the whole block is writable

    auto* released = static_cast<unsigned char*>(SM_calloc(count, 3));
    ASSERT_NE(released, nullptr);
    // The request is 64 items of 3 bytes, so all 192 bytes must read 0, not only the first 64.
    for (std::size_t i = 0; i < count * 3; ++i) {
        ASSERT_EQ(released[i], 0) << "byte " << i;
    }
    SM_free(released);

    // A zero-sized request still gives a block that can be handed back.
    EXPECT_NE(SM_calloc_persistent(0, 8), nullptr);
    void* none = SM_calloc(0, 0);
    EXPECT_NE(none, nullptr);
    SM_free(none);
}

TEST(StorageManager, CppMemoryGivesAlignedWritableBlocks) {
    void* block = Vantor::Memory::CppMemory::allocate(3 * sizeof(long double));
    ASSERT_NE(block, nullptr);
    // The address must be a multiple of the strictest fundamental alignment, so that the block can
    // hold any ordinary type.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    std::memset(block, 0, 3 * sizeof(long double));
    Vantor::Memory::CppMemory::deallocate(block);
    Vantor::Memory::CppMemory::deallocate(nullptr);
}

// The written value is the number of characters stored, without the terminator. It differs from
// standard snprintf, which returns the untruncated length: at size 4 the result is 3, not 8.
struct SnprintfCase {
    std::size_t size;
    const char* expected;
    int written;
};

TEST(BoundedFormat, NeverWritesPastTheSizeAndAlwaysTerminates) {
    // "ab-12345" is 8 bytes; the buffer is larger so that stray writes show.
    const SnprintfCase cases[] = {
        {32, "ab-12345", 8},  // room to spare
        {9, "ab-12345", 8},   // exactly fits with its terminator
        {8, "ab-1234", 7},    // one byte short: truncated to size - 1
        {4, "ab-", 3},       {2, "a", 1}, {1, "", 0},
    };
    for (const auto& c : cases) {
        char buffer[40];
        std::memset(buffer, '#', sizeof buffer);
        const int written = STR_snprintf(buffer, c.size, "%s-%d", "ab", 12345);
        EXPECT_EQ(written, c.written) << "size " << c.size;
        EXPECT_STREQ(buffer, c.expected) << "size " << c.size;
        // Bytes from the given size onwards must keep their fill. At size 4 the call may change
        // bytes 0 to 3 ("ab-" and the terminator), and bytes 4 to 39 must still be '#'.
        for (std::size_t i = c.size; i < sizeof buffer; ++i) {
            ASSERT_EQ(buffer[i], '#') << "size " << c.size << " wrote byte " << i;
        }
    }
}

TEST(BoundedFormat, SizeZeroWritesNothing) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(STR_snprintf(buffer, 0, "%s", "value"), 0);
    // Size 0 leaves no room even for a terminator, so the string is built with an explicit length
    // to avoid reading past the buffer.
    EXPECT_EQ(std::string(buffer, sizeof buffer), "########");
    EXPECT_EQ(STR_snprintf(nullptr, 0, "%s", "value"), 0);
}

TEST(BoundedFormat, LongValueIntoAHostSizedBuffer) {
    // The part-name decoder's buffers are 400 bytes; a longer name is cut, not overflowed.
    const std::string longName(1000, 'N');
    // The 16 bytes beyond the stated size act as a guard area that must stay untouched.
    char buffer[400 + 16];
    std::memset(buffer, '#', sizeof buffer);
    // Of 400 bytes one goes to the terminator, leaving 399: the 4 of "@DB/" and 395 of the 1000
    // 'N's. The closing "/A" is lost.
    EXPECT_EQ(STR_snprintf(buffer, 400, "@DB/%s/A", longName.c_str()), 399);
    EXPECT_EQ(std::strlen(buffer), 399u);
    EXPECT_EQ(std::string(buffer, 4), "@DB/");
    EXPECT_EQ(std::string(buffer + 400, 16), std::string(16, '#'));
}

}  // namespace

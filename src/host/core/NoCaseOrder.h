#pragma once
// The host's case-ignoring order of texts: unsigned bytes compared with ASCII letters
// folded to small letters (every other byte, 0x80 and above included, as it is), a text
// that is a prefix of another before it. Inline, since every ordered no-case container
// compares through it at each step of a look-up.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Vantor::NoCaseOrder {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// The eight bytes with ASCII capital letters made small and every other byte kept: a
// capital is a byte without the high bit whose low seven bits lie in 'A'..'Z'. The
// additions stay inside each byte (at most 0x7F + 0x3F), so no carry crosses into the next.
inline std::uint64_t FoldWord(std::uint64_t word) {
    const std::uint64_t low = word & (0x7F * kEveryByte);
    const std::uint64_t fromA = low + (0x80 - 'A') * kEveryByte;  // high bit: at least 'A'
    const std::uint64_t pastZ = low + (0x7F - 'Z') * kEveryByte;  // high bit: beyond 'Z'
    const std::uint64_t capitals = fromA & ~pastZ & ~word & (0x80 * kEveryByte);
    return word | (capitals >> 2);  // 0x80 >> 2 is the case bit 0x20
}

inline unsigned char FoldByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value >= 'A' && value <= 'Z') ? static_cast<unsigned char>(value - 'A' + 'a') : value;
}

inline std::uint64_t LoadWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The order of two different words as that of their first differing byte.
inline int CompareWords(std::uint64_t left, std::uint64_t right) {
    if constexpr (std::endian::native == std::endian::little) {
        left = __builtin_bswap64(left);
        right = __builtin_bswap64(right);
    }
    return left < right ? -1 : 1;
}

// Negative, zero or positive as left orders before, with or after right. Eight bytes at a
// time while both texts have them (equal words pass without being folded), then byte by
// byte, then the shorter first.
inline int Compare(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= common; i += sizeof(std::uint64_t)) {
        const std::uint64_t wordLeft = LoadWord(left.data() + i);
        const std::uint64_t wordRight = LoadWord(right.data() + i);
        if (wordLeft != wordRight) {
            const std::uint64_t foldedLeft = FoldWord(wordLeft);
            const std::uint64_t foldedRight = FoldWord(wordRight);
            if (foldedLeft != foldedRight) {
                return CompareWords(foldedLeft, foldedRight);
            }
        }
    }
    for (; i < common; ++i) {
        const unsigned char byteLeft = FoldByte(left[i]);
        const unsigned char byteRight = FoldByte(right[i]);
        if (byteLeft != byteRight) {
            return byteLeft < byteRight ? -1 : 1;
        }
    }
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

}  // namespace Vantor::NoCaseOrder

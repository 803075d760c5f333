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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vantor::NoCaseOrder {

inline unsigned char FoldByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value >= 'A' && value <= 'Z') ? static_cast<unsigned char>(value - 'A' + 'a') : value;
}

inline std::uint64_t LoadWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The index of the first byte at or after from where the texts differ, or common when they
// agree up to there. Keys of one container often share a long prefix (a library folder's
// path), which this passes sixteen bytes a step where the processor compares them at once
// (else eight).
inline std::size_t FirstDifference(const char* left, const char* right, std::size_t from,
                                   std::size_t common) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= common; i += 16) {
        const __m128i wordsLeft = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left + i));
        const __m128i wordsRight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(right + i));
        const auto same =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(wordsLeft, wordsRight)));
        if (same != 0xFFFFu) {
            return i + static_cast<std::size_t>(std::countr_one(same));
        }
    }
#endif
    for (; i + sizeof(std::uint64_t) <= common; i += sizeof(std::uint64_t)) {
        const std::uint64_t differing = LoadWord(left + i) ^ LoadWord(right + i);
        if (differing != 0) {
            const int bit = std::endian::native == std::endian::little
                                ? std::countr_zero(differing)
                                : std::countl_zero(differing);
            return i + static_cast<std::size_t>(bit / 8);
        }
    }
    for (; i < common && left[i] == right[i]; ++i) {
    }
    return i;
}

// Negative, zero or positive as left orders before, with or after right: from one differing
// byte to the next, the first pair that differs once folded decides, else the shorter text
// comes first. Equal bytes are never folded.
inline int Compare(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = FirstDifference(left.data(), right.data(), 0, common); i < common;
         i = FirstDifference(left.data(), right.data(), i + 1, common)) {
        const unsigned char byteLeft = FoldByte(left[i]);
        const unsigned char byteRight = FoldByte(right[i]);
        if (byteLeft != byteRight) {
            return byteLeft < byteRight ? -1 : 1;
        }
    }
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

}  // namespace Vantor::NoCaseOrder

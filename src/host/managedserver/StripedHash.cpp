/*
 * Hashes bytes that may arrive in pieces. Add cuts them into 32-byte stripes, and Stripe mixes
 * each stripe into the four lanes; bytes short of a stripe wait in pending for the next Add. Value
 * folds the lanes, the total length and the waiting bytes into one number without changing the
 * state, so more bytes may be added afterwards.
 */
#include "host/managedserver/StripedHash.h"

#include <algorithm>
#include <cstring>

namespace Vantor::Reference::Server {

namespace {

constexpr std::uint64_t Prime1 = 0x9e3779b185ebca87ULL;
constexpr std::uint64_t Prime2 = 0xc2b2ae3d27d4eb4fULL;
constexpr std::uint64_t Prime3 = 0x165667b19e3779f9ULL;
constexpr std::uint64_t Prime4 = 0x85ebca77c2b2ae63ULL;

std::uint64_t RotateLeft(std::uint64_t value, int bits) {
    // bits must be from 1 to 63, since 0 would shift right by 64, which is undefined.
    return (value << bits) | (value >> (64 - bits));
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return RotateLeft(lane + word * Prime2, 31) * Prime1;
}

std::uint64_t Word(const unsigned char* bytes) {
    std::uint64_t word = 0;
    // Copying allows any alignment. The word takes the machine's byte order, so hashes agree only
    // between machines of the same order.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Every bit of the result depends on every bit of the value.
std::uint64_t Avalanche(std::uint64_t value) {
    value ^= value >> 33;
    value *= Prime2;
    value ^= value >> 29;
    value *= Prime3;
    return value ^ (value >> 32);
}

}  // namespace

void StripedHash::Stripe(const unsigned char* stripe) {
    for (int lane = 0; lane < 4; ++lane) {
        lanes[lane] = Round(lanes[lane], Word(stripe + 8 * lane));
    }
}

void StripedHash::Add(std::string_view bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = at + bytes.size();
    total += bytes.size();
    // With 20 bytes pending and 50 added, 12 complete the waiting stripe, 32 are hashed straight
    // from the input and 6 become the new pending bytes.
    if (pendingSize > 0) {
        const std::size_t taken = std::min<std::size_t>(sizeof pending - pendingSize, bytes.size());
        std::memcpy(pending + pendingSize, at, taken);
        pendingSize += taken;
        at += taken;
        if (pendingSize < sizeof pending) {
            // Going on would reach the copy at the end with no input left and set pendingSize to
            // 0, losing the bytes gathered so far.
            return;
        }
        Stripe(pending);
        pendingSize = 0;
    }
    for (; end - at >= 32; at += 32) {
        Stripe(at);
    }
    std::memcpy(pending, at, static_cast<std::size_t>(end - at));
    pendingSize = static_cast<std::size_t>(end - at);
}

std::uint64_t StripedHash::Value() const {
    std::uint64_t value = RotateLeft(lanes[0], 1) + RotateLeft(lanes[1], 7) +
                          RotateLeft(lanes[2], 12) + RotateLeft(lanes[3], 18);
    for (const std::uint64_t lane : lanes) {
        value = (value ^ Round(0, lane)) * Prime1 + Prime4;
    }
    value += total;
    std::size_t at = 0;
    // At most 31 bytes wait here, as Add hashes full stripes at once. Of 13 bytes, 8 go in as one
    // word and 5 singly.
    for (; at + 8 <= pendingSize; at += 8) {
        value = RotateLeft(value ^ Round(0, Word(pending + at)), 27) * Prime1 + Prime4;
    }
    for (; at < pendingSize; ++at) {
        value = RotateLeft(value ^ (pending[at] * Prime3), 11) * Prime1;
    }
    return Avalanche(value);
}

std::uint64_t HashOf(std::string_view bytes) {
    StripedHash hash;
    hash.Add(bytes);
    return hash.Value();
}

}  // namespace Vantor::Reference::Server

#pragma once
// A 64-bit non-cryptographic hash of bytes, fast enough to run over a whole snapshot on every
// load (four independent lanes of multiply-rotate rounds, several gigabytes a second). It
// tells an index that was made from these bytes from one that was not: a change of any byte
// changes the hash but for a chance of one in 2^64. It is no defence against someone who
// chooses bytes to collide; whoever can do that can write the index itself.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vantor::Reference::Server {

class StripedHash {
public:
    // Adds the bytes; a text hashed in pieces of any sizes hashes as the whole.
    void Add(std::string_view bytes);
    std::uint64_t Value() const;

private:
    void Stripe(const unsigned char* stripe);

    std::uint64_t lanes[4] = {0x60ea27eeadc0b5d6ULL, 0xc2b2ae3d27d4eb4fULL, 0ULL,
                              0x61c8864e7a143579ULL};
    unsigned char pending[32] = {};
    std::size_t pendingSize = 0;
    std::uint64_t total = 0;
};

// The hash of one text.
std::uint64_t HashOf(std::string_view bytes);

}  // namespace Vantor::Reference::Server

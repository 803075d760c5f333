#pragma once
// What identifies a snapshot's content for its index: the file's absolute path, size,
// modification time and a hash of every byte (so a change that keeps the size and the time is
// seen too). Taking the key reads the whole file.

#include <cstdint>
#include <optional>
#include <string>

namespace Vantor::Reference::Server {

struct SnapshotKey {
    std::string absolutePath;  // lexically normal
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t contentHash = 0;

    // The key of the regular file at path; nothing when it cannot be read whole.
    static std::optional<SnapshotKey> Of(const std::string& path);
    friend bool operator==(const SnapshotKey&, const SnapshotKey&) = default;
};

}  // namespace Vantor::Reference::Server

/*
 * Builds a key from one opened file: fstat on the descriptor gives the size and time, a read of
 * that same descriptor to its end gives the hash and the byte count, and a key is made when the
 * two sizes agree. A path that cannot be used, a file that is not regular and a failed read end in
 * the same empty result.
 */
#include "host/managedserver/SnapshotKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "host/managedserver/StripedHash.h"

namespace Vantor::Reference::Server {

namespace {

std::int64_t ModifiedNanoseconds(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
           status.st_mtim.tv_nsec;
}

// Hashes the open file to its end; the number of bytes read, or nothing on a read error.
std::optional<std::uint64_t> HashToEnd(int descriptor, StripedHash& hash) {
    std::vector<char> buffer(1 << 20);
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            return total;
        }
        hash.Add(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        total += static_cast<std::uint64_t>(count);
    }
}

}  // namespace

std::optional<SnapshotKey> SnapshotKey::Of(const std::string& path) {
    // c_str() would end at a NUL inside the path, so open would take another file than the
    // absolute path names.
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const int descriptor = error ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    StripedHash hash;
    std::optional<std::uint64_t> read;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        read = HashToEnd(descriptor, hash);
    }
    ::close(descriptor);
    // A file that grew or shrank between fstat and the last read has a byte count other than
    // st_size, and gets no key.
    if (!read || *read != static_cast<std::uint64_t>(status.st_size)) {
        return std::nullopt;
    }
    return SnapshotKey{absolute.lexically_normal().string(), *read, ModifiedNanoseconds(status),
                       hash.Value()};
}

}  // namespace Vantor::Reference::Server

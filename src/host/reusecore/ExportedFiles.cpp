#include "host/reusecore/ExportedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Vantor::Reference::Server {

namespace {

// A file as the host left it (FileState). An inode number goes to a new file as soon as the
// old one is gone, and times are too coarse to tell two files made in one moment apart, so
// the content decides: a file at the same inode with the same bytes loses nothing when it is
// replaced.
struct Entry {
    FileState file;
    ExportedDataset dataset;
};

// The hash of the rest of the file's bytes.
std::optional<std::uint64_t> HashOf(int file) {
    ContentHash hash;
    std::vector<unsigned char> buffer(64 * 1024);
    for (;;) {
        const ssize_t count = ::read(file, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            return hash.Value();
        }
        hash.Add(buffer.data(), static_cast<std::size_t>(count));
    }
}

// The regular file at path, not through a link; O_NONBLOCK so that a pipe put there is not
// waited on.
std::optional<FileState> RegularFileAt(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    std::optional<FileState> state;
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        if (const auto hash = HashOf(file)) {
            state = FileState{status.st_dev, status.st_ino, status.st_size, *hash};
        }
    }
    ::close(file);
    return state;
}

// Never destroyed: an export may run while static objects are being destroyed.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
};

Registry& TheRegistry() {
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

void ContentHash::Add(const void* bytes, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ byte[i]) * 1099511628211ull;
    }
}

void ExportedFiles::Record(const std::string& path, const ExportedDataset& dataset) {
    const std::optional<FileState> file = RegularFileAt(path);
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    if (file) {
        registry.entries.insert_or_assign(path, Entry{*file, dataset});
    } else {
        registry.entries.erase(path);
    }
}

void ExportedFiles::Record(const std::string& path, const FileState& written,
                           const ExportedDataset& dataset) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.entries.insert_or_assign(path, Entry{written, dataset});
}

std::optional<ExportedDataset> ExportedFiles::Find(const std::string& path) {
    Registry& registry = TheRegistry();
    {
        const std::lock_guard lock(registry.mutex);
        if (registry.entries.count(path) == 0) {
            return std::nullopt;
        }
    }
    const std::optional<FileState> file = RegularFileAt(path);
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.entries.find(path);
    if (found == registry.entries.end()) {
        return std::nullopt;
    }
    if (!file || !(found->second.file == *file)) {
        // Changed, removed or replaced since: what is there now is somebody else's.
        registry.entries.erase(found);
        return std::nullopt;
    }
    return found->second.dataset;
}

void ExportedFiles::Moved(const std::string& from, const std::string& to) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    auto found = registry.entries.find(from);
    if (found == registry.entries.end()) {
        registry.entries.erase(to);
        return;
    }
    Entry entry = std::move(found->second);
    registry.entries.erase(found);
    registry.entries.insert_or_assign(to, std::move(entry));
}

}  // namespace Vantor::Reference::Server

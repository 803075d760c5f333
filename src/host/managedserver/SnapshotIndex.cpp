#include "host/managedserver/SnapshotIndex.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "host/files/DescriptorWrite.h"
#include "host/managedserver/BuildIdentity.h"
#include "host/managedserver/ModelIndex.h"
#include "host/managedserver/SnapshotKey.h"
#include "host/managedserver/SnapshotReader.h"
#include "host/managedserver/StripedHash.h"
#include "host/xml/FileBytes.h"

namespace Vantor::Reference::Server {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> CacheFolder() {
    const char* cache = ::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && fs::path(cache).is_absolute()) {
        return fs::path(cache) / "reuso" / "snapshots";
    }
    const char* home = ::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute()) {
        return fs::path(home) / ".cache" / "reuso" / "snapshots";
    }
    return std::nullopt;
}

// Written under a name of its own and renamed into place, so that a reader sees a whole
// index or the one before; any failure leaves no file behind. The index is made only once
// its file is open: a cache folder that cannot be written costs the load nothing.
void WriteIndex(const std::string& file, const std::function<std::vector<std::string>()>& make) {
    std::error_code error;
    fs::create_directories(fs::path(file).parent_path(), error);
    std::string temporary = file + ".XXXXXX";
    const int descriptor = error ? -1 : ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return;
    }
    bool whole = true;
    for (const std::string& piece : make()) {
        whole = whole && Files::WriteAll(descriptor, piece.data(), piece.size());
    }
    const bool written = ::close(descriptor) == 0 && whole;
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
    }
}

// The cache keeps the indexes used last: every snapshot path gets an index of its own, and
// snapshots in folders made for one command (a library's revision taken out of git for a
// comparison) would otherwise leave theirs for good. A temporary file that an interrupted
// writer left is removed once it is an hour old.
void RemoveLeastRecentlyUsed(const fs::path& folder) {
    constexpr std::size_t KeptIndexes = 16;
    constexpr auto AbandonedAfter = std::chrono::hours(1);
    std::vector<std::pair<fs::file_time_type, fs::path>> indexes;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        const fs::file_time_type used = entry->last_write_time(ignored);
        const std::string name = entry->path().filename().string();
        if (ignored || !entry->is_regular_file(ignored)) {
            continue;
        }
        if (name.ends_with(".index")) {
            indexes.emplace_back(used, entry->path());
        } else if (name.find(".index.") != std::string::npos && now - used > AbandonedAfter) {
            fs::remove(entry->path(), ignored);
        }
    }
    if (indexes.size() <= KeptIndexes) {
        return;
    }
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    for (std::size_t i = KeptIndexes; i < indexes.size(); ++i) {
        std::error_code ignored;
        fs::remove(indexes[i].second, ignored);
    }
}

}  // namespace

std::optional<std::string> SnapshotIndex::FileOf(const std::string& absolutePath) {
    const std::optional<fs::path> folder = CacheFolder();
    if (!folder) {
        return std::nullopt;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.index",
                  static_cast<unsigned long long>(HashOf(absolutePath)));
    return (*folder / name).string();
}

std::unique_ptr<ServerModel> SnapshotIndex::Load(const std::string& path) {
    const std::optional<SnapshotKey> key = SnapshotKey::Of(path);
    const std::optional<std::string> file =
        key ? FileOf(key->absolutePath) : std::optional<std::string>();
    if (!file || BuildIdentity().empty()) {
        return SnapshotReader(path).Read();
    }
    const fs::path folder = fs::path(key->absolutePath).parent_path();
    // Opened without blocking and read only when it is a regular file, as the host reads
    // every file it parses.
    if (const FileBytes index = FileBytes::Read(file->c_str()); index.failure().empty()) {
        if (auto model =
                ModelIndex::Read(std::string_view(index.data(), index.size()), *key, folder)) {
            ::utimensat(AT_FDCWD, file->c_str(), nullptr, 0);  // used now: kept the longest
            return model;
        }
    }
    auto model = SnapshotReader(path).Read();
    // The key is taken again, bytes and all: a snapshot rewritten while it was parsed may keep
    // its size and time, and the model must be filed under the bytes it was read from.
    if (SnapshotKey::Of(path) == key) {
        WriteIndex(*file, [&] { return ModelIndex::Write(*model, *key); });
        RemoveLeastRecentlyUsed(fs::path(*file).parent_path());
    }
    return model;
}

}  // namespace Vantor::Reference::Server

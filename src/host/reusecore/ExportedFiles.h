#pragma once
// The host's record of the local files its dataset exports wrote: which dataset of which item
// revision each one holds. The export functions record every file they write, and the naming
// of downloads (ReusoUtils::MakeDownloadedFileUnique) reads the record to name a file after
// its dataset and to tell a dataset's own earlier copy from anybody else's file.
//
// A file is known by its path together with the file it was when recorded: the same file
// (device and inode) with the same content. A path whose file was changed, removed or
// replaced since, or that is no longer a regular file, holds nothing the host knows of: the
// file is somebody else's from then on. The record lives for the process, is shared by all
// threads, and counts no host call.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/core/UString.h"

namespace Vantor::Reference::Server {

// One dataset of one item revision: its kind and its place among the item's datasets of that
// kind (0 the first, in the server's order).
struct ExportedDataset {
    UString partName;  // "ITEM/REVISION"
    UString kind;
    std::size_t position = 0;

    bool operator==(const ExportedDataset& other) const = default;
};

// The hash by which the record knows a file's content, taken piece by piece.
class ContentHash {
public:
    void Add(const void* bytes, std::size_t size);
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
};

// A regular file as the host left it: the file (device and inode), its size and the hash of
// its content.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::uint64_t contentHash = 0;

    bool operator==(const FileState& other) const = default;
};

class ExportedFiles {
public:
    ExportedFiles() = delete;

    // Records that the regular file at path holds the dataset; a path that names no regular
    // file now (a link included) is not recorded. An earlier record of the path is replaced.
    static void Record(const std::string& path, const ExportedDataset& dataset);
    // The same for the file the host has just written at path, whose state it took as it
    // wrote (so the file need not be read again).
    static void Record(const std::string& path, const FileState& written,
                       const ExportedDataset& dataset);
    // The dataset the file at path holds, when the host recorded that very file there.
    static std::optional<ExportedDataset> Find(const std::string& path);
    // Moves the record of from to to, after the file was renamed; to's earlier record, if
    // any, is dropped.
    static void Moved(const std::string& from, const std::string& to);
};

}  // namespace Vantor::Reference::Server

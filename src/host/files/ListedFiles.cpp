#include "host/files/ListedFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Vantor::Files {

namespace {

using Kind = ListedFiles::FolderEntry::Kind;

PathKind Stat(const std::string& path) {
    struct stat status {};
    if (path.empty() || path.find('\0') != std::string::npos ||
        ::stat(path.c_str(), &status) != 0) {
        return PathKind::Missing;
    }
    return S_ISREG(status.st_mode)   ? PathKind::Regular
           : S_ISDIR(status.st_mode) ? PathKind::Directory
                                     : PathKind::Other;
}

// Texts found by a view of them, without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// A folder's entries by name.
using Folder = TextMap<Kind>;

struct Listing {
    int depth = 0;
    TextMap<PathKind> kinds;
    TextMap<Folder> folders;
    std::vector<ListedFiles::Forget> forgetters;
};

// Never destroyed: a service may be asked while static objects are destroyed.
Listing& TheListing() {
    static auto* listing = new Listing();
    return *listing;
}

// The folder and name of a path whose last component is a plain name; false for "a/",
// "a/." or "a/..", which name something else than the folder's entry.
bool SplitLast(std::string_view path, std::string_view& folder, std::string_view& name) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    folder = path.substr(0, slash == 0 ? 1 : slash);
    name = path.substr(slash + 1);
    return !name.empty() && name != "." && name != "..";
}

// The folder as its entries' paths name it: without trailing separators.
std::string FolderKey(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// The entry of a listed folder that path names; null when the listing did not read the
// folder or it does not hold the name; listed tells whether the listing read the folder.
const Kind* ListedEntry(const Listing& listing, const std::string& path, bool& listed) {
    listed = false;
    std::string_view folder;
    std::string_view name;
    if (!SplitLast(path, folder, name)) {
        return nullptr;
    }
    const auto found = listing.folders.find(folder);
    if (found == listing.folders.end()) {
        return nullptr;
    }
    listed = true;
    const auto entry = found->second.find(name);
    return entry == found->second.end() ? nullptr : &entry->second;
}

}  // namespace

// The kind a directory reading gives (no system call where the reading told it); a link is
// looked at when asked about.
ListedFiles::FolderEntry ListedFiles::FolderEntry::Of(
    const std::filesystem::directory_entry& entry) {
    std::error_code ignored;
    const Kind kind = entry.is_symlink(ignored)        ? Kind::Unknown
                      : entry.is_directory(ignored)    ? Kind::Directory
                      : entry.is_regular_file(ignored) ? Kind::Regular
                                                       : Kind::Unknown;
    return {entry.path().filename().string(), kind};
}

namespace {

// The kind of an entry as FolderEntry::Of tells it: a link is Unknown, and an entry whose type
// the reading did not give is looked at without following a link.
Kind KindOfEntry(int folder, const dirent& entry) {
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return Kind::Unknown;
        }
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    return type == DT_DIR ? Kind::Directory : type == DT_REG ? Kind::Regular : Kind::Unknown;
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

bool ListedFiles::FolderEntry::ReadFolder(const std::string& folder,
                                          std::vector<FolderEntry>& entries) {
    const std::unique_ptr<DIR, FolderCloser> reading(::opendir(folder.c_str()));
    if (!reading) {
        return false;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(reading.get());
        if (entry == nullptr) {
            return errno == 0;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            entries.push_back({std::string(name), KindOfEntry(::dirfd(reading.get()), *entry)});
        }
    }
}

bool ListedFiles::ListingOpen() {
    return TheListing().depth > 0;
}

PathKind ListedFiles::KindOf(const std::string& path) {
    Listing& listing = TheListing();
    if (listing.depth == 0) {
        return Stat(path);
    }
    if (const auto known = listing.kinds.find(path); known != listing.kinds.end()) {
        return known->second;
    }
    bool listed = false;
    if (const Kind* entry = ListedEntry(listing, path, listed)) {
        if (*entry == Kind::Regular) {
            return PathKind::Regular;
        }
        if (*entry == Kind::Directory) {
            return PathKind::Directory;
        }
    } else if (listed) {
        return PathKind::Missing;
    }
    const PathKind kind = Stat(path);
    listing.kinds.emplace(path, kind);
    return kind;
}

void ListedFiles::NoteFolder(const std::string& folder, const std::vector<FolderEntry>& entries) {
    Listing& listing = TheListing();
    if (listing.depth == 0) {
        return;
    }
    Folder& noted = listing.folders[FolderKey(folder)];
    noted.clear();
    noted.reserve(entries.size());
    for (const FolderEntry& entry : entries) {
        noted.emplace(entry.name, entry.kind);
    }
}

namespace {

// The listing's knowledge of path replaced: its kind when known, else looked at when asked.
void Learn(const std::string& path, std::optional<PathKind> kind) {
    Listing& listing = TheListing();
    if (listing.depth == 0) {
        return;
    }
    if (kind) {
        listing.kinds.insert_or_assign(path, *kind);
    } else {
        listing.kinds.erase(path);
    }
    std::string_view folder;
    std::string_view name;
    if (SplitLast(path, folder, name)) {
        if (const auto found = listing.folders.find(folder); found != listing.folders.end()) {
            found->second[std::string(name)] =
                kind == PathKind::Regular ? Kind::Regular : Kind::Unknown;
        }
    }
    for (const ListedFiles::Forget forget : listing.forgetters) {
        forget(&path);
    }
}

}  // namespace

void ListedFiles::Changed(const std::string& path) {
    Learn(path, std::nullopt);
}

void ListedFiles::Made(const std::string& path) {
    Learn(path, PathKind::Regular);
}

void ListedFiles::OnForget(Forget forget) {
    std::vector<Forget>& forgetters = TheListing().forgetters;
    if (std::find(forgetters.begin(), forgetters.end(), forget) == forgetters.end()) {
        forgetters.push_back(forget);
    }
}

void ListedFiles::Open() {
    ++TheListing().depth;
}

void ListedFiles::Close() {
    Listing& listing = TheListing();
    if (listing.depth == 0 || --listing.depth > 0) {
        return;
    }
    listing.kinds = {};
    listing.folders = {};
    for (const Forget forget : listing.forgetters) {
        forget(nullptr);
    }
}

}  // namespace Vantor::Files

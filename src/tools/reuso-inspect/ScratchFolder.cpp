#include "ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ReusoInspect {

namespace fs = std::filesystem;

namespace {

// Calls each(entry) for the entries of the folder open at folder but "." and "..", as the
// system's directory reading gives them, into a buffer on the stack: the removal at the end
// of a command makes no allocation of its own.
template <typename Each>
void ForEachEntry(int folder, const Each& each) {
    alignas(dirent64) char buffer[16384];
    ssize_t got = 0;
    while ((got = ::getdents64(folder, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                each(*entry);
            }
        }
    }
}

// The files of a large folder, removed in the order of their inode numbers. The directory
// reading gives names in the order of their hashes, which visits the inode table at random:
// for a folder of hundreds of thousands of exports, removal in inode order takes about a third
// less time. Names are kept in one buffer, a few dozen bytes a file.
class FilesByInode {
public:
    void Add(const dirent64& entry) {
        files.push_back({entry.d_ino, names.size()});
        names.append(entry.d_name).push_back('\0');
    }

    void RemoveFrom(int folder) {
        std::sort(files.begin(), files.end(),
                  [](const File& left, const File& right) { return left.inode < right.inode; });
        for (const File& file : files) {
            ::unlinkat(folder, names.c_str() + file.name, 0);
        }
    }

private:
    struct File {
        ino64_t inode;
        std::size_t name;  // offset into names
    };
    std::vector<File> files;
    std::string names;
};

// Folders with up to this many files have them removed as they are read.
constexpr std::size_t kFilesRemovedAsRead = 10000;

// Empties the folder open at folder (the descriptor is closed): each entry is removed by its
// name in the folder, a folder's after its content, a link as the link. The directory
// reading tells which entries are folders, so no entry is looked at on its own.
void EmptyFolder(int folder) {
    std::vector<std::string> folders;
    std::size_t filesRead = 0;
    FilesByInode later;
    ForEachEntry(folder, [&](const dirent64& entry) {
        bool isFolder = entry.d_type == DT_DIR;
        if (entry.d_type == DT_UNKNOWN) {
            struct stat status {};
            isFolder = ::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(status.st_mode);
        }
        if (isFolder) {
            folders.emplace_back(entry.d_name);
        } else if (++filesRead <= kFilesRemovedAsRead) {
            ::unlinkat(folder, entry.d_name, 0);
        } else {
            later.Add(entry);
        }
    });
    later.RemoveFrom(folder);
    for (const std::string& name : folders) {
        const int inner =
            ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0) {
            EmptyFolder(inner);
        }
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
    ::close(folder);
}

// Removes the folder with everything in it.
void RemoveFolder(const std::string& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        EmptyFolder(folder);
    }
    ::rmdir(path.c_str());
}

}  // namespace

ScratchFolder::ScratchFolder(const std::optional<std::string>& keep, const std::string& givenBase) {
    if (keep) {
        std::error_code error;
        fs::create_directories(*keep, error);
        if (!fs::is_directory(*keep)) {
            throw std::runtime_error("--keep-files: cannot make the folder " + *keep +
                                     (error ? ": " + error.message() : std::string()));
        }
        path = *keep;
    } else {
        const char* now = std::getenv("TMPDIR");
        const std::string base = now && *now ? now : !givenBase.empty() ? givenBase : "/tmp";
        std::string pattern = fs::absolute(base).string() + "/reuso-inspect-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                     std::strerror(errno));
        }
        path = pattern;
        removeAtEnd = true;
    }
    ::setenv("TMPDIR", path.c_str(), 1);
}

ScratchFolder::~ScratchFolder() {
    if (removeAtEnd) {
        RemoveFolder(path);
    }
}

}  // namespace ReusoInspect

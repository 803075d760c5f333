#include "ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace ReusoInspect {

namespace fs = std::filesystem;

namespace {

// Empties the folder open at folder (the descriptor is closed): each entry is removed by its
// name in the folder, a folder's after its content, a link as the link. The directory
// reading tells which entries are folders, so no entry is looked at on its own.
void EmptyFolder(int folder) {
    DIR* reading = ::fdopendir(folder);
    if (reading == nullptr) {
        ::close(folder);
        return;
    }
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(reading)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isFolder = ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(status.st_mode);
        }
        if (isFolder) {
            folders.push_back(name);
        } else {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
    for (const std::string& name : folders) {
        const int inner =
            ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0) {
            EmptyFolder(inner);
        }
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
    ::closedir(reading);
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

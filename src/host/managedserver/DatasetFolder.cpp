/*
 * Decides whether a dataset path leads to a regular file within one folder. Confine first judges
 * the parent folder, whose answer is cached for the life of the object, and then the file itself.
 */
#include "host/managedserver/DatasetFolder.h"

#include <sys/stat.h>

#include <algorithm>

namespace Vantor::Reference::Server {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? std::nullopt : std::optional<fs::path>(std::move(resolved));
}

}  // namespace

DatasetFolder::DatasetFolder(fs::path folder) : resolvedRoot(Resolved(folder)) {}

bool DatasetFolder::Contains(const fs::path& resolved) const {
    if (!resolvedRoot) {
        return false;
    }
    // Whole path components are compared, so a root "/data/set" does not contain
    // "/data/set2/file", though the text begins alike.
    return std::mismatch(resolvedRoot->begin(), resolvedRoot->end(), resolved.begin(),
                         resolved.end())
               .first == resolvedRoot->end();
}

bool DatasetFolder::FolderInside(const fs::path& folder) const {
    // A single lookup finds or inserts the folder; the inserted false is overwritten below once
    // the folder is resolved.
    const auto [known, added] = foldersInside.try_emplace(folder.string(), false);
    if (added) {
        const std::optional<fs::path> resolved = Resolved(folder);
        known->second = resolved && Contains(*resolved);
    }
    return known->second;
}

DatasetFolder::Place DatasetFolder::Confine(const fs::path& path) const {
    if (!FolderInside(path.parent_path())) {
        return Place::Outside;
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return Place::NoFile;
    }
    if (S_ISLNK(status.st_mode)) {
        const std::optional<fs::path> target = Resolved(path);
        if (!target || !Contains(*target)) {
            return Place::Outside;
        }
        // This stat follows the link and overwrites the link's own status, so the final test
        // judges the target.
        if (::stat(path.c_str(), &status) != 0) {
            return Place::NoFile;
        }
    }
    return S_ISREG(status.st_mode) ? Place::Inside : Place::NoFile;
}

}  // namespace Vantor::Reference::Server

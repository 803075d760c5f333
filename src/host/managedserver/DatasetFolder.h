#pragma once
// Where a snapshot's dataset files may lie: in the snapshot's folder or below it, links
// followed. The folder is resolved once, and so is each folder below it that holds datasets,
// so a library of a million datasets in a few folders costs one lstat per file (and the
// resolution of the file's own link where it is one) rather than a walk of every path.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace Vantor::Reference::Server {

class DatasetFolder {
public:
    enum class Place { Inside, Outside, NoFile };

    // folder: the snapshot's folder, absolute.
    explicit DatasetFolder(std::filesystem::path folder);

    // Where the file at path (absolute, lexically normal, below the folder by its text) leads:
    // Outside when it or a folder on its way is a link out of the folder, else NoFile when
    // there is no regular file there (links followed), else Inside.
    Place Confine(const std::filesystem::path& path) const;

private:
    bool Contains(const std::filesystem::path& resolved) const;
    // Whether the folder, links followed, lies inside; each folder resolved once.
    bool FolderInside(const std::filesystem::path& folder) const;

    std::optional<std::filesystem::path> resolvedRoot;  // nothing when it cannot be resolved
    mutable std::unordered_map<std::string, bool> foldersInside;
};

}  // namespace Vantor::Reference::Server

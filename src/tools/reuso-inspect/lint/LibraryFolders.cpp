#include "LibraryFolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "PathText.h"
#include "PreviewImages.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;

// As deep as the navigator shows a native library.
constexpr int kDeepestFolder = 100;

bool EndsWithNoCase(const std::string& name, const std::string& extension) {
    if (name.size() <= extension.size()) {
        return false;
    }
    return std::equal(extension.rbegin(), extension.rend(), name.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Line-type folders are asked for part files only; the others for archives too.
bool IsSymbolFileName(const std::string& name, FolderUse use) {
    return EndsWithNoCase(name, ".xml") ||
           (use != FolderUse::LineTypes && EndsWithNoCase(name, ".qaf"));
}

// What an entry of a folder is to the walk: a link counts as what it leads to, but a link to
// a folder is not followed.
enum class EntryKind { Folder, File, LinkedFolder, Other };

EntryKind KindOf(const std::string& path, unsigned char type) {
    struct stat status {};
    if (type == DT_UNKNOWN) {
        if (::lstat(path.c_str(), &status) != 0) {
            return EntryKind::Other;
        }
        type = S_ISDIR(status.st_mode)   ? DT_DIR
               : S_ISREG(status.st_mode) ? DT_REG
               : S_ISLNK(status.st_mode) ? DT_LNK
                                         : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
        return EntryKind::Folder;
    }
    if (type == DT_REG) {
        return EntryKind::File;
    }
    if (type != DT_LNK || ::stat(path.c_str(), &status) != 0) {
        return EntryKind::Other;
    }
    return S_ISDIR(status.st_mode)   ? EntryKind::LinkedFolder
           : S_ISREG(status.st_mode) ? EntryKind::File
                                     : EntryKind::Other;
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

std::string LibraryFolders::Key(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return (error ? fs::path(path) : absolute).lexically_normal().string();
}

void LibraryFolders::Add(const std::string& folder, FolderUse use) {
    folders[Key(folder)].insert(use);
}

void LibraryFolders::AddFile(const std::string& file, FolderUse use) {
    singleFiles[Key(file)].insert(use);
}

void LibraryFolders::SetOtherRole(const std::string& file) {
    otherRoles.insert(Key(file));
}

bool LibraryFolders::HasOtherRole(const std::string& file) const {
    return otherRoles.count(Key(file)) > 0;
}

std::map<std::string, SymbolFileUses> LibraryFolders::SymbolFiles(FolderFiles* listed) const {
    std::map<std::string, SymbolFileUses> files;
    for (const auto& [file, uses] : singleFiles) {
        files[file] = {uses, true};
    }
    for (const auto& [folder, uses] : folders) {
        for (const FolderUse use : uses) {
            Walk(folder, use, 1, files, listed);
        }
    }
    for (const std::string& file : otherRoles) {
        files.erase(file);
    }
    return files;
}

// Read with the system's folder reading, which tells each entry's kind, and the paths joined
// as text: the folder is normal (a key) and an entry's name is one plain component, so each
// path is normal as it is made. Path objects for each entry took most of the walk's time.
// The folder is read whole and its entries taken in name order, which is the order of their
// paths: each file then goes into the tables just after the one before it, where a search
// from the root compared the long shared start of the paths a dozen times a file.
void LibraryFolders::Walk(const std::string& folder, FolderUse use, int depth,
                          std::map<std::string, SymbolFileUses>& files, FolderFiles* listed) const {
    std::vector<std::pair<std::string, unsigned char>> entries;
    {
        const std::unique_ptr<DIR, FolderCloser> reading(::opendir(folder.c_str()));
        if (!reading) {
            return;
        }
        while (const dirent* entry = ::readdir(reading.get())) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                entries.emplace_back(name, entry->d_type);
            }
        }
    }
    std::sort(entries.begin(), entries.end());
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    // The folder as the paths of its files name it.
    const std::string folderOfFiles(PathText::Folder(prefix + '.'));
    std::set<std::string>* listedNames = listed == nullptr ? nullptr : &(*listed)[folderOfFiles];
    auto nextFile = files.end();
    for (const auto& [name, type] : entries) {
        const std::string path = prefix + name;
        const EntryKind kind = KindOf(path, type);
        if (kind == EntryKind::Folder) {
            if (use == FolderUse::Library && depth < kDeepestFolder) {
                Walk(path, use, depth + 1, files, listed);
            }
            nextFile = files.end();  // the folder's files may lie anywhere now
        } else if (kind == EntryKind::File) {
            const bool symbolFile = IsSymbolFileName(name, use);
            if (symbolFile) {
                const auto file = files.try_emplace(nextFile, path);
                file->second.uses.insert(use);
                nextFile = std::next(file);
            }
            if (listedNames != nullptr && (symbolFile || PreviewImages::IsPreviewFileName(name))) {
                listedNames->insert(listedNames->end(), name);
            }
        }
    }
}

}  // namespace ReusoInspect

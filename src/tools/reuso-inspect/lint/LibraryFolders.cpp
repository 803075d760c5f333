#include "LibraryFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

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

std::map<std::string, SymbolFileUses> LibraryFolders::SymbolFiles() const {
    std::map<std::string, SymbolFileUses> files;
    for (const auto& [file, uses] : singleFiles) {
        files[file] = {uses, true};
    }
    for (const auto& [folder, uses] : folders) {
        for (const FolderUse use : uses) {
            Walk(folder, use, 1, files);
        }
    }
    for (const std::string& file : otherRoles) {
        files.erase(file);
    }
    return files;
}

void LibraryFolders::Walk(const std::string& folder, FolderUse use, int depth,
                          std::map<std::string, SymbolFileUses>& files) const {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        const std::string name = entry->path().filename().string();
        if (entry->is_symlink(ignored) && entry->is_directory(ignored)) {
            continue;
        }
        if (entry->is_directory(ignored)) {
            if (use == FolderUse::Library && depth < kDeepestFolder) {
                Walk(entry->path().string(), use, depth + 1, files);
            }
        } else if (entry->is_regular_file(ignored) && IsSymbolFileName(name, use)) {
            files[entry->path().lexically_normal().string()].uses.insert(use);
        }
    }
}

}  // namespace ReusoInspect

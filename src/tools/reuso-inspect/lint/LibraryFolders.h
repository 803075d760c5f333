#pragma once
// The folders whose symbol files the check reads, gathered while the configuration is read,
// with what the application takes each folder for. A file that a folder holds for another
// role (a configuration, class-definition or specification file inside the library folder)
// is checked in that role and left out of the symbol files.

#include <map>
#include <set>
#include <string>

#include "FolderUse.h"

namespace ReusoInspect {

// What the application takes one symbol file for.
struct SymbolFileUses {
    std::set<FolderUse> uses;  // of the folders it lies in, or that it was named for
    bool named = false;        // named on its own (a generic fitting), not only found in a folder
};

class LibraryFolders {
public:
    // A folder and, for the library folder, every folder below it (links to folders are
    // not followed, as the navigator does not follow them).
    void Add(const std::string& folder, FolderUse use);
    // One symbol file named on its own (a generic fitting).
    void AddFile(const std::string& file, FolderUse use);
    // A file checked in another role.
    void SetOtherRole(const std::string& file);
    bool HasOtherRole(const std::string& file) const;

    // Every symbol file of the folders (".xml", and ".qaf" where the application lists
    // archives) and every file named on its own, with its uses, in path order. listed, when
    // given, gets each folder read (as the part of its files' paths before the last '/') with
    // the names of its symbol files and of its files that have a preview's extension: a file
    // being a regular file or a link to one, as the folder's reading told.
    using FolderFiles = std::map<std::string, std::set<std::string>>;
    std::map<std::string, SymbolFileUses> SymbolFiles(FolderFiles* listed = nullptr) const;

    // The form under which a path is recorded (absolute, normalised).
    static std::string Key(const std::string& path);

private:
    void Walk(const std::string& folder, FolderUse use, int depth,
              std::map<std::string, SymbolFileUses>& files, FolderFiles* listed) const;

    std::map<std::string, std::set<FolderUse>> folders;
    std::map<std::string, std::set<FolderUse>> singleFiles;
    std::set<std::string> otherRoles;
};

}  // namespace ReusoInspect

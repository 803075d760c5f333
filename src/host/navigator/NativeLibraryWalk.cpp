// A native library folder as the navigator shows it: a folder's directories first, then its
// part files and symbol archives, each group in bytewise order of the names. A symbolic
// link to a directory is never followed, so the tree stays inside the library folder and
// cannot loop; a link to a file is listed as the file, as the folder listings of the host
// list it. Each folder is read once, and the walk is one listing (FileListing.h), so each
// file is read and checked once whatever the application asks about it. Directories more than
// MaxDepth levels below the library folder are not shown, nor items beyond the navigator's item
// limit.
//
// A file that holds several objects (an equipment file) is asked as a symbol of its own and
// stands for each of its objects: the objects follow the file in its folder, so that they
// remain in its place when the application hides the file itself.

#include "host/navigator/NativeLibraryWalk.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/diagramminglibauthor/SymbolInFileId.h"
#include "host/files/FileTypes.h"
#include "host/files/ListedFiles.h"
#include "host/navigator/TreeBounds.h"
#include "host/reference/FileListing.h"

namespace Vantor::Reference::NavigatorModel {

namespace {

namespace fs = std::filesystem;
using DiagrammingReuso::IApplication;

// The last named component: "/lib/valves/" and "/lib/valves" are both "valves".
std::string FolderName(const std::string& directory) {
    fs::path path(directory);
    if (!path.has_filename()) {
        path = path.parent_path();
    }
    return path.filename().string();
}

// The path of an entry of the folder, made as text: the entry's name is one component, so
// this is the folder's path joined with it as a path would join them, without the parse of
// both into components that a path object makes for each of a library's files.
std::string EntryPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') {
        return folder + name;
    }
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    return path.append(folder).append(1, '/').append(name);
}

NavigatorItem FolderItem(const std::string& directory) {
    NavigatorItem folder;
    folder.kind = NavigatorItem::Kind::Folder;
    folder.id = directory;
    folder.name = FolderName(directory);
    return folder;
}

// What the navigator shows of one folder: its directories, then its part files and symbol
// archives, each in bytewise order of the names, from one reading of the folder.
struct FolderEntries {
    std::vector<std::string> directories;
    std::vector<std::string> files;
};

bool IsLibraryFile(const std::string& name) {
    using Files::FileTypes;
    for (const int type : {FileTypes::PartFile, FileTypes::SymbolArchive}) {
        if (FileTypes::HasExtension(name, type) &&
            name.size() > std::string_view(FileTypes::Extension(type)).size()) {
            return true;
        }
    }
    return false;
}

// A file a link (or an entry of a kind the reading did not tell) names, links followed.
bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The folder's entries, each with the kind its reading told (a link's is looked at when it
// is asked about): the listing then answers for every path in the folder.
FolderEntries EntriesOf(const std::string& directory) {
    using Listed = Files::ListedFiles::FolderEntry;
    FolderEntries entries;
    std::vector<Listed> listed;
    const bool read = Listed::ReadFolder(directory, listed);
    for (const Listed& entry : listed) {
        if (entry.kind == Listed::Kind::Directory) {
            entries.directories.push_back(entry.name);
        } else if (IsLibraryFile(entry.name) && (entry.kind == Listed::Kind::Regular ||
                                                 IsRegularFile(EntryPath(directory, entry.name)))) {
            entries.files.push_back(entry.name);
        }
    }
    if (read) {
        Files::ListedFiles::NoteFolder(directory, listed);
    }
    std::sort(entries.directories.begin(), entries.directories.end());
    std::sort(entries.files.begin(), entries.files.end());
    return entries;
}

void Hide(NavigatorItem& item, const char* decidedBy) {
    item.hidden = true;
    item.decidedBy = decidedBy;
}

class Walk {
public:
    Walk(IApplication& application, NativeQuestions questions)
        : application(application), questions(questions) {}

    // Fills the folder at depth (the library folder is 1); the recursion is bounded by
    // MaxDepth. A folder's items take the room they need and no more: a library's tree holds
    // every item until it is shown, and the room a growing list leaves was a third of it.
    void Fill(NavigatorItem& folder, int depth) {
        FillEntries(folder, depth);
        folder.children.shrink_to_fit();
    }

    const TreeCut& Cut() const { return bounds.cut; }

private:
    void FillEntries(NavigatorItem& folder, int depth) {
        const FolderEntries entries = EntriesOf(folder.id.utf8());
        if (depth >= Navigator::MaxDepth) {
            bounds.cut.depth = bounds.cut.depth || !entries.directories.empty();
        } else {
            for (const std::string& name : entries.directories) {
                if (!bounds.Room()) {
                    return;
                }
                NavigatorItem child = FolderItem(EntryPath(folder.id.utf8(), name));
                Fill(child, depth + 1);
                folder.children.push_back(std::move(child));
            }
        }
        for (const std::string& name : entries.files) {
            if (!AppendFile(folder, EntryPath(folder.id.utf8(), name))) {
                return;
            }
        }
    }

    NavigatorItem AskSymbol(NavigatorItem::Kind kind, const UString& symbolId) {
        NavigatorItem item;
        item.kind = kind;
        item.id = symbolId;
        if (AsksEvery()) {
            item.name = application.GetSymbolName(symbolId, nullptr, symbolId).utf8();
        }
        return item;
    }

    // The objects of a file, each once, in the application's order.
    std::vector<UString> DistinctObjectIds(const UString& file) {
        std::vector<UString> ids;
        for (UString& id : application.GetSymbolIdsOfEquipments(file)) {
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.push_back(std::move(id));
            }
        }
        return ids;
    }

    // The file's item, followed by the items of its objects when it is an equipment file. A
    // file with one object is that object's symbol, and is judged as a file only. False when
    // the item limit left something out.
    bool AppendFile(NavigatorItem& folder, const std::string& path) {
        if (!bounds.Room()) {
            return false;
        }
        const UString file(path);
        NavigatorItem item = AskSymbol(NavigatorItem::Kind::File, file);
        if (!AsksEvery() &&
            !Files::FileTypes::HasExtension(path, Files::FileTypes::SymbolArchive)) {
            folder.children.push_back(std::move(item));
            return true;
        }
        if (application.IsFileFilterOut(file)) {
            Hide(item, "IsFileFilterOut");
            folder.children.push_back(std::move(item));
            return true;
        }
        const std::vector<UString> objectIds = DistinctObjectIds(file);
        const bool equipment = objectIds.size() > 1;
        if (equipment && AsksEvery() && application.IsICOFilterOut(file)) {
            Hide(item, "IsICOFilterOut");
        }
        folder.children.push_back(std::move(item));
        for (std::size_t i = 0; equipment && i < objectIds.size(); ++i) {
            if (!bounds.Room()) {
                return false;
            }
            NavigatorItem object = AskSymbol(NavigatorItem::Kind::Object, objectIds[i]);
            // The application names files; an object of a file is shown by its own name.
            if (object.name.empty()) {
                object.name =
                    DiagrammingLibAuthor::SymbolInFileId::Separate(object.id.utf8()).second;
            }
            if (AsksEvery() && application.IsICOFilterOut(objectIds[i])) {
                Hide(object, "IsICOFilterOut");
            }
            folder.children.push_back(std::move(object));
        }
        return true;
    }

    bool AsksEvery() const { return questions == NativeQuestions::Every; }

    IApplication& application;
    const NativeQuestions questions;
    TreeBounds bounds;
};

}  // namespace

NativeLibraryTree WalkNativeLibrary(IApplication* application, const std::string& directory,
                                    NativeQuestions questions) {
    NativeLibraryTree tree{FolderItem(directory), {}};
    // A text with a NUL byte names, for the operating system, a shorter path than it shows.
    if (application != nullptr && !directory.empty() && directory.find('\0') == std::string::npos) {
        // The navigator fills its tree from one look at the library.
        const FileListing listing;
        Walk walk(*application, questions);
        walk.Fill(tree.root, 1);
        tree.cut = walk.Cut();
    }
    return tree;
}

}  // namespace Vantor::Reference::NavigatorModel

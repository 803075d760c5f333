// A native library folder as the navigator shows it: a folder's directories first, then its
// part files and symbol archives, each group in bytewise order of the names. A symbolic
// link to a directory is never followed, so the tree stays inside the library folder and
// cannot loop; a link to a file is listed as the file, as the folder listings of the host
// list it. Directories more than MaxDepth levels below the library folder are not shown.
//
// A file that holds several objects (an equipment file) is asked as a symbol of its own and
// stands for each of its objects: the objects follow the file in its folder, so that they
// remain in its place when the application hides the file itself.

#include "host/navigator/NativeLibraryWalk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/diagramminglibauthor/SymbolInFileId.h"
#include "host/files/FileTypes.h"
#include "host/reuseutils/FolderFiles.h"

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

NavigatorItem FolderItem(const std::string& directory) {
    NavigatorItem folder;
    folder.kind = NavigatorItem::Kind::Folder;
    folder.id = directory;
    folder.name = FolderName(directory);
    return folder;
}

std::vector<std::string> SubdirectoryNames(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        if (entries->is_directory(ignored) && !entries->is_symlink(ignored)) {
            names.push_back(entries->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LibraryFileNames(const std::string& directory) {
    std::vector<std::string> names =
        Cavel::Core::FileNamesOfType(directory, Files::FileTypes::PartFile);
    const std::vector<std::string> archives =
        Cavel::Core::FileNamesOfType(directory, Files::FileTypes::SymbolArchive);
    names.insert(names.end(), archives.begin(), archives.end());
    std::sort(names.begin(), names.end());
    return names;
}

NavigatorItem AskSymbol(IApplication& application, NavigatorItem::Kind kind,
                        const UString& symbolId) {
    NavigatorItem item;
    item.kind = kind;
    item.id = symbolId.utf8();
    item.name = application.GetSymbolName(symbolId, nullptr, symbolId).utf8();
    return item;
}

void Hide(NavigatorItem& item, const char* decidedBy) {
    item.hidden = true;
    item.decidedBy = decidedBy;
}

// The objects of a file, each once, in the application's order.
std::vector<UString> DistinctObjectIds(IApplication& application, const UString& file) {
    std::vector<UString> ids;
    for (UString& id : application.GetSymbolIdsOfEquipments(file)) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(std::move(id));
        }
    }
    return ids;
}

// The file's item, followed by the items of its objects when it is an equipment file. A
// file with one object is that object's symbol, and is judged as a file only.
void AppendFile(IApplication& application, NavigatorItem& folder, const std::string& path) {
    const UString file(path);
    NavigatorItem item = AskSymbol(application, NavigatorItem::Kind::File, file);
    if (application.IsFileFilterOut(file)) {
        Hide(item, "IsFileFilterOut");
        folder.children.push_back(std::move(item));
        return;
    }
    const std::vector<UString> objectIds = DistinctObjectIds(application, file);
    if (objectIds.size() > 1 && application.IsICOFilterOut(file)) {
        Hide(item, "IsICOFilterOut");
    }
    folder.children.push_back(std::move(item));
    if (objectIds.size() > 1) {
        for (const UString& objectId : objectIds) {
            NavigatorItem object = AskSymbol(application, NavigatorItem::Kind::Object, objectId);
            // The application names files; an object of a file is shown by its own name.
            if (object.name.empty()) {
                object.name = DiagrammingLibAuthor::SymbolInFileId::Separate(object.id).second;
            }
            if (application.IsICOFilterOut(objectId)) {
                Hide(object, "IsICOFilterOut");
            }
            folder.children.push_back(std::move(object));
        }
    }
}

// Fills the folder at depth (the library folder is 1); the recursion is bounded by MaxDepth.
void Fill(IApplication& application, NavigatorItem& folder, int depth) {
    if (depth < Navigator::MaxDepth) {
        for (const std::string& name : SubdirectoryNames(folder.id)) {
            NavigatorItem child = FolderItem((fs::path(folder.id) / name).string());
            Fill(application, child, depth + 1);
            folder.children.push_back(std::move(child));
        }
    }
    for (const std::string& name : LibraryFileNames(folder.id)) {
        AppendFile(application, folder, (fs::path(folder.id) / name).string());
    }
}

}  // namespace

NavigatorItem WalkNativeLibrary(IApplication* application, const std::string& directory) {
    NavigatorItem root = FolderItem(directory);
    // A text with a NUL byte names, for the operating system, a shorter path than it shows.
    if (application != nullptr && !directory.empty() && directory.find('\0') == std::string::npos) {
        Fill(*application, root, 1);
    }
    return root;
}

}  // namespace Vantor::Reference::NavigatorModel

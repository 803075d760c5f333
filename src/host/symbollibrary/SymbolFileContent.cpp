#include "host/symbollibrary/SymbolFileContent.h"

#include <sys/stat.h>
#include <time.h>

#include <array>
#include <charconv>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include <pugixml.hpp>

#include "host/files/ListedFiles.h"
#include "host/xml/FileBytes.h"

namespace Vantor::Diagramming::SymbolLibrary {

namespace {

using Vantor::Reference::FileBytes;

// Only plain decimal digits: "+1", " 1" or "0x1" are not symbol types.
int SymbolTypeOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool digitsOnly = !text.empty() && text.front() != '-';
    return error == std::errc() && end == text.data() + text.size() && digitsOnly ? value : 0;
}

// A regular file as stat shows it: any change of its bytes, its mode or its place gives it
// another stamp, provided the change comes later than the file system's clock can tell.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               Same(modified, other.modified) && Same(changed, other.changed);
    }
    static bool Same(const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& status) {
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return StampOf(status);
}

// Whether the file's last change lies far enough back (a second) that a change after this
// moment cannot carry the same time, however coarse the file system's timestamps.
bool Settled(const FileStamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto before = [&](const timespec& time) { return time.tv_sec + 1 < now.tv_sec; };
    return before(stamp.modified) && before(stamp.changed);
}

// The content of the bytes of a file, which the parse takes over.
SymbolFileContent Parse(FileBytes& file) {
    SymbolFileContent content;
    pugi::xml_document document;
    if (!file.ParseInto(document, pugi::parse_default)) {
        return content;
    }
    const pugi::xml_node root = document.document_element();
    const std::string_view rootName = root.name();
    using Root = SymbolFileContent::Root;
    content.root = rootName == "Symbol" ? Root::Symbol
                   : rootName == "Part" ? Root::Part
                                        : Root::Other;
    if (content.root == Root::Other) {
        return content;
    }
    content.name = root.attribute("name").as_string();
    const pugi::xml_node symbol = content.root == Root::Symbol ? root : root.child("Symbol");
    content.carriesSymbol = static_cast<bool>(symbol);
    content.symbolName = symbol.attribute("name").as_string();
    content.symbolType = SymbolTypeOf(symbol.attribute("type").as_string());
    content.mainName = symbol.attribute("main").as_string();
    for (const pugi::xml_node object : symbol.children("Object")) {
        content.objectNames.emplace_back(object.attribute("name").as_string());
    }
    return content;
}

// The last files read, so that the several services asking about one file in a row (its
// type, its part's name, its own name, ...) parse it once. A file is kept only when it had
// settled before it was read, and found again only while its stamp is the same.
class RecentFiles {
public:
    // The content kept for the path and the stamp it had, if any.
    struct Entry {
        std::string path;  // empty for a slot not used yet: no path read is empty
        FileStamp stamp;
        SymbolFileContent content;
    };

    const Entry* Of(const std::string& path) const {
        for (const Entry& entry : entries) {
            if (entry.path == path) {
                return &entry;
            }
        }
        return nullptr;
    }
    // Keeps the content in the path's own entry, or in place of the oldest.
    void Keep(const std::string& path, const FileStamp& stamp, const SymbolFileContent& content) {
        if (const Entry* known = Of(path)) {
            entries[static_cast<std::size_t>(known - entries.data())] = {path, stamp, content};
            return;
        }
        entries[next] = {path, stamp, content};
        next = (next + 1) % entries.size();
    }

private:
    std::array<Entry, 16> entries;
    std::size_t next = 0;
};

// Never destroyed: a service may be asked while static objects are destroyed.
RecentFiles& Recent() {
    static auto* recent = new RecentFiles();
    return *recent;
}

// Every file read in the open listing: the listing looks at each file once.
class ListedContents {
public:
    static std::unordered_map<std::string, SymbolFileContent>& Contents() {
        static auto* contents = [] {
            Files::ListedFiles::OnForget(Forget);
            return new std::unordered_map<std::string, SymbolFileContent>();
        }();
        return *contents;
    }

private:
    static void Forget(const std::string* path) {
        if (path == nullptr) {
            Contents() = {};
        } else {
            Contents().erase(*path);
        }
    }
};

// The bytes of the file parsed, and the content kept in the recent files when the file had
// settled.
SymbolFileContent ReadAndParse(const std::string& path) {
    try {
        FileBytes file = FileBytes::Read(path.c_str());
        if (!file.failure().empty()) {
            return {};
        }
        const FileStamp stamp = StampOf(file.status());
        SymbolFileContent content = Parse(file);
        if (Settled(stamp)) {
            Recent().Keep(path, stamp, content);
        }
        return content;
    } catch (const std::bad_alloc&) {
        // A file too large for memory is no symbol file either.
        return {};
    }
}

// In a listing: the content read first in the listing. A path that names no regular file
// is not opened, and nothing is kept for it: the listing tells its kind again without a
// system call. An application asks about the objects of a file by their ids, which name no
// file, as about files: such paths can outnumber the files.
SymbolFileContent ReadInListing(const std::string& path) {
    auto& contents = ListedContents::Contents();
    if (const auto known = contents.find(path); known != contents.end()) {
        return known->second;
    }
    if (Files::ListedFiles::KindOf(path) != Files::PathKind::Regular) {
        return {};
    }
    return contents.emplace(path, ReadAndParse(path)).first->second;
}

}  // namespace

// A file remembered costs one stat to be found again; any other is opened, checked and
// read through one descriptor, so the stamp kept is that of the bytes parsed.
SymbolFileContent SymbolFileContent::Read(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return {};
    }
    if (Files::ListedFiles::ListingOpen()) {
        return ReadInListing(path);
    }
    if (const RecentFiles::Entry* known = Recent().Of(path)) {
        const std::optional<FileStamp> stamp = StampOf(path);
        if (!stamp) {
            return {};
        }
        if (*stamp == known->stamp) {
            return known->content;
        }
    }
    return ReadAndParse(path);
}

}  // namespace Vantor::Diagramming::SymbolLibrary

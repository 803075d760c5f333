#include "ParsedFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <iterator>

#include "PathText.h"

namespace ReusoInspect {

const LibraryFile& ParsedFiles::Document(const std::string& path) {
    return Get(path, LibraryFile::Content::Xml);
}

const LibraryFile& ParsedFiles::Text(const std::string& path) {
    return Get(path, LibraryFile::Content::Text);
}

void ParsedFiles::Provide(const std::string& path, std::string text) {
    HeldOf(path)[static_cast<std::size_t>(LibraryFile::Content::Text)] =
        std::make_unique<LibraryFile>(std::move(text));
    ++reads;
}

const LibraryFile& ParsedFiles::Head(const std::string& path) {
    return Get(path, LibraryFile::Content::Head);
}

void ParsedFiles::KnowListedFiles(LibraryFolders::FolderFiles listed) {
    listedFiles = std::move(listed);
    openFolderListed = ListedFiles(openFolder);
}

const std::set<std::string>* ParsedFiles::ListedFiles(const std::string& folder) const {
    const auto listed = listedFiles.find(folder);
    return listed == listedFiles.end() ? nullptr : &listed->second;
}

void ParsedFiles::Forget(const std::string& path) {
    const auto known =
        lastAsked != files.end() && lastAsked->first == path ? lastAsked : files.find(path);
    if (known != files.end()) {
        for (std::unique_ptr<LibraryFile>& held : known->second) {
            held.reset();
        }
    }
}

std::vector<std::string> ParsedFiles::TakePaths() {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    while (!files.empty()) {
        paths.push_back(std::move(files.extract(files.begin()).key()));
    }
    lastAsked = files.end();
    return paths;
}

ParsedFiles::Held& ParsedFiles::HeldOf(const std::string& path) {
    if (lastAsked == files.end() || lastAsked->first != path) {
        // The check asks for its files mostly in path order, a part's preview (which sorts
        // before it) between two asks for the part: the place is next to the entry asked last.
        // A hint that misses costs a search from the root, comparing the long shared start of
        // the paths a dozen times.
        Files::iterator near = files.end();
        if (lastAsked != files.end()) {
            near = path < lastAsked->first ? lastAsked : std::next(lastAsked);
        }
        lastAsked = files.try_emplace(near, path);
    }
    return lastAsked->second;
}

ParsedFiles::~ParsedFiles() {
    if (openFolderDescriptor >= 0) {
        ::close(openFolderDescriptor);
    }
}

// A path whose last component is no plain name ("..", "." or nothing after a slash), or whose
// folder cannot be opened, is read as it is.
std::unique_ptr<LibraryFile> ParsedFiles::Read(const std::string& path,
                                               LibraryFile::Content content) {
    const std::string_view name = PathText::FileName(path);
    const std::string_view folder = PathText::Folder(path);
    if (folder.empty() || folder == "/" || name.empty() || name == "." || name == "..") {
        return std::make_unique<LibraryFile>(path, content);
    }
    if (folder != openFolder) {
        if (openFolderDescriptor >= 0) {
            ::close(openFolderDescriptor);
        }
        openFolder = folder;
        openFolderDescriptor = ::open(openFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        openFolderListed = ListedFiles(openFolder);
    }
    if (openFolderDescriptor < 0) {
        return std::make_unique<LibraryFile>(path, content);
    }
    std::string fileName(name);
    const LibraryFile::Known known =
        openFolderListed != nullptr && openFolderListed->count(fileName)
            ? LibraryFile::Known::ListedRegular
            : LibraryFile::Known::Nothing;
    return std::make_unique<LibraryFile>(openFolderDescriptor, fileName, content, known);
}

const LibraryFile& ParsedFiles::Get(const std::string& path, LibraryFile::Content content) {
    std::unique_ptr<LibraryFile>& held = HeldOf(path)[static_cast<std::size_t>(content)];
    if (!held) {
        held = Read(path, content);
        ++reads;
    }
    return *held;
}

}  // namespace ReusoInspect

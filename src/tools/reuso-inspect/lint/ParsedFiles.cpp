#include "ParsedFiles.h"

namespace ReusoInspect {

const LibraryFile& ParsedFiles::Document(const std::string& path) {
    return Get(path, LibraryFile::Content::Xml);
}

const LibraryFile& ParsedFiles::Text(const std::string& path) {
    return Get(path, LibraryFile::Content::Text);
}

void ParsedFiles::Provide(const std::string& path, std::string text) {
    cache[{path, LibraryFile::Content::Text}] = std::make_unique<LibraryFile>(std::move(text));
    ++files[path];
    ++reads;
}

const LibraryFile& ParsedFiles::Head(const std::string& path) {
    return Get(path, LibraryFile::Content::Head);
}

void ParsedFiles::Forget(const std::string& path) {
    for (const LibraryFile::Content content :
         {LibraryFile::Content::Text, LibraryFile::Content::Xml, LibraryFile::Content::Head}) {
        cache.erase({path, content});
    }
}

std::vector<std::string> ParsedFiles::TakePaths() {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    while (!files.empty()) {
        paths.push_back(std::move(files.extract(files.begin()).key()));
    }
    return paths;
}

const LibraryFile& ParsedFiles::Get(const std::string& path, LibraryFile::Content content) {
    auto& entry = cache[{path, content}];
    if (!entry) {
        entry = std::make_unique<LibraryFile>(path, content);
        ++files[path];
        ++reads;
    }
    return *entry;
}

}  // namespace ReusoInspect

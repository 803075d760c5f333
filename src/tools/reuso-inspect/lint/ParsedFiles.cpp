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

std::vector<std::string> ParsedFiles::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& entry : files) {
        paths.push_back(entry.first);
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

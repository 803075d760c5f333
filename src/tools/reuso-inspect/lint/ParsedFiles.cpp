#include "ParsedFiles.h"

namespace ReusoInspect {

const LibraryFile& ParsedFiles::Document(const std::string& path) {
    return Get(path, LibraryFile::Content::Xml);
}

const LibraryFile& ParsedFiles::Text(const std::string& path) {
    return Get(path, LibraryFile::Content::Text);
}

const LibraryFile& ParsedFiles::Head(const std::string& path) {
    return Get(path, LibraryFile::Content::Head);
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

#include "LibraryFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ReadableText.h"

namespace ReusoInspect {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's bytes up to limit, or the system's reason why they cannot be had. The size the
// file had is read straight into bytes, so that a large file (a server snapshot) is copied
// once and a small one kept by the check takes no more room than its bytes; what a file that
// grew meanwhile has beyond it comes in pieces.
bool ReadBytes(const std::string& path, std::size_t limit, std::size_t expected, std::string& bytes,
               std::string& reason) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.resize(std::min(limit, expected));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    char buffer[16384];
    std::size_t got = 0;
    while (bytes.size() < limit &&
           (got = std::fread(buffer, 1, std::min(sizeof buffer, limit - bytes.size()),
                             file.get())) > 0) {
        bytes.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

LibraryFile::LibraryFile(const std::string& path, Content content) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        state = errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable;
        problem = std::strerror(errno);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        state = State::Unreadable;
        problem = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        return;
    }
    std::string bytes;
    const std::size_t limit = content == Content::Head ? kHeadBytes : std::string::npos;
    if (!ReadBytes(path, limit, static_cast<std::size_t>(status.st_size), bytes, problem)) {
        state = State::Unreadable;
        return;
    }
    lines = TextLines(std::move(bytes));
    state = State::Read;
    if (content == Content::Xml) {
        Parse();
    }
}

LibraryFile::LibraryFile(std::string text) : state(State::Read), lines(std::move(text)) {}

void LibraryFile::Parse() {
    const std::string& text = lines.Text();
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        state = State::NotWellFormed;
        problem = result.description();
        problemLine =
            lines.LineAt(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, result.offset)));
    } else if (!document.document_element()) {
        state = State::NotWellFormed;
        problem = "no root element";
    } else if (result.encoding == pugi::encoding_utf8) {
        if (const std::size_t at = FirstNonUtf8Byte(text); at != std::string::npos) {
            nonUtf8Offset = at;
        }
    }
}

std::optional<int> LibraryFile::LineOf(pugi::xml_node node) const {
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0) {
        return std::nullopt;
    }
    return lines.LineAt(static_cast<std::size_t>(offset));
}

}  // namespace ReusoInspect

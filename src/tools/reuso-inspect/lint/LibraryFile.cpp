#include "LibraryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ReadableText.h"

namespace ReusoInspect {

namespace {

// A descriptor, closed when it goes.
class OpenFile {
public:
    OpenFile(int folder, const std::string& name)
        : descriptor(::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
          openError(descriptor < 0 ? errno : 0) {}
    ~OpenFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int descriptor;
    const int openError;
};

// The file's bytes up to limit, or the system's reason why they cannot be had. The size the
// file had is read straight into bytes, so that a large file (a server snapshot) is copied
// once and a small one kept by the check takes no more room than its bytes; what a file that
// grew meanwhile has beyond it comes in pieces.
bool ReadBytes(int file, std::size_t limit, std::size_t expected, std::string& bytes,
               std::string& reason) {
    const auto readInto = [&](char* into, std::size_t room) {
        ssize_t got = 0;
        do {
            got = ::read(file, into, room);
        } while (got < 0 && errno == EINTR);
        return got;
    };
    bytes.resize(std::min(limit, expected));
    std::size_t filled = 0;
    ssize_t got = 1;
    while (filled < bytes.size() &&
           (got = readInto(bytes.data() + filled, bytes.size() - filled)) > 0) {
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    char buffer[16384];
    while (got > 0 && bytes.size() < limit &&
           (got = readInto(buffer, std::min(sizeof buffer, limit - bytes.size()))) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (got < 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

// Looked at by name first, so that what is not a regular file (a device, a FIFO) is never
// opened; then opened without blocking and looked at again through the descriptor, so that
// the status is the very file read, even if the name was given to something else meanwhile.
LibraryFile::LibraryFile(const std::string& path, Content content)
    : LibraryFile(AT_FDCWD, path, content) {}

LibraryFile::LibraryFile(int folder, const std::string& name, Content content) {
    struct stat status {};
    if (!RegularFile(::fstatat(folder, name.c_str(), &status, 0), status)) {
        return;
    }
    const OpenFile file(folder, name);
    if (file.descriptor < 0) {
        state = State::Unreadable;
        problem = std::strerror(file.openError);
        return;
    }
    if (!RegularFile(::fstat(file.descriptor, &status), status)) {
        return;
    }
    std::string bytes;
    const std::size_t limit = content == Content::Head ? kHeadBytes : std::string::npos;
    if (!ReadBytes(file.descriptor, limit, static_cast<std::size_t>(status.st_size), bytes,
                   problem)) {
        state = State::Unreadable;
        return;
    }
    lines = TextLines(std::move(bytes));
    state = State::Read;
    if (content == Content::Xml) {
        Parse();
    }
}

bool LibraryFile::RegularFile(int statResult, const struct stat& status) {
    if (statResult != 0) {
        state = errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable;
        problem = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        state = State::Unreadable;
        problem = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    return true;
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

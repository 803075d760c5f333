#include "LibraryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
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

// A read, made again when a signal interrupted it.
template <typename Read>
ssize_t Retried(const Read& call) {
    ssize_t got = 0;
    do {
        got = call();
    } while (got < 0 && errno == EINTR);
    return got;
}

// The file's bytes up to limit, or the system's reason why they cannot be had. The size the
// file had is read straight into bytes, so that a large file (a server snapshot) is copied
// once and a small one kept by the check takes no more room than its bytes; what a file that
// grew meanwhile has beyond it comes in pieces. A read of a regular file comes short only
// where the file ends, so the reads that fill the size ask for one byte beyond it as well:
// the read that fills it tells whether the file goes on, with no read that finds nothing.
bool ReadBytes(int file, std::size_t limit, std::size_t expected, std::string& bytes,
               std::string& reason) {
    bytes.resize(std::min(limit, expected));
    bool more = bytes.size() < limit;  // what may follow the bytes read is wanted
    char beyond = 0;
    std::size_t filled = 0;
    ssize_t got = 1;
    while (filled < bytes.size()) {
        const std::size_t room = bytes.size() - filled;
        iovec parts[] = {{bytes.data() + filled, room}, {&beyond, more ? 1u : 0u}};
        if ((got = Retried([&] { return ::readv(file, parts, 2); })) <= 0) {
            break;
        }
        const auto read = static_cast<std::size_t>(got);
        filled += std::min(read, room);
        more = more && read != room;  // the size filled, and nothing beyond it: the end
    }
    bytes.resize(filled);
    if (got <= 0) {
        more = false;
    } else if (filled > 0 && more) {
        bytes.push_back(beyond);  // the file grew
    }
    char buffer[16384];
    while (more && bytes.size() < limit &&
           (got = Retried([&] {
                return ::read(file, buffer, std::min(sizeof buffer, limit - bytes.size()));
            })) > 0) {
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
// opened, unless the reading of its folder told already that it is a regular file (a look by
// name would tell the same, at a second system call of each file); then opened without
// blocking and looked at again through the descriptor, so that the status is the very file
// read, even if the name was given to something else meanwhile.
LibraryFile::LibraryFile(const std::string& path, Content content)
    : LibraryFile(AT_FDCWD, path, content) {}

LibraryFile::LibraryFile(int folder, const std::string& name, Content content, Known known) {
    struct stat status {};
    if (known == Known::Nothing &&
        !RegularFile(::fstatat(folder, name.c_str(), &status, 0), status)) {
        return;
    }
    const OpenFile file(folder, name);
    if (file.descriptor < 0) {
        errno = file.openError;
        Failed();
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
        Failed();
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        state = State::Unreadable;
        problem = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    return true;
}

void LibraryFile::Failed() {
    state = errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable;
    problem = std::strerror(errno);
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

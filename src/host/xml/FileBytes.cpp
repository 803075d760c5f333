#include "host/xml/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include <pugixml.hpp>

namespace Vantor::Reference {

FileBytes::FileBytes(FileBytes&& other) noexcept
    : bytes(other.bytes),
      capacity(other.capacity),
      used(other.used),
      reason(std::move(other.reason)),
      fileStatus(other.fileStatus) {
    other.bytes = nullptr;
    other.capacity = other.used = 0;
}

char* FileBytes::Take() {
    char* taken = bytes;
    bytes = nullptr;
    capacity = used = 0;
    return taken;
}

namespace {

// Whether pugixml's detection of the encoding (a byte order mark, or the first bytes of "<" or
// "<?" in UTF-16 or UTF-32) takes the bytes for UTF-16 or UTF-32, which it converts into a new
// buffer; anything else it reads as UTF-8 or, by its declaration, as Latin-1.
bool IsWideText(const char* text, std::size_t size) {
    if (size < 4) {
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    const unsigned d0 = data[0], d1 = data[1], d2 = data[2], d3 = data[3];
    return (d0 == 0 && d1 == 0 && d2 == 0xFE && d3 == 0xFF) ||
           (d0 == 0xFF && d1 == 0xFE && d2 == 0 && d3 == 0) || (d0 == 0xFE && d1 == 0xFF) ||
           (d0 == 0xFF && d1 == 0xFE) || (d0 == 0 && d1 == 0 && d2 == 0 && d3 == 0x3C) ||
           (d0 == 0x3C && d1 == 0 && d2 == 0 && d3 == 0) || (d0 == 0 && d1 == 0x3C) ||
           (d0 == 0x3C && d1 == 0);
}

}  // namespace

// pugixml parses a buffer in place by putting its end mark over the buffer's last byte and
// could then take a NUL in the text for that mark. The buffer it makes when it copies ends
// in a NUL of its own, and so is this one given: there is room for the byte. Text in UTF-16
// or UTF-32 is given as it is, since pugixml converts it into a new buffer of its own anyway
// and an added byte would change its last unit when the size is odd.
pugi::xml_parse_result FileBytes::ParseInto(pugi::xml_document& document, unsigned int options) {
    std::size_t size = used;
    if (!IsWideText(bytes, size)) {
        Reserve(size + 1);
        bytes[size++] = '\0';
    }
    return document.load_buffer_inplace_own(Take(), size, options, pugi::encoding_auto);
}

void FileBytes::Release() {
    if (bytes != nullptr) {
        pugi::get_memory_deallocation_function()(bytes);
    }
    bytes = nullptr;
    capacity = used = 0;
}

void FileBytes::Reserve(std::size_t want) {
    if (want <= capacity) {
        return;
    }
    auto* grown = static_cast<char*>(pugi::get_memory_allocation_function()(want));
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    if (used > 0) {
        std::memcpy(grown, bytes, used);
    }
    const std::size_t keep = used;
    Release();
    bytes = grown;
    capacity = want;
    used = keep;
}

bool FileBytes::ReadAll(int descriptor, std::size_t size) {
    for (;;) {
        if (used == capacity) {
            Reserve(capacity < 4096 ? 4096 : capacity * 2);
        }
        const std::size_t asked = capacity - used;
        const ssize_t count = ::read(descriptor, bytes + used, asked);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            reason = std::string("file cannot be read: ") + std::strerror(errno);
            Release();
            return false;
        }
        if (count == 0) {
            return true;
        }
        used += static_cast<std::size_t>(count);
        // A regular file gives fewer bytes than asked only at its end: when they make the
        // size fstat told, there is no need to ask once more to see the end.
        if (static_cast<std::size_t>(count) < asked && used == size) {
            return true;
        }
    }
}

FileBytes FileBytes::Read(const char* path) {
    FileBytes result;
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        result.reason = std::string("file cannot be opened: ") + std::strerror(errno);
        return result;
    }
    struct stat& status = result.fileStatus;
    if (::fstat(descriptor, &status) != 0) {
        result.reason = std::string("file cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        result.reason = S_ISDIR(status.st_mode) ? "file cannot be read: it is a directory"
                                                : "file cannot be read: not a regular file";
    } else {
        try {
            // One byte more than the size, so that the end is seen without growing.
            result.Reserve(static_cast<std::size_t>(status.st_size) + 1);
            result.ReadAll(descriptor, static_cast<std::size_t>(status.st_size));
        } catch (...) {
            ::close(descriptor);
            throw;
        }
    }
    ::close(descriptor);
    return result;
}

}  // namespace Vantor::Reference

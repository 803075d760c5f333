#pragma once
// The bytes of a regular file, read once through one descriptor: opened without blocking
// (a FIFO or a device is refused, never waited on), checked with fstat on that descriptor
// (so the status describes the very file whose bytes were read) and read to its end into
// a buffer from pugixml's allocator, which a document parsed in place can take over.

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace Vantor::Reference {

class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes() { Release(); }
    FileBytes(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    FileBytes& operator=(FileBytes&&) = delete;

    // The file's bytes, or the reason ("file cannot be opened: ...", "file cannot be read:
    // ...") they cannot be had. Throws std::bad_alloc when there is no memory for them.
    static FileBytes Read(const char* path);

    char* data() const { return bytes; }
    std::size_t size() const { return used; }
    // Empty when the bytes were read.
    const std::string& failure() const { return reason; }
    // The fstat of the file read; meaningful when failure() is empty.
    const struct stat& status() const { return fileStatus; }
    // Hands the buffer over to whoever frees it with pugixml's deallocator.
    char* Take();
    // Parses the bytes into document, which keeps the buffer, exactly as pugixml parses a copy
    // of them (as load_file does): a NUL byte in the text is never taken for the end.
    pugi::xml_parse_result ParseInto(pugi::xml_document& document, unsigned int options);

private:
    void Release();
    // Room for at least want bytes, the bytes so far kept.
    void Reserve(std::size_t want);
    // Reads the descriptor of a regular file of size bytes (as fstat told) to its end; false
    // with the reason set on an error.
    bool ReadAll(int descriptor, std::size_t size);

    char* bytes = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::string reason;
    struct stat fileStatus {};
};

}  // namespace Vantor::Reference

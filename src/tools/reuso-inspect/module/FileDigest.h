#pragma once
// What a file's bytes are, for telling whether two files hold the same: the SHA-256 of the
// bytes (lower-case hexadecimal, as sha256sum writes it) and their count.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ReusoInspect {

struct FileDigest {
    std::string sha256;
    std::uintmax_t bytes = 0;

    // The digest of the regular file at path; nothing when there is none or it cannot be read.
    static std::optional<FileDigest> Of(const std::string& path);
};

// The SHA-256 of bytes in lower-case hexadecimal.
std::string Sha256Hex(std::string_view bytes);

}  // namespace ReusoInspect

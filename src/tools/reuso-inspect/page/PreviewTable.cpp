/*
 * Turns the image files that items name into data: URIs for the page, with a count of what had to
 * be left out. A path goes through two lookups, first by name and then by the size and hashes of
 * the file's bytes, and only bytes not met before are examined and encoded. Both lookups also
 * remember a -1, so a refused image is not tried again. Entries are only appended, which keeps an
 * index already handed out valid. The note is built from the counters, so it is complete only
 * after the last image was added.
 */
#include "PreviewTable.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>

#include "Thumbnail.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// Each three bytes become four digits of six bits. A rest of one or two bytes is padded with "="
// to a full group: the single byte "M" gives "TQ==", and four bytes give eight characters, as the
// reserve computes.
void AppendBase64(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (rest == 2) {
            n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += rest == 2 ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
}

// Searching for "/" as well as "." keeps a dot in a folder's name from counting: "a.b/cover" stops
// at the slash and gives an empty text, while "a/Cover.PNG" gives "png".
std::string LowerExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') {
        return {};
    }
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The image's media type by its first bytes, else by the file's extension; empty for
// anything that is no preview format.
std::string_view MediaType(std::string_view bytes, const std::string& path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kMagic = {{
        {"\x89PNG\r\n\x1a\n", "image/png"},
        {"\xff\xd8\xff", "image/jpeg"},
        {"GIF87a", "image/gif"},
        {"GIF89a", "image/gif"},
        {"BM", "image/bmp"},
    }};
    // substr stops at the end of the data, so a file shorter than a signature simply compares
    // unequal.
    for (const auto& [magic, type] : kMagic) {
        if (bytes.substr(0, magic.size()) == magic) {
            return type;
        }
    }
    static const std::unordered_map<std::string, std::string_view> kByExtension = {
        {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
        {"bmp", "image/bmp"}, {"gif", "image/gif"},
    };
    const auto found = kByExtension.find(LowerExtension(path));
    return found == kByExtension.end() ? std::string_view() : found->second;
}

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast a byte above 127 could be sign-extended and flip the upper bits of the
        // hash too.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    }
    return hash;
}

// The file's bytes; nullopt when it is larger than limit; empty when it cannot be read.
std::optional<std::string> Read(const std::string& path, std::size_t limit) {
    // Opened at its end, so that tellg gives the size and the limit is checked before any memory
    // is taken for the content.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (path.empty() || !file) {
        return std::string();
    }
    // tellg gives -1 on failure, which would become a huge size when cast; it counts as 0 instead.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0));
    if (size > limit) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return std::string();
    }
    return bytes;
}

std::string DataUri(std::string_view type, std::string_view bytes) {
    std::string uri = "data:";
    uri += type;
    uri += ";base64,";
    AppendBase64(uri, bytes);
    return uri;
}

// "16 MiB", "32 KiB", "600 bytes".
std::string SizeText(std::size_t bytes) {
    // A larger unit is used only when it divides evenly, so no limit is rounded: 1572864 gives
    // "1536 KiB", and 1000 stays "1000 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) {
        return std::to_string(bytes >> 10) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

}  // namespace

int PreviewTable::Add(const std::string& imageFile) {
    // The -1 stands until FromFile answers; FromFile does not touch byFile, so entry stays valid
    // across the call.
    const auto [entry, added] = byFile.try_emplace(imageFile, -1);
    if (added) {
        entry->second = FromFile(imageFile);
    }
    return entry->second;
}

int PreviewTable::FromFile(const std::string& imageFile) {
    const std::optional<std::string> bytes = Read(imageFile, limits.readBytes);
    if (!bytes) {
        // Counted once per path, since the bytes are never read; the other two reasons are counted
        // once per distinct content.
        ++leftOut[kTooLargeToRead];
        return -1;
    }
    if (bytes->empty()) {
        return -1;
    }
    const Key key{bytes->size(), Fnv1a(*bytes), std::hash<std::string_view>()(*bytes)};
    const auto [entry, added] = byBytes.try_emplace(key, -1);
    if (added) {
        entry->second = Embed(*bytes, imageFile);
    }
    return entry->second;
}

int PreviewTable::Embed(const std::string& bytes, const std::string& imageFile) {
    const std::string_view type = MediaType(bytes, imageFile);
    const bool large = bytes.size() > limits.previewBytes;
    // A large file of unknown type goes on, because the decoder may still make a thumbnail of it.
    if (type.empty() && !large) {
        return -1;
    }
    ordered_json entry = {{"bytes", bytes.size()}};
    std::string uri;
    std::optional<Thumbnail> thumbnail;
    if (large || type == "image/bmp") {
        // A small BMP is only re-encoded, so its side gets no practical limit.
        thumbnail = MakeThumbnail(bytes, large ? limits.thumbnailSide : INT32_MAX);
    }
    if (thumbnail && (large || thumbnail->png.size() < bytes.size())) {
        uri = DataUri("image/png", thumbnail->png);
        entry["width"] = thumbnail->width;
        entry["height"] = thumbnail->height;
        if (large) {
            entry["thumbnail"] = true;
        }
    } else if (large) {
        ++leftOut[kUndecodable];
        return -1;
    } else {
        // Also reached by a small BMP whose PNG could not be made or is not smaller.
        uri = DataUri(type, bytes);
        int width = 0;
        int height = 0;
        int channels = 0;
        // Reads the dimensions without decoding the pixels; when it fails, the entry goes without
        // width and height.
        if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                  static_cast<int>(bytes.size()), &width, &height,
                                  &channels) != 0) {
            entry["width"] = width;
            entry["height"] = height;
        }
    }
    // The budget counts the encoded text, not the file: a 30000-byte PNG takes 22 characters of
    // prefix and 40000 of Base64. A refused image uses up nothing, so a smaller one may still fit
    // later.
    if (embeddedBytes + uri.size() > limits.totalBytes) {
        ++leftOut[kOverBudget];
        return -1;
    }
    embeddedBytes += uri.size();
    entry["uri"] = std::move(uri);
    entries.push_back(std::move(entry));
    return static_cast<int>(entries.size()) - 1;
}

std::string PreviewTable::Note() const {
    const auto count = [](std::size_t n) {
        return std::to_string(n) + (n == 1 ? " preview" : " previews");
    };
    std::string note;
    const auto add = [&](std::size_t n, const std::string& why) {
        if (n > 0) {
            note += (note.empty() ? "" : " ") + count(n) + " left out: " + why + ".";
        }
    };
    add(leftOut[kOverBudget],
        "the page's previews would pass " + SizeText(limits.totalBytes) + " together");
    add(leftOut[kTooLargeToRead], "the file is larger than " + SizeText(limits.readBytes));
    add(leftOut[kUndecodable], "larger than " + SizeText(limits.previewBytes) +
                                   " and not an image a thumbnail can be made of");
    return note;
}

}  // namespace ReusoInspect

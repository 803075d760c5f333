/*
 * Translates between file type codes and extensions through one table, searched by code in
 * Extension and by the path's ending in CodeOf.
 */
#include "host/files/FileTypes.h"

#include <array>
#include <utility>

namespace Vantor::Files {

namespace {

// The size must match the entries: a larger one would add entries with a null extension, which
// CodeOf would then compare against.
constexpr std::array<std::pair<int, const char*>, 6> kExtensions = {{
    {FileTypes::PartFile, ".xml"},
    {FileTypes::SymbolArchive, ".qaf"},
    {FileTypes::PngImage, ".png"},
    {FileTypes::JpegImage, ".jpg"},
    {FileTypes::BitmapImage, ".bmp"},
    {FileTypes::GifImage, ".gif"},
}};

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (suffix.size() > text.size()) {
        return false;
    }
    // Needs the length check above, or the subtraction would wrap.
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // Folds ASCII letters only; other bytes must match exactly.
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(tail[i]) != fold(suffix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* FileTypes::Extension(int code) {
    for (const auto& [known, extension] : kExtensions) {
        if (known == code) {
            return extension;
        }
    }
    return nullptr;
}

// "photo.JPG" gives JpegImage, but "photo.jpeg" gives None, as only the listed spellings count.
int FileTypes::CodeOf(std::string_view path) {
    for (const auto& [code, extension] : kExtensions) {
        if (EndsWithNoCase(path, extension)) {
            return code;
        }
    }
    return None;
}

bool FileTypes::HasExtension(std::string_view path, int code) {
    const char* extension = Extension(code);
    return extension != nullptr && EndsWithNoCase(path, extension);
}

}  // namespace Vantor::Files

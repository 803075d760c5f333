#pragma once
// A small PNG of a preview image that is too large to embed as it is.
//
// The caller passes the image file's bytes (PNG, JPEG, BMP or GIF, the first frame of a GIF)
// and the longest side the thumbnail may have. The image is scaled down keeping its aspect
// ratio (never up) and written as an 8-bit RGBA PNG. No thumbnail is made of bytes the
// decoder does not read, nor of an image whose width times height exceeds kMaxPixels: its
// decoded pixels alone would take more memory than a page of previews deserves.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ReusoInspect {

struct Thumbnail {
    std::string png;
    int width = 0;
    int height = 0;
};

inline constexpr std::size_t kMaxPixels = std::size_t{1} << 26;  // 8192 x 8192

std::optional<Thumbnail> MakeThumbnail(std::string_view imageBytes, int longestSide);

}  // namespace ReusoInspect

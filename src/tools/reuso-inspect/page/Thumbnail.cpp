/*
 * Turns the bytes of an image file into a small PNG held in memory. MakeThumbnail has Decode check
 * the size and unpack the pixels, resizes them into a buffer of its own, and has the PNG writer
 * pass its output to AppendTo, which fills the result's string. A failure at any step gives an
 * empty optional, not an exception.
 */
#include "Thumbnail.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ReusoInspect {

namespace {

constexpr int kChannels = 4;

struct Decoded {
    // The decoder allocates this buffer, so it goes back through stbi_image_free, on early returns
    // too.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    int width = 0;
    int height = 0;
};

std::optional<Decoded> Decode(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size first: the decoder allocates width x height pixels before it reads them.
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0 || width <= 0 ||
        height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > kMaxPixels) {
        return std::nullopt;
    }
    Decoded decoded;
    // Asking for kChannels makes the decoder expand grey or RGB images to four bytes a pixel;
    // channels receives the file's own count, which is not used.
    decoded.pixels.reset(
        stbi_load_from_memory(data, length, &decoded.width, &decoded.height, &channels, kChannels));
    if (decoded.pixels == nullptr) {
        return std::nullopt;
    }
    return decoded;
}

void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::optional<Thumbnail> MakeThumbnail(std::string_view imageBytes, int longestSide) {
    const std::optional<Decoded> image = Decode(imageBytes);
    if (!image || longestSide <= 0) {
        return std::nullopt;
    }
    // The cap of 1.0 keeps small images at their size. With longestSide 256, 1000 x 500 gives
    // 0.256 and so 256 x 128; 1000 x 1 would round to a height of 0, which the max below lifts to
    // 1.
    const double scale =
        std::min(1.0, static_cast<double>(longestSide) / std::max(image->width, image->height));
    Thumbnail thumbnail;
    thumbnail.width = std::max(1, static_cast<int>(image->width * scale + 0.5));
    thumbnail.height = std::max(1, static_cast<int>(image->height * scale + 0.5));
    std::vector<unsigned char> scaled(static_cast<std::size_t>(thumbnail.width) *
                                      static_cast<std::size_t>(thumbnail.height) * kChannels);
    if (stbir_resize_uint8(image->pixels.get(), image->width, image->height, 0, scaled.data(),
                           thumbnail.width, thumbnail.height, 0, kChannels) == 0) {
        return std::nullopt;
    }
    if (stbi_write_png_to_func(AppendTo, &thumbnail.png, thumbnail.width, thumbnail.height,
                               kChannels, scaled.data(), thumbnail.width * kChannels) == 0) {
        return std::nullopt;
    }
    return thumbnail;
}

}  // namespace ReusoInspect

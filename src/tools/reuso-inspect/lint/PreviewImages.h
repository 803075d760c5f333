#pragma once
// What the check needs to judge a symbol's preview: the kind of image some bytes begin with
// (told by content, not by name) and the bytes of a symbol archive's base64 preview.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ReusoInspect {

class PreviewImages {
public:
    // The extensions of a native symbol's preview file beside it, in the order the
    // application tries them.
    static constexpr std::array<const char*, 4> kFileExtensions{".png", ".jpg", ".bmp", ".gif"};
    // Whether a file name has one of those extensions (as a path's extension: exactly, from the
    // name's last dot, which does not start it).
    static bool IsPreviewFileName(std::string_view name);
    // "PNG", "JPEG", "BMP" or "GIF" for bytes that begin like one (the first 16 bytes
    // suffice); empty otherwise.
    static std::string KindOf(std::string_view bytes);
    // The bytes of standard base64 text with padding (white space between groups allowed);
    // nothing when the text is not base64 or holds nothing.
    static std::optional<std::string> DecodeBase64(std::string_view text);
};

}  // namespace ReusoInspect

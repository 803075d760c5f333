#pragma once
// The host's file type codes and the extensions this host gives them.
//   0   no type (a plain name)        181 part file (".xml")
//   2   symbol archive (".qaf")       147 ".png", 162 ".jpg", 53 ".bmp", 144 ".gif" (previews)

#include <string>
#include <string_view>

namespace Vantor::Files {

class FileTypes {
public:
    static constexpr int None = 0;
    static constexpr int SymbolArchive = 2;
    static constexpr int PartFile = 181;
    static constexpr int PngImage = 147;
    static constexpr int JpegImage = 162;
    static constexpr int BitmapImage = 53;
    static constexpr int GifImage = 144;

    // The extension of a code with its dot, or null for a code without one.
    static const char* Extension(int code);
    // The code whose extension the path ends with (letter case ignored), or None.
    static int CodeOf(std::string_view path);
    // True when the path ends with the code's extension (letter case ignored).
    static bool HasExtension(std::string_view path, int code);
};

}  // namespace Vantor::Files

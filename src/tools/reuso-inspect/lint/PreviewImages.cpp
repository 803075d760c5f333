/*
 * Judges preview images from their name, their first bytes or their base64 text, without keeping
 * any state. DecodeBase64 strips white space, has GroupValues translate four symbols at a time and
 * packs each group into up to three bytes; one bad group rejects the whole text.
 */
#include "PreviewImages.h"

#include <algorithm>
#include <array>

#include "PathText.h"

namespace ReusoInspect {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// substr stops at the end of the bytes, so input shorter than the prefix compares unequal.
bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// The four symbols' values of a group, or nothing; padding counts as 0 and is counted.
std::optional<std::array<unsigned, 4>> GroupValues(std::string_view group, int& padding) {
    std::array<unsigned, 4> values{};
    for (std::size_t i = 0; i < 4; ++i) {
        // A '=' in the first two places falls through to the alphabet, which lacks it, and is
        // refused.
        if (group[i] == '=' && i >= 2) {
            ++padding;
            continue;
        }
        const std::size_t value = kAlphabet.find(group[i]);
        // A symbol after padding is refused too, as in "AB=C".
        if (value == std::string_view::npos || padding > 0) {
            return std::nullopt;
        }
        values[i] = static_cast<unsigned>(value);
    }
    return values;
}

}  // namespace

bool PreviewImages::IsPreviewFileName(std::string_view name) {
    const std::string_view extension = PathText::Extension(name);
    // The comparison is exact, so ".PNG" does not match.
    return std::any_of(kFileExtensions.begin(), kFileExtensions.end(),
                       [&](const char* preview) { return extension == preview; });
}

std::string PreviewImages::KindOf(std::string_view bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        return "PNG";
    }
    if (StartsWith(bytes, "\xff\xd8\xff")) {
        return "JPEG";
    }
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
        return "GIF";
    }
    // Two letters can easily begin other content, so a minimum length is asked for as well.
    if (StartsWith(bytes, "BM") && bytes.size() >= 14) {
        return "BMP";
    }
    return {};
}

std::optional<std::string> PreviewImages::DecodeBase64(std::string_view text) {
    std::string symbols;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            symbols += c;
        }
    }
    if (symbols.empty() || symbols.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t at = 0; at < symbols.size(); at += 4) {
        int padding = 0;
        const auto values = GroupValues(std::string_view(symbols).substr(at, 4), padding);
        // Padding may stand in the last group alone.
        if (!values || (padding > 0 && at + 4 != symbols.size())) {
            return std::nullopt;
        }
        // Four values of 6 bits make 24 bits: "TWFu" gives 19, 22, 5, 46, thus 0x4D616E, the bytes
        // "Man". "TQ==" has two paddings, so just the top byte, "M", is taken.
        const unsigned group =
            ((*values)[0] << 18) | ((*values)[1] << 12) | ((*values)[2] << 6) | (*values)[3];
        for (int i = 0; i < 3 - padding; ++i) {
            bytes += static_cast<char>((group >> (16 - 8 * i)) & 0xFFu);
        }
    }
    return bytes;
}

}  // namespace ReusoInspect

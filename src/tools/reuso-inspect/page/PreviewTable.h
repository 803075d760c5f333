#pragma once
// The previews of one page, each distinct image embedded once.
//
// Add is given the image file an item names and answers the index of its entry in the
// table, which every item showing the same bytes shares (files are told apart by their
// size and two 64-bit hashes of their bytes), or -1 when the item shows no preview. A file is
// read once, however many items name it. What is embedded:
//   - an image of at most limits.previewBytes as it is (PNG, JPEG, BMP or GIF, told by
//     content, else by extension), except that a BMP is written as a PNG when that is
//     smaller;
//   - a larger image as a PNG thumbnail whose longest side is limits.thumbnailSide;
//   - nothing once the entries' data: URIs would pass limits.totalBytes together, nor for a
//     file over limits.readBytes, a larger image that does not decode, an empty file or one
//     that is no image. Note() says how many previews were left out for each reason.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace ReusoInspect {

struct PreviewLimits {
    std::size_t previewBytes = 32u << 10;
    int thumbnailSide = 128;
    std::size_t totalBytes = 16u << 20;
    std::size_t readBytes = 64u << 20;
};

class PreviewTable {
public:
    explicit PreviewTable(PreviewLimits limits) : limits(limits) {}

    int Add(const std::string& imageFile);

    // [{"uri", "bytes" (the file's), "width", "height" (when the image tells them),
    //   "thumbnail" (true when scaled down)}, ...] in the order of their first use.
    const nlohmann::ordered_json& Entries() const { return entries; }
    std::size_t EmbeddedBytes() const { return embeddedBytes; }
    // A sentence for the page, empty when no preview was left out.
    std::string Note() const;

private:
    struct Key {
        std::size_t size;
        std::uint64_t first;
        std::uint64_t second;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.first ^ key.second; }
    };
    enum LeftOut { kOverBudget, kTooLargeToRead, kUndecodable, kReasons };

    int FromFile(const std::string& imageFile);
    int Embed(const std::string& bytes, const std::string& imageFile);

    const PreviewLimits limits;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    std::unordered_map<std::string, int> byFile;
    std::unordered_map<Key, int, KeyHash> byBytes;
    std::size_t embeddedBytes = 0;
    std::size_t leftOut[kReasons] = {};
};

}  // namespace ReusoInspect

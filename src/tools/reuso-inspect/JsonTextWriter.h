#pragma once
// JSON text written as it is made, byte for byte as nlohmann's dump with an indentation of two
// spaces writes the same values once made readable for JSON (ReadableText.h): a document too
// large to be held as JSON values first (a library's tree) is written item by item. The
// writer starts at a nesting level, so that its text can take the place of a member's value in
// a document written with the same indentation.
//
// The caller writes well-formed JSON: Key only directly in an object, before each of its
// values; every Begin closed by its End.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace ReusoInspect {

class JsonTextWriter {
public:
    // level: the nesting level of the value written first (0 for a whole document).
    explicit JsonTextWriter(int level = 0) : level(level) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Value(const nlohmann::ordered_json& value);

    // The text written so far, in pieces of at most a mebibyte that follow each other: a
    // large text grows without being copied, and takes no room twice while it does. The
    // writer is then empty.
    using Pieces = std::vector<std::vector<std::uint8_t>>;
    Pieces Take() { return std::move(pieces); }

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeforeValue();
    void NewLine();
    void String(std::string_view bytes);
    void Append(std::string_view bytes);
    void Append(char c) { Append(std::string_view(&c, 1)); }

    struct Container {
        bool object = false;
        bool empty = true;
    };
    Pieces pieces;
    std::vector<Container> open;
    int level;
    bool afterKey = false;
};

}  // namespace ReusoInspect

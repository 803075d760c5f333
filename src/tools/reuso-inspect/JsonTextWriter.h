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

    // The text written so far; the writer is then empty.
    std::vector<std::uint8_t> Take() { return std::move(text); }

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeforeValue();
    void NewLine();
    void String(std::string_view bytes);
    void Append(std::string_view bytes) { text.insert(text.end(), bytes.begin(), bytes.end()); }
    void Append(char c) { text.push_back(static_cast<std::uint8_t>(c)); }

    struct Container {
        bool object = false;
        bool empty = true;
    };
    std::vector<std::uint8_t> text;
    std::vector<Container> open;
    int level;
    bool afterKey = false;
};

}  // namespace ReusoInspect

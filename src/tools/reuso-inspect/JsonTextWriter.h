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
#include <ostream>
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
    // A string, a whole number or a truth value, as Value writes the same JSON value.
    void Text(std::string_view text);
    void Number(long long number);
    void Truth(bool truth);

    // The text written so far, in pieces of at most a mebibyte that follow each other: a
    // large text grows without being copied, and takes no room twice while it does. The
    // writer is then empty.
    using Pieces = std::vector<std::vector<std::uint8_t>>;
    Pieces Take() { return std::move(pieces); }

    // From now on each piece that fills is written to the empty file open for reading and
    // writing at descriptor, and not held: the file's text then comes before what Take gives.
    // When the file cannot take a piece, the writer holds that piece and the rest itself.
    void SpillTo(int descriptor) { spill = descriptor; }

    // A document's member holds a text as an array of pieces (binary values, in order); a
    // piece may stand for the text of a file instead, from its start, by its descriptor. A
    // document dropped unwritten leaves the file open until the process ends.
    static nlohmann::ordered_json FilePiece(int descriptor);
    // Writes the text of the pieces to out, each file's text read from its start (the file
    // then closed); throws std::system_error when a file cannot be read.
    static void WritePieces(std::ostream& out, const nlohmann::ordered_json& pieces);
    // Whether a value is such an array of pieces rather than a JSON value written as one.
    static bool IsPieces(const nlohmann::ordered_json& value);
    // The descriptor of the file a piece stands for; negative for a piece that holds its text.
    // For readers of the text that leave the file open (WritePieces closes it).
    static int FileOf(const nlohmann::ordered_json& piece);

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeforeValue();
    void NewLine();
    void String(std::string_view bytes);
    // Most appends fit in the piece being filled: that path is inline, the rest (a full
    // piece spilled, a new piece begun) is AppendAcrossPieces.
    void Append(std::string_view bytes) {
        if (!pieces.empty() && pieces.back().capacity() - pieces.back().size() >= bytes.size()) {
            const auto* const data = reinterpret_cast<const std::uint8_t*>(bytes.data());
            pieces.back().insert(pieces.back().end(), data, data + bytes.size());
            return;
        }
        AppendAcrossPieces(bytes);
    }
    void Append(char c) {
        if (!pieces.empty() && pieces.back().size() < pieces.back().capacity()) {
            pieces.back().push_back(static_cast<std::uint8_t>(c));
            return;
        }
        AppendAcrossPieces(std::string_view(&c, 1));
    }
    void AppendAcrossPieces(std::string_view bytes);
    bool Spill(const std::vector<std::uint8_t>& piece);

    struct Container {
        bool empty = true;
    };
    Pieces pieces;
    int spill = -1;           // the file full pieces go to; none when negative
    std::size_t spilled = 0;  // the bytes it took
    std::vector<Container> open;
    int level;
    bool afterKey = false;
};

}  // namespace ReusoInspect

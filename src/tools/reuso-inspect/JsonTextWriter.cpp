#include "JsonTextWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "ReadableText.h"

namespace ReusoInspect {

using nlohmann::ordered_json;

namespace {

// The subtype of a binary value that holds a file's descriptor as decimal digits.
constexpr std::uint64_t kFilePiece = 0x46;

[[noreturn]] void ThrowFileError(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// False when the file took less than all of the bytes.
bool WriteAll(int descriptor, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// The file's text from its start to out; the file is closed.
void WriteFileText(std::ostream& out, int descriptor) {
    const struct Closing {
        int descriptor;
        ~Closing() { ::close(descriptor); }
    } closing{descriptor};
    if (::lseek(descriptor, 0, SEEK_SET) < 0) {
        ThrowFileError("cannot read the text back from its temporary file");
    }
    std::vector<char> buffer(std::size_t(1) << 20);
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ThrowFileError("cannot read the text back from its temporary file");
        }
        if (count == 0) {
            return;
        }
        out.write(buffer.data(), count);
    }
}

// Bytes that JSON takes as they are and that are their own readable form: printable ASCII
// but the quote and the backslash.
bool IsPlainJsonText(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
}

}  // namespace

ordered_json JsonTextWriter::FilePiece(int descriptor) {
    const std::string digits = std::to_string(descriptor);
    return ordered_json::binary(std::vector<std::uint8_t>(digits.begin(), digits.end()),
                                kFilePiece);
}

void JsonTextWriter::WritePieces(std::ostream& out, const ordered_json& pieces) {
    for (const ordered_json& piece : pieces) {
        const ordered_json::binary_t& bytes = piece.get_binary();
        if (const int file = FileOf(piece); file >= 0) {
            WriteFileText(out, file);
        } else {
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
    }
}

bool JsonTextWriter::IsPieces(const ordered_json& value) {
    return value.is_array() && !value.empty() && value.front().is_binary();
}

int JsonTextWriter::FileOf(const ordered_json& piece) {
    const ordered_json::binary_t& bytes = piece.get_binary();
    if (!bytes.has_subtype() || bytes.subtype() != kFilePiece) {
        return -1;
    }
    return std::stoi(std::string(bytes.begin(), bytes.end()));
}

void JsonTextWriter::BeginObject() {
    Open('{');
}

void JsonTextWriter::EndObject() {
    Close('}');
}

void JsonTextWriter::BeginArray() {
    Open('[');
}

void JsonTextWriter::EndArray() {
    Close(']');
}

void JsonTextWriter::Key(std::string_view key) {
    BeforeValue();
    String(key);
    Append(": ");
    afterKey = true;
}

void JsonTextWriter::Value(const ordered_json& value) {
    if (value.is_object()) {
        BeginObject();
        for (const auto& [key, member] : value.items()) {
            Key(key);
            Value(member);
        }
        EndObject();
    } else if (value.is_array()) {
        BeginArray();
        for (const ordered_json& element : value) {
            Value(element);
        }
        EndArray();
    } else if (value.is_string()) {
        Text(value.get_ref<const std::string&>());
    } else {
        // A number, a truth value or null: as nlohmann writes it anywhere in a document.
        BeforeValue();
        Append(value.dump());
    }
}

void JsonTextWriter::Text(std::string_view text) {
    BeforeValue();
    String(text);
}

void JsonTextWriter::Number(long long number) {
    BeforeValue();
    Append(std::to_string(number));
}

void JsonTextWriter::Truth(bool truth) {
    BeforeValue();
    Append(truth ? "true" : "false");
}

void JsonTextWriter::Open(char bracket) {
    BeforeValue();
    Append(bracket);
    open.push_back(Container{});
    ++level;
}

// An empty object or array closes on its own line: "{}", "[]".
void JsonTextWriter::Close(char bracket) {
    --level;
    if (!open.back().empty) {
        NewLine();
    }
    open.pop_back();
    Append(bracket);
}

// A member's value follows its key; an element of an array, or a member's key, starts a line
// of its own after a comma when it is not the first.
void JsonTextWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (open.empty()) {
        return;
    }
    if (!open.back().empty) {
        Append(',');
    }
    open.back().empty = false;
    NewLine();
}

// The line break and the indentation as one append up to a depth no tree reaches.
void JsonTextWriter::NewLine() {
    static const std::string kLineAndSpaces = '\n' + std::string(128, ' ');
    std::size_t left = static_cast<std::size_t>(2 * level);
    const std::size_t first = std::min(left, kLineAndSpaces.size() - 1);
    Append(std::string_view(kLineAndSpaces.data(), 1 + first));
    for (left -= first; left > 0;) {
        const std::size_t count = std::min(left, kLineAndSpaces.size() - 1);
        Append(std::string_view(kLineAndSpaces.data() + 1, count));
        left -= count;
    }
}

void JsonTextWriter::AppendAcrossPieces(std::string_view bytes) {
    constexpr std::size_t kPieceSize = std::size_t(1) << 20;
    while (!bytes.empty()) {
        if (!pieces.empty() && pieces.back().size() == pieces.back().capacity() && spill >= 0 &&
            Spill(pieces.back())) {
            pieces.back().clear();
        }
        if (pieces.empty() || pieces.back().size() == pieces.back().capacity()) {
            pieces.emplace_back().reserve(kPieceSize);
        }
        std::vector<std::uint8_t>& piece = pieces.back();
        const std::size_t count = std::min(bytes.size(), piece.capacity() - piece.size());
        // As the piece's own bytes, so that they are copied as one block, not one by one.
        const auto* const data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        piece.insert(piece.end(), data, data + count);
        bytes.remove_prefix(count);
    }
}

// A file that cannot take the piece (its disk full) is cut back to the pieces it took, and
// the writer holds this piece and the rest of the text itself.
bool JsonTextWriter::Spill(const std::vector<std::uint8_t>& piece) {
    if (WriteAll(spill, piece.data(), piece.size())) {
        spilled += piece.size();
        return true;
    }
    if (::ftruncate(spill, static_cast<off_t>(spilled)) != 0) {
        ThrowFileError("cannot cut the text's temporary file back to what it took");
    }
    spill = -1;
    return false;
}

// The readable form, quoted with JSON's escapes; other bytes, UTF-8 sequences included, as
// they are. Most texts of a tree (names, paths) are plain and are written in one piece.
void JsonTextWriter::String(std::string_view bytes) {
    if (IsPlainJsonText(bytes)) {
        Append('"');
        Append(bytes);
        Append('"');
        return;
    }
    const std::string readable =
        IsReadableAsIs(bytes, TextFor::Json) ? std::string() : ReadableText(bytes, TextFor::Json);
    const std::string_view shown = readable.empty() ? bytes : std::string_view(readable);
    Append('"');
    std::size_t run = 0;  // where the bytes not yet appended, which need no escape, start
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const char c = shown[at];
        const bool plain = c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
        if (plain) {
            continue;
        }
        Append(shown.substr(run, at - run));
        run = at + 1;
        switch (c) {
            case '"':
                Append("\\\"");
                break;
            case '\\':
                Append("\\\\");
                break;
            case '\b':
                Append("\\b");
                break;
            case '\f':
                Append("\\f");
                break;
            case '\n':
                Append("\\n");
                break;
            case '\r':
                Append("\\r");
                break;
            case '\t':
                Append("\\t");
                break;
            default: {
                char escape[7];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                Append(std::string_view(escape, 6));
            }
        }
    }
    Append(shown.substr(run));
    Append('"');
}

}  // namespace ReusoInspect

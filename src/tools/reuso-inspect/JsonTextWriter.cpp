#include "JsonTextWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ReadableText.h"

namespace ReusoInspect {

using nlohmann::ordered_json;

void JsonTextWriter::BeginObject() {
    Open('{');
    open.back().object = true;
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
    } else {
        BeforeValue();
        if (value.is_string()) {
            String(value.get_ref<const std::string&>());
        } else {
            // A number, a truth value or null: as nlohmann writes it anywhere in a document.
            Append(value.dump());
        }
    }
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

void JsonTextWriter::NewLine() {
    static const std::string kSpaces(64, ' ');
    Append('\n');
    for (std::size_t left = static_cast<std::size_t>(2 * level); left > 0;) {
        const std::size_t count = std::min(left, kSpaces.size());
        Append(std::string_view(kSpaces.data(), count));
        left -= count;
    }
}

void JsonTextWriter::Append(std::string_view bytes) {
    constexpr std::size_t kPieceSize = std::size_t(1) << 20;
    while (!bytes.empty()) {
        if (pieces.empty() || pieces.back().size() == pieces.back().capacity()) {
            pieces.emplace_back().reserve(kPieceSize);
        }
        std::vector<std::uint8_t>& piece = pieces.back();
        const std::size_t count = std::min(bytes.size(), piece.capacity() - piece.size());
        piece.insert(piece.end(), bytes.begin(),
                     bytes.begin() + static_cast<std::ptrdiff_t>(count));
        bytes.remove_prefix(count);
    }
}

// The readable form, quoted with JSON's escapes; other bytes, UTF-8 sequences included, as
// they are.
void JsonTextWriter::String(std::string_view bytes) {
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

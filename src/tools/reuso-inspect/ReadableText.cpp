#include "ReadableText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "JsonMembers.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// What SequenceAt finds when the bytes end inside a sequence that may still be well formed.
constexpr int kUndecided = -1;

unsigned char Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// The bytes a well-formed sequence starting with lead takes and the range its second byte
// must lie in; 0 for a byte that starts none.
struct Lead {
    int length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

Lead LeadOf(unsigned char lead) {
    if (lead < 0x80) {
        return {1, 0, 0};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};  // no overlong form
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};  // no surrogate
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};  // no overlong form
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};  // nothing above U+10FFFF
    }
    return {0, 0, 0};
}

// The length of the well-formed UTF-8 sequence at bytes[at]; 0 when the byte there starts
// none; kUndecided when the bytes end before that is known and more may follow.
int SequenceAt(std::string_view bytes, std::size_t at, bool atEnd) {
    const Lead lead = LeadOf(Byte(bytes, at));
    for (int i = 1; i < lead.length; ++i) {
        if (at + i >= bytes.size()) {
            return atEnd ? 0 : kUndecided;
        }
        const unsigned char next = Byte(bytes, at + i);
        const unsigned char low = i == 1 ? lead.secondLow : 0x80;
        const unsigned char high = i == 1 ? lead.secondHigh : 0xBF;
        if (next < low || next > high) {
            return 0;
        }
    }
    return lead.length;
}

// The first offset from at whose byte is no ASCII, or the end: eight bytes a step, as most of
// a library's files are ASCII throughout.
std::size_t EndOfAsciiRun(std::string_view bytes, std::size_t at) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (std::uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    while (at < bytes.size() && Byte(bytes, at) < 0x80) {
        ++at;
    }
    return at;
}

// A control character that people must not get as it is: C0 but tab and line feed, DEL, C1.
bool IsControl(std::string_view bytes, std::size_t at, int length) {
    const unsigned char first = Byte(bytes, at);
    if (length == 1) {
        return (first < 0x20 && first != '\t' && first != '\n') || first == 0x7F;
    }
    return length == 2 && first == 0xC2 && Byte(bytes, at + 1) <= 0x9F;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

void AppendEscapedByte(unsigned char byte, std::string& out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// How the unit at bytes[at] is written.
enum class Unit { AsIs, Escaped, Undecided };

struct UnitAt {
    Unit unit;
    int length;  // bytes of the unit (1 for an escaped byte that starts no sequence)
};

UnitAt UnitOf(std::string_view bytes, std::size_t at, bool atEnd, TextFor reader) {
    const int length = SequenceAt(bytes, at, atEnd);
    if (length == kUndecided) {
        return {Unit::Undecided, 0};
    }
    if (length == 0) {
        return {Unit::Escaped, 1};
    }
    if (reader == TextFor::People && IsControl(bytes, at, length)) {
        return {Unit::Escaped, length};
    }
    return {Unit::AsIs, length};
}

// Whether the backslash at bytes[at] must be doubled; nothing while that depends on bytes
// still to come.
std::optional<bool> DoublesBackslash(std::string_view bytes, std::size_t at, bool atEnd,
                                     TextFor reader) {
    const std::size_t next = at + 1;
    if (next == bytes.size()) {
        return atEnd ? std::optional<bool>(false) : std::nullopt;
    }
    if (bytes[next] == '\\') {
        return true;
    }
    if (bytes[next] == 'x') {
        if (next + 2 >= bytes.size()) {
            if (!atEnd) {
                return std::nullopt;
            }
            return false;
        }
        return IsHexDigit(bytes[next + 1]) && IsHexDigit(bytes[next + 2]);
    }
    const UnitAt following = UnitOf(bytes, next, atEnd, reader);
    if (following.unit == Unit::Undecided) {
        return std::nullopt;
    }
    return following.unit == Unit::Escaped;
}

}  // namespace

std::size_t AppendReadable(std::string_view bytes, bool atEnd, TextFor reader, std::string& out) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] == '\\') {
            const std::optional<bool> doubled = DoublesBackslash(bytes, at, atEnd, reader);
            if (!doubled) {
                break;
            }
            out += *doubled ? "\\\\" : "\\";
            ++at;
            continue;
        }
        const UnitAt unit = UnitOf(bytes, at, atEnd, reader);
        if (unit.unit == Unit::Undecided) {
            break;
        }
        if (unit.unit == Unit::Escaped) {
            for (int i = 0; i < unit.length; ++i) {
                AppendEscapedByte(Byte(bytes, at + i), out);
            }
        } else {
            out.append(bytes.substr(at, unit.length));
        }
        at += unit.length;
    }
    return at;
}

std::size_t FirstNonUtf8Byte(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        at = EndOfAsciiRun(bytes, at);
        if (at == bytes.size()) {
            break;
        }
        const int length = SequenceAt(bytes, at, true);
        if (length == 0) {
            return at;
        }
        at += static_cast<std::size_t>(length);
    }
    return std::string_view::npos;
}

std::string ReadableText(std::string_view bytes, TextFor reader) {
    std::string out;
    out.reserve(bytes.size());
    AppendReadable(bytes, true, reader, out);
    return out;
}

bool IsReadableAsIs(std::string_view bytes, TextFor reader) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = (byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F;
        if (byte >= 0x80 || c == '\\' || (reader == TextFor::People && control)) {
            return false;
        }
    }
    return true;
}

namespace {

std::string ReadableKey(const std::string& key, TextFor reader) {
    return IsReadableAsIs(key, reader) ? key : ReadableText(key, reader);
}

}  // namespace

void MakeReadable(ordered_json& document, TextFor reader) {
    if (document.is_string()) {
        std::string& text = document.get_ref<std::string&>();
        if (!IsReadableAsIs(text, reader)) {
            text = ReadableText(text, reader);
        }
    } else if (document.is_object()) {
        const bool plainKeys =
            std::all_of(document.items().begin(), document.items().end(),
                        [&](const auto& member) { return IsReadableAsIs(member.key(), reader); });
        if (plainKeys) {
            for (ordered_json& value : document) {
                MakeReadable(value, reader);
            }
            return;
        }
        ordered_json object = ordered_json::object();
        for (auto& [key, value] : document.items()) {
            MakeReadable(value, reader);
            // Distinct keys have distinct readable forms: the form reads back exactly.
            AppendDistinctMember(object, ReadableKey(key, reader), std::move(value));
        }
        document = std::move(object);
    } else if (document.is_array()) {
        for (ordered_json& element : document) {
            MakeReadable(element, reader);
        }
    }
}

ordered_json ReadableDocument(const ordered_json& document, TextFor reader) {
    ordered_json readable = document;
    MakeReadable(readable, reader);
    return readable;
}

std::string OriginalText(std::string_view readable) {
    std::string bytes;
    bytes.reserve(readable.size());
    for (std::size_t at = 0; at < readable.size(); ++at) {
        const bool backslash = readable[at] == '\\';
        if (backslash && at + 1 < readable.size() && readable[at + 1] == '\\') {
            bytes += '\\';
            ++at;
        } else if (backslash && at + 3 < readable.size() && readable[at + 1] == 'x' &&
                   IsHexDigit(readable[at + 2]) && IsHexDigit(readable[at + 3])) {
            bytes +=
                static_cast<char>(HexValue(readable[at + 2]) * 16 + HexValue(readable[at + 3]));
            at += 3;
        } else {
            bytes += readable[at];
        }
    }
    return bytes;
}

}  // namespace ReusoInspect

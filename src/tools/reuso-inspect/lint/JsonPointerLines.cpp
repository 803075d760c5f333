#include "JsonPointerLines.h"

#include <string>
#include <vector>

namespace ReusoInspect {

namespace {

constexpr std::size_t kNone = std::string::npos;

// The tokens of a pointer, "~1" and "~0" read back as "/" and "~".
std::optional<std::vector<std::string>> TokensOf(std::string_view pointer) {
    std::vector<std::string> tokens;
    if (pointer.empty()) {
        return tokens;
    }
    if (pointer.front() != '/') {
        return std::nullopt;
    }
    for (std::size_t at = 1; at <= pointer.size();) {
        const std::size_t end = std::min(pointer.find('/', at), pointer.size());
        std::string token;
        for (std::size_t i = at; i < end; ++i) {
            if (pointer[i] == '~' && i + 1 < end &&
                (pointer[i + 1] == '0' || pointer[i + 1] == '1')) {
                token += pointer[++i] == '0' ? '~' : '/';
            } else {
                token += pointer[i];
            }
        }
        tokens.push_back(std::move(token));
        at = end + 1;
    }
    return tokens;
}

// A reader of just enough JSON to walk to a value: strings are read for keys, every other
// value is skipped. Every position it gives back is the offset of a value's first byte.
class JsonWalk {
public:
    explicit JsonWalk(std::string_view text) : text(text) {}

    // The offset of the value the tokens lead to from the value at offset at, or of the
    // deepest value they reached; kNone when the text is no JSON.
    std::size_t Find(std::size_t at, const std::vector<std::string>& tokens, std::size_t next) {
        if (next == tokens.size() || at >= text.size()) {
            return at;
        }
        if (text[at] == '{') {
            return FindMember(at, tokens, next);
        }
        if (text[at] == '[') {
            return FindElement(at, tokens, next);
        }
        return at;
    }

    std::size_t SkipSpace(std::size_t at) const {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
            ++at;
        }
        return at;
    }

private:
    std::size_t FindMember(std::size_t object, const std::vector<std::string>& tokens,
                           std::size_t next) {
        std::size_t keyAt = kNone;
        std::size_t valueAt = kNone;
        std::size_t at = SkipSpace(object + 1);
        while (at < text.size() && text[at] == '"') {
            const std::size_t key = at;
            std::string name;
            at = SkipSpace(ReadString(at, &name));
            if (at >= text.size() || text[at] != ':') {
                return kNone;
            }
            const std::size_t value = SkipSpace(at + 1);
            if (name == tokens[next]) {
                keyAt = key;
                valueAt = value;
            }
            at = SkipSpace(SkipValue(value));
            if (at < text.size() && text[at] == ',') {
                at = SkipSpace(at + 1);
            }
        }
        if (valueAt == kNone) {
            return object;
        }
        return next + 1 == tokens.size() ? keyAt : Find(valueAt, tokens, next + 1);
    }

    std::size_t FindElement(std::size_t array, const std::vector<std::string>& tokens,
                            std::size_t next) {
        const std::string& token = tokens[next];
        if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos ||
            token.size() > 9) {
            return array;
        }
        const std::size_t wanted = std::stoul(token);
        std::size_t at = SkipSpace(array + 1);
        for (std::size_t index = 0; at < text.size() && text[at] != ']'; ++index) {
            if (index == wanted) {
                return Find(at, tokens, next + 1);
            }
            at = SkipSpace(SkipValue(at));
            if (at < text.size() && text[at] == ',') {
                at = SkipSpace(at + 1);
            }
        }
        return array;
    }

    // The offset after the string at at; its text, escapes read, into name when given.
    std::size_t ReadString(std::size_t at, std::string* name) const {
        for (++at; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] != '\\') {
                if (name != nullptr) {
                    *name += text[at];
                }
            } else if (++at >= text.size()) {
                return kNone;
            } else {
                at = ReadEscape(at, name);
            }
        }
        return at < text.size() ? at + 1 : kNone;
    }

    // Reads the escape whose letter is at at into name (when given), \u written as UTF-8 and
    // a surrogate pair as one character; the offset of the escape's last byte.
    std::size_t ReadEscape(std::size_t at, std::string* name) const {
        static constexpr std::string_view kPlain = "\"\\/bfnrt";
        static constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
        if (text[at] != 'u') {
            if (const std::size_t plain = kPlain.find(text[at]); plain != kNone && name) {
                *name += kMeant[plain];
            }
            return at;
        }
        unsigned code = CodeUnitAt(at + 1);
        std::size_t last = at + 4;
        if (code >= 0xD800 && code <= 0xDBFF && last + 2 < text.size() && text[last + 1] == '\\' &&
            text[last + 2] == 'u') {
            code = 0x10000 + ((code - 0xD800) << 10) + (CodeUnitAt(last + 3) - 0xDC00);
            last += 6;
        }
        if (name != nullptr) {
            AppendUtf8(code, *name);
        }
        return last;
    }

    // The four hexadecimal digits at at; 0 where there are none.
    unsigned CodeUnitAt(std::size_t at) const {
        const std::string_view digits = at < text.size() ? text.substr(at, 4) : std::string_view();
        if (digits.size() != 4 || digits.find_first_not_of("0123456789abcdefABCDEF") != kNone) {
            return 0;
        }
        return static_cast<unsigned>(std::stoul(std::string(digits), nullptr, 16));
    }

    static void AppendUtf8(unsigned code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // The offset after the value at at.
    std::size_t SkipValue(std::size_t at) const {
        if (at >= text.size()) {
            return kNone;
        }
        if (text[at] == '"') {
            return ReadString(at, nullptr);
        }
        if (text[at] != '{' && text[at] != '[') {
            while (at < text.size() && std::string_view(",]} \t\r\n").find(text[at]) == kNone) {
                ++at;
            }
            return at;
        }
        // An object or an array: to its closing bracket, strings skipped whole.
        int depth = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '"') {
                at = ReadString(at, nullptr);
                if (at == kNone) {
                    return kNone;
                }
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return at + 1;
            }
            ++at;
        }
        return kNone;
    }

    std::string_view text;
};

}  // namespace

std::optional<int> LineOfPointer(const TextLines& text, std::string_view pointer) {
    const std::optional<std::vector<std::string>> tokens = TokensOf(pointer);
    if (!tokens) {
        return std::nullopt;
    }
    JsonWalk walk(text.Text());
    const std::size_t found = walk.Find(walk.SkipSpace(0), *tokens, 0);
    if (found == kNone || found >= text.Text().size()) {
        return std::nullopt;
    }
    return text.LineAt(found);
}

}  // namespace ReusoInspect

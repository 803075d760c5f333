/*
 * Recursive descent over a byte Cursor, firing each SAX event as soon as its token is complete.
 * Two exceptions carry every early end: LeftToFullParser passes through Read to the caller, while
 * Stopped, raised when a handler answers false, is caught in Read, which then returns normally.
 * Events fired before either one are not taken back, so a second reading needs a handler that
 * starts afresh. Each reading method starts at the first byte of its token and ends just behind
 * the last, leaving white space to its caller.
 */
#include "host/managedserver/QuickJsonParse.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Vantor::Reference::Server {

namespace {

using Events = nlohmann::json_sax<nlohmann::json>;
using LeftToFullParser = QuickJsonParse::LeftToFullParser;

// An event's handler asked to stop: sax_parse then stops as well.
struct Stopped {};

// Being noreturn, it can end a branch that yields no value, as in Take and Escape; the exception
// unwinds the whole recursion at once, whatever the depth.
[[noreturn]] void LeaveToFullParser() {
    throw LeftToFullParser();
}

// The text's bytes, a piece at a time.
class Cursor {
public:
    explicit Cursor(QuickJsonParse::Source& source) : source(source) {}

    // The bytes not read yet of the current piece, the next piece once it is read out; empty
    // at the end of the text.
    std::string_view Rest() {
        // Also true before the first piece, since both are 0 then. At the end of the text every
        // call asks the source again, so Next has to go on answering empty; an empty piece in the
        // middle would end the text.
        if (at == piece.size()) {
            // Counted before the piece is replaced, so Offset does not change here: 0 + 10 at the
            // end of a first piece of 10 bytes becomes 10 + 0.
            before += piece.size();
            piece = source.Next();
            at = 0;
        }
        return piece.substr(at);
    }
    // How many bytes of the text were read.
    std::size_t Offset() const { return before + at; }
    // The next byte, or -1 at the end.
    int Peek() {
        const std::string_view rest = Rest();
        // Without the unsigned cast a byte 0xFF could become -1 where char is signed, and look
        // like the end of the text.
        return rest.empty() ? -1 : static_cast<unsigned char>(rest.front());
    }
    // Unchecked: callers skip only bytes that Peek or Rest has just shown them in the current
    // piece. Going past its end would make the next substr throw.
    void Skip(std::size_t count) { at += count; }
    // The next byte, which must be there.
    unsigned char Take() {
        const int byte = Peek();
        if (byte < 0) {
            LeaveToFullParser();
        }
        Skip(1);
        return static_cast<unsigned char>(byte);
    }

private:
    QuickJsonParse::Source& source;
    std::string_view piece;
    std::size_t at = 0;
    std::size_t before = 0;  // the bytes of the pieces before this one
};

// The bytes a well-formed UTF-8 sequence with this lead byte takes, and the range of its
// second byte (RFC 3629, as nlohmann-json checks it); 0 for a byte that leads none.
struct Utf8Lead {
    int length;
    unsigned char low;
    unsigned char high;
};

// The narrowed second bytes shut out what the bit pattern alone would let through: after E0 and F0
// the overlong forms, after ED the surrogates (ED A0 80 would be D800), after F4 anything above
// 10FFFF.
Utf8Lead LeadOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    // Continuation bytes 80 to BF, C0 and C1 (which could only start overlong forms), and F5
    // upwards.
    return {0, 0, 0};
}

// The point must be no surrogate and at most 0x10FFFF, which is not checked here; Escape sees to
// it. For example 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::uint32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// JSON's four white space characters; std::isspace would accept a form feed and a vertical tab
// too.
bool IsSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

bool IsDigit(int byte) {
    return byte >= '0' && byte <= '9';
}

class Parser {
public:
    Parser(QuickJsonParse::Source& source, Events& events, std::size_t* offset)
        : in(source), events(events), offset(offset) {}

    void Document() {
        SkipSpace();
        if (in.Peek() == 0xEF) {
            LeaveToFullParser();  // a byte order mark
        }
        Value(0);
        SkipSpace();
        // Also catches what follows a value directly, such as the x in "truex", since Word and
        // Number do not check for a proper end themselves.
        if (in.Peek() >= 0) {
            LeaveToFullParser();
        }
    }

private:
    // Tells the handler of an event (call), telling the offset first.
    template <typename Call>
    void Emit(Call call) {
        // Set before the call, so the handler can read the offset while it handles the event.
        if (offset != nullptr) {
            *offset = in.Offset();
        }
        if (!call()) {
            throw Stopped();
        }
    }

    void SkipSpace() {
        while (IsSpace(in.Peek())) {
            in.Skip(1);
        }
    }

    // A value inside depth containers.
    void Value(std::size_t depth) {
        switch (in.Peek()) {
            case '{':
                Object(depth + 1);
                return;
            case '[':
                Array(depth + 1);
                return;
            case '"': {
                // A new string for each value, because the event takes it by non-const reference
                // and a handler may move the text out.
                std::string text;
                String(text);
                Emit([&] { return events.string(text); });
                return;
            }
            case 't':
                Word("true");
                Emit([&] { return events.boolean(true); });
                return;
            case 'f':
                Word("false");
                Emit([&] { return events.boolean(false); });
                return;
            case 'n':
                Word("null");
                Emit([&] { return events.null(); });
                return;
            // Takes everything else too, the end of the text and stray bytes included: Number
            // finds no digit there and leaves to the full parser.
            default:
                Number();
        }
    }

    // The container at level depth (the outermost is 1).
    static void CheckDepth(std::size_t depth) {
        // Bounds the recursion, and with it the stack a nested text can use. It runs before the
        // container's start event, so the level that is too deep fires none.
        if (depth > QuickJsonParse::MaxDepth) {
            LeaveToFullParser();
        }
    }

    void Object(std::size_t depth) {
        CheckDepth(depth);
        in.Skip(1);
        // The value nlohmann-json passes for a size not known in advance.
        Emit([&] { return events.start_object(static_cast<std::size_t>(-1)); });
        SkipSpace();
        // The empty object is dealt with here because the loop insists on a key; a closing brace
        // after a comma, as in {"a":1,}, is thereby refused.
        if (in.Peek() == '}') {
            in.Skip(1);
            Emit([&] { return events.end_object(); });
            return;
        }
        for (;;) {
            if (in.Peek() != '"') {
                LeaveToFullParser();
            }
            std::string key;
            String(key);
            // Fired before the colon is seen, and without a look at earlier keys: a duplicate key
            // reaches the handler each time.
            Emit([&] { return events.key(key); });
            SkipSpace();
            if (in.Take() != ':') {
                LeaveToFullParser();
            }
            SkipSpace();
            Value(depth);
            SkipSpace();
            const unsigned char next = in.Take();
            if (next == '}') {
                Emit([&] { return events.end_object(); });
                return;
            }
            if (next != ',') {
                LeaveToFullParser();
            }
            SkipSpace();
        }
    }

    void Array(std::size_t depth) {
        CheckDepth(depth);
        in.Skip(1);
        Emit([&] { return events.start_array(static_cast<std::size_t>(-1)); });
        SkipSpace();
        if (in.Peek() == ']') {
            in.Skip(1);
            Emit([&] { return events.end_array(); });
            return;
        }
        for (;;) {
            // After a comma a value must follow: in [1,] the bracket goes to Number, which refuses
            // it.
            Value(depth);
            SkipSpace();
            const unsigned char next = in.Take();
            if (next == ']') {
                Emit([&] { return events.end_array(); });
                return;
            }
            if (next != ',') {
                LeaveToFullParser();
            }
            SkipSpace();
        }
    }

    void Word(std::string_view word) {
        for (const char expected : word) {
            if (in.Take() != static_cast<unsigned char>(expected)) {
                LeaveToFullParser();
            }
        }
    }

    // An integer, as nlohmann-json gives it: a negative one as number_integer, any other as
    // number_unsigned. A fraction, an exponent, a leading zero or an integer beyond its type
    // is left to the full parser.
    void Number() {
        // The sign decides the event, not the value: -0 is given as number_integer 0.
        const bool negative = in.Peek() == '-';
        if (negative) {
            in.Skip(1);
        }
        int byte = in.Peek();
        if (!IsDigit(byte)) {
            LeaveToFullParser();
        }
        std::uint64_t value = 0;
        // A leading zero stands alone, so in 01 the second digit is still unread and is caught by
        // the check below.
        if (byte == '0') {
            in.Skip(1);
            byte = in.Peek();
        } else {
            constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
            for (; IsDigit(byte); byte = in.Peek()) {
                const auto digit = static_cast<std::uint64_t>(byte - '0');
                // Tests before multiplying, since unsigned overflow would wrap silently. With
                // value 1844674407370955161 a digit 5 still fits, giving the largest 64-bit
                // number; for a digit 6 the limit drops to 1844674407370955160 and the number is
                // left.
                if (value > (most - digit) / 10) {
                    LeaveToFullParser();
                }
                value = value * 10 + digit;
                in.Skip(1);
            }
        }
        if (IsDigit(byte) || byte == '.' || byte == 'e' || byte == 'E') {
            LeaveToFullParser();
        }
        if (!negative) {
            Emit([&] { return events.number_unsigned(value); });
            return;
        }
        // The magnitude of the smallest int64, one more than that of the largest:
        // -9223372036854775808 passes, -9223372036854775809 does not.
        constexpr std::uint64_t lowest = std::uint64_t(1) << 63;
        if (value > lowest) {
            LeaveToFullParser();
        }
        // The smallest value is named outright because its magnitude has no positive int64 to
        // negate.
        const std::int64_t negated = value == lowest ? std::numeric_limits<std::int64_t>::min()
                                                     : -static_cast<std::int64_t>(value);
        Emit([&] { return events.number_integer(negated); });
    }

    // Appends the decoded text to out, which callers pass in empty. Runs of plain ASCII are copied
    // in one go; only quotes, backslashes, control bytes and bytes from 0x80 are handled singly.
    void String(std::string& out) {
        in.Skip(1);
        for (;;) {
            const std::string_view rest = in.Rest();
            if (rest.empty()) {
                LeaveToFullParser();
            }
            std::size_t plain = 0;
            while (plain < rest.size()) {
                const auto byte = static_cast<unsigned char>(rest[plain]);
                if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) {
                    break;
                }
                ++plain;
            }
            out.append(rest.data(), plain);
            in.Skip(plain);
            // The piece ran out inside the string. Going on to Take would fetch the next piece's
            // first byte, perhaps a plain letter, and treat it as a UTF-8 lead.
            if (plain == rest.size()) {
                continue;
            }
            const unsigned char byte = in.Take();
            if (byte == '"') {
                return;
            }
            if (byte == '\\') {
                Escape(out);
            } else if (byte < 0x20) {
                // JSON allows control characters in a string only as escapes.
                LeaveToFullParser();
            } else {
                Utf8Sequence(byte, out);
            }
        }
    }

    // The lead byte is taken already. The others come through Take, so a sequence may be split
    // between two pieces.
    void Utf8Sequence(unsigned char lead, std::string& out) {
        const Utf8Lead shape = LeadOf(lead);
        if (shape.length == 0) {
            LeaveToFullParser();
        }
        out += static_cast<char>(lead);
        for (int i = 1; i < shape.length; ++i) {
            const unsigned char next = in.Take();
            // Only the second byte has a range of its own; later ones are ordinary continuation
            // bytes.
            const unsigned char low = i == 1 ? shape.low : 0x80;
            const unsigned char high = i == 1 ? shape.high : 0xBF;
            if (next < low || next > high) {
                LeaveToFullParser();
            }
            out += static_cast<char>(next);
        }
    }

    // Exactly four digits of either case, so the result is at most 0xFFFF: 00e9 gives 14 * 16 + 9
    // = 233.
    std::uint32_t Hex4() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char byte = in.Take();
            const int digit = IsDigit(byte)                  ? byte - '0'
                              : (byte >= 'a' && byte <= 'f') ? byte - 'a' + 10
                              : (byte >= 'A' && byte <= 'F') ? byte - 'A' + 10
                                                             : -1;
            if (digit < 0) {
                LeaveToFullParser();
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return value;
    }

    // The backslash is taken already; out gets the character itself, in UTF-8.
    void Escape(std::string& out) {
        const unsigned char byte = in.Take();
        switch (byte) {
            case '"':
            case '\\':
            case '/':
                out += static_cast<char>(byte);
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'u':
                break;
            default:
                LeaveToFullParser();
        }
        std::uint32_t point = Hex4();
        if (point >= 0xDC00 && point <= 0xDFFF) {
            LeaveToFullParser();  // a low surrogate first
        }
        if (point >= 0xD800 && point <= 0xDBFF) {
            if (in.Take() != '\\' || in.Take() != 'u') {
                LeaveToFullParser();
            }
            const std::uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) {
                LeaveToFullParser();
            }
            // Each half gives ten bits: for D83D DE00 that is 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(point, out);
    }

    Cursor in;
    Events& events;
    std::size_t* offset;
};

}  // namespace

void QuickJsonParse::Read(Source& source, nlohmann::json_sax<nlohmann::json>& events,
                          std::size_t* offset) {
    // Only Stopped is caught; LeftToFullParser and whatever a handler or the source throws go on
    // to the caller.
    try {
        Parser(source, events, offset).Document();
    } catch (const Stopped&) {
        // as sax_parse does when a handler says stop
    }
}

}  // namespace Vantor::Reference::Server

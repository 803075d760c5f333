// The snapshot's quick parse against nlohmann-json's own: what it reads gives the very
// events sax_parse gives, however the text is cut into pieces; what it does not read it
// leaves to the full parser.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/managedserver/QuickJsonParse.h"

namespace {

using Json = nlohmann::json;
using Vantor::Reference::Server::QuickJsonParse;

// Every event as a line of text, with its value.
class Recorder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Add("null"); }
    bool boolean(bool value) override { return Add(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override {
        return Add("integer " + std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Add("unsigned " + std::to_string(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Add("float " + std::to_string(value));
    }
    bool string(string_t& value) override { return Add("string " + value); }
    bool binary(binary_t&) override { return Add("binary"); }
    bool start_object(std::size_t) override { return Add("{"); }
    bool end_object() override { return Add("}"); }
    bool start_array(std::size_t) override { return Add("["); }
    bool end_array() override { return Add("]"); }
    bool key(string_t& name) override { return Add("key " + name); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return Add("error");
    }

    std::vector<std::string> events;

private:
    bool Add(std::string event) {
        events.push_back(std::move(event));
        return true;
    }
};

// The text in pieces of a given size.
class Pieces : public QuickJsonParse::Source {
public:
    Pieces(const std::string& text, std::size_t size) : text(text), size(size) {}
    std::string_view Next() override {
        const std::string_view piece = std::string_view(text).substr(at, size);
        at += piece.size();
        return piece;
    }

private:
    const std::string& text;
    std::size_t size;
    std::size_t at = 0;
};

std::vector<std::string> FullEvents(const std::string& text) {
    Recorder recorder;
    Json::sax_parse(text, &recorder);
    return recorder.events;
}

// The quick parse's events, or nothing where it leaves the text to the full parser.
std::optional<std::vector<std::string>> QuickEvents(const std::string& text, std::size_t piece) {
    Recorder recorder;
    Pieces pieces(text, piece);
    try {
        QuickJsonParse::Read(pieces, recorder);
    } catch (const QuickJsonParse::LeftToFullParser&) {
        return std::nullopt;
    }
    return recorder.events;
}

const std::size_t kPieceSizes[] = {1, 2, 3, 5, 1 << 20};

TEST(QuickJsonParse, GivesTheFullParsersEventsForWhatItReads) {
    const std::string texts[] = {
        R"({"serverVersion": [5, 3, 0], "classes": [{"id": "PID_ROOT"}, {"id": "A", "parents": ["PID_ROOT"]}]})",
        " \t\r\n{ } ",
        "[]",
        "[[], {}, [[{}]]]",
        R"({"a": true, "b": false, "c": null, "d": "", "e": [0, -0, 7, -7]})",
        R"(["18446744073709551615", 18446744073709551615, -9223372036854775808, 9223372036854775807])",
        R"(["\" \\ \/ \b \f \n \r \t", "\u0041\u00e9\u20AC\ud83d\ude00", "nul \u0000 inside"])",
        "[\"caf\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\", \"\xED\x9F\xBF\", \"\x7F\"]",
        R"({"key given twice": 1, "key given twice": 2})",
        "\"a string alone\"",
        "12",
        std::string(QuickJsonParse::MaxDepth, '[') + std::string(QuickJsonParse::MaxDepth, ']'),
    };
    for (const std::string& text : texts) {
        for (const std::size_t piece : kPieceSizes) {
            const auto quick = QuickEvents(text, piece);
            ASSERT_TRUE(quick.has_value()) << text << " in pieces of " << piece;
            EXPECT_EQ(*quick, FullEvents(text)) << text << " in pieces of " << piece;
        }
    }
}

TEST(QuickJsonParse, LeavesTheRestToTheFullParser) {
    const std::string texts[] = {
        "[1.5]",
        "[1e3]",
        "[2E-1]",
        "[-0.0]",                  // fraction or exponent
        "[18446744073709551616]",  // beyond an unsigned integer
        "[-9223372036854775809]",  // beyond an integer
        "\xEF\xBB\xBF{}",          // a byte order mark
        "",
        " ",
        "{",
        "[1,]",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "[01]",
        "[-]",
        "[+1]",
        "tru",
        "nulls",
        "[1] [2]",
        "{'a': 1}",
        "[\"open]",
        "[\"\x01\"]",  // a control character in a string
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"\\ud800\"]",
        "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]",
        "[\"\xC0\x80\"]",
        "[\"\xE0\x9F\xBF\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xFF\"]",
        "[\"\xC3\"]",  // no UTF-8
        std::string(QuickJsonParse::MaxDepth + 1, '[') +
            std::string(QuickJsonParse::MaxDepth + 1, ']'),
    };
    for (const std::string& text : texts) {
        for (const std::size_t piece : kPieceSizes) {
            EXPECT_FALSE(QuickEvents(text, piece).has_value()) << text << " in pieces of " << piece;
        }
    }
}

// A handler that says stop ends the reading there, as sax_parse ends it.
TEST(QuickJsonParse, StopsWhereTheHandlerSaysStop) {
    class StopAtKey : public Recorder {
    public:
        bool key(string_t& name) override {
            Recorder::key(name);
            return false;
        }
    };
    const std::string text = R"({"a": 1, "b": 2})";
    StopAtKey quick;
    Pieces pieces(text, 4);
    QuickJsonParse::Read(pieces, quick);
    StopAtKey full;
    Json::sax_parse(text, &full);
    EXPECT_EQ(quick.events, full.events);
    EXPECT_EQ(quick.events, (std::vector<std::string>{"{", "key a"}));
}

}  // namespace

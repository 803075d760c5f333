// The snapshot's quick parse against nlohmann-json's own: what it reads gives the very
// events sax_parse gives, however the text is cut into pieces; what it does not read it
// leaves to the full parser.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/managedserver/QuickJsonParse.h"
#include "support/JsonEvents.h"

namespace {

using Json = nlohmann::json;
using Vantor::Reference::Server::QuickJsonParse;

using ReusoTest::FullParseEvents;
using ReusoTest::QuickParseEvents;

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
            const auto quick = QuickParseEvents(text, piece);
            ASSERT_TRUE(quick.has_value()) << text << " in pieces of " << piece;
            EXPECT_EQ(*quick, FullParseEvents(text)) << text << " in pieces of " << piece;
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
            EXPECT_FALSE(QuickParseEvents(text, piece).has_value())
                << text << " in pieces of " << piece;
        }
    }
}

// A handler that says stop ends the reading there, as sax_parse ends it.
TEST(QuickJsonParse, StopsWhereTheHandlerSaysStop) {
    class StopAtKey : public ReusoTest::JsonEventRecorder {
    public:
        bool key(string_t& name) override {
            JsonEventRecorder::key(name);
            return false;
        }
    };
    const std::string text = R"({"a": 1, "b": 2})";
    StopAtKey quick;
    ReusoTest::TextPieces pieces(text, 4);
    QuickJsonParse::Read(pieces, quick);
    StopAtKey full;
    Json::sax_parse(text, &full);
    EXPECT_EQ(quick.events, full.events);
    EXPECT_EQ(quick.events, (std::vector<std::string>{"{", "key a"}));
}

}  // namespace

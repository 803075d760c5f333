// Whatever bytes a library holds, the inspector's output stays readable: JSON is valid UTF-8,
// a terminal gets no control character, and the form (ReadableText.h) reads back exactly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ReadableStream.h"
#include "ReadableText.h"
#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

using nlohmann::ordered_json;
using ReusoInspect::OriginalText;
using ReusoInspect::ReadableText;
using ReusoInspect::TextFor;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;
using testing::Not;
using namespace std::string_literals;

// The two expected forms differ only in control characters. JSON keeps them, since the JSON writer
// escapes them itself, while the form for people spells them out, tab and newline excepted.
TEST(ReadableText, EscapesWhatIsNoUtf8AndForPeopleControlsAndReadsBack) {
    struct Case {
        std::string bytes;
        std::string json;
        std::string people;
    };
    // Escapes are per byte, not per character: the control character C2 9B is valid UTF-8, so JSON
    // keeps it, but people see both bytes escaped. In the row with two backslashes before a space,
    // the first is doubled because a backslash follows it and the second is not, which gives
    // three. The NUL row needs the s suffix, as a plain literal would end at the NUL.
    const Case cases[] = {
        {"Gate valve, café", "Gate valve, café", "Gate valve, café"},
        {"caf\xE9.xml", "caf\\xE9.xml", "caf\\xE9.xml"},
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF", "overlong \\xC0\\xAF"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80", "surrogate \\xED\\xA0\\x80"},
        {"beyond \xF4\x90\x80\x80", "beyond \\xF4\\x90\\x80\\x80", "beyond \\xF4\\x90\\x80\\x80"},
        {"cut \xE2\x82", "cut \\xE2\\x82", "cut \\xE2\\x82"},
        {"tab\tand\nline", "tab\tand\nline", "tab\tand\nline"},
        {"\x1B[31mred\r", "\x1B[31mred\r", "\\x1B[31mred\\x0D"},
        {"nul\x00 del\x7F"s, "nul\x00 del\x7F"s, "nul\\x00 del\\x7F"},
        {"c1 \xC2\x9B", "c1 \xC2\x9B", "c1 \\xC2\\x9B"},
        // A backslash is doubled only where it would read as an escape.
        {"C:\\plant\\lib", "C:\\plant\\lib", "C:\\plant\\lib"},
        {"\\x41 \\\\ end\\", "\\\\x41 \\\\\\ end\\", "\\\\x41 \\\\\\ end\\"},
        {"\\\xE9", "\\\\\\xE9", "\\\\\\xE9"},
        {"\\\x01", "\\\x01", "\\\\\\x01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadableText(c.bytes, TextFor::Json), c.json) << c.bytes;
        EXPECT_EQ(ReadableText(c.bytes, TextFor::People), c.people) << c.bytes;
        // OriginalText is not told which form it gets, so one decoding rule has to undo both.
        EXPECT_EQ(OriginalText(c.json), c.bytes);
        EXPECT_EQ(OriginalText(c.people), c.bytes);
    }
}

// Each sequence at every offset of an ASCII text, so that it lies at each place of an eight-
// byte step and across the step's end: the offset of the first byte that is no UTF-8, npos
// when there is none.
TEST(FirstNonUtf8Byte, FindsTheFirstBadByteWhereverItLies) {
    struct Case {
        std::string sequence;
        std::size_t badAt;  // within the sequence; npos when it is well formed
    };
    // A broken sequence is reported at its lead byte, not where it breaks off: E2 82 followed by z
    // gives 0, not 2.
    const Case cases[] = {
        {"\xFF", 0},
        {"\x80", 0},
        {"\xC3\xA9", std::string::npos},
        {"\xE2\x82\xAC", std::string::npos},
        {"\xF0\x9F\x98\x80", std::string::npos},
        {"\xC3", 0},
        {"\xE2\x82z", 0},
        {"\xC0\xAF", 0},
        {"\xED\xA0\x80", 0},
        {"a\xFEz", 1},
    };
    // Three eight-byte steps of plain ASCII, so a sequence can have whole steps before and after
    // it.
    const std::string ascii(24, 'x');
    for (const Case& c : cases) {
        for (std::size_t at = 0; at <= ascii.size(); ++at) {
            // At offset 7 the three bytes of E2 82 AC take places 7 to 9 and cross the first
            // step's end; the row with FE in its middle must then give 7 + 1 = 8.
            const std::string text = ascii.substr(0, at) + c.sequence + ascii.substr(at);
            EXPECT_EQ(ReusoInspect::FirstNonUtf8Byte(text),
                      c.badAt == std::string::npos ? std::string::npos : at + c.badAt)
                << testing::PrintToString(c.sequence) << " at " << at;
            // The same at the very end, where a truncated sequence is bad too.
            const std::string atEnd = ascii.substr(0, at) + c.sequence;
            EXPECT_EQ(ReusoInspect::FirstNonUtf8Byte(atEnd),
                      c.badAt == std::string::npos ? std::string::npos : at + c.badAt)
                << testing::PrintToString(c.sequence) << " ending at " << at;
        }
    }
    EXPECT_EQ(ReusoInspect::FirstNonUtf8Byte(""), std::string::npos);
    EXPECT_EQ(ReusoInspect::FirstNonUtf8Byte(ascii), std::string::npos);
}

TEST(ReadableText, DocumentsKeepTheirShapeAndKeysReadBack) {
    // The first key holds the raw byte E9, the second the four characters of its escape. Were the
    // second key's backslash not doubled, both would become the same key and an entry could be
    // lost.
    const ordered_json document = {{"caf\xE9", {"a\xFF", 1, nullptr}}, {"caf\\xE9", "plain"}};
    const ordered_json readable = ReusoInspect::ReadableDocument(document, TextFor::Json);
    // By default dump() throws on a string that is not valid UTF-8, so reaching the comparison
    // already shows that keys and values were converted.
    const ordered_json parsed = ordered_json::parse(readable.dump());  // valid UTF-8 now
    EXPECT_EQ(parsed,
              (ordered_json{{"caf\\xE9", {"a\\xFF", 1, nullptr}}, {"caf\\\\xE9", "plain"}}));
}

TEST(ReadableStream, AWriteCutAnywhereGivesWhatTheWholeGives) {
    // The text has places where a cut leaves the meaning open: inside the two-byte and four-byte
    // characters, and after a backslash whose doubling depends on the next byte.
    const std::string text = "Caf\xC3\xA9 \\x41 \xE9\\\x1B[0m \xF0\x9F\x94\xA7 end\\";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::ostringstream device;
        {
            // The stream's life must end before device.str() is read: the text ends in a
            // backslash, which can be settled only once nothing more follows. The flush between
            // the two writes must not force a decision either: a cut at 4 parts C3 from A9, and
            // the é must still come out whole.
            const ReusoInspect::ReadableStream stream(device);
            device << text.substr(0, cut) << std::flush << text.substr(cut);
        }
        EXPECT_EQ(device.str(), ReadableText(text, TextFor::People)) << "cut at " << cut;
    }
}

// GoogleTest builds a new fixture for each test, so the tests share no files.
class ReadableOutput : public testing::Test {
protected:
    ReusoTest::TempTree tree;
    std::string In() const { return "cd '" + tree.Root() + "' &&"; }
};

TEST_F(ReadableOutput, AFileNameThatIsNoUtf8IsNamedInEveryOutput) {
    // The id is relative, yet the reports name it under the tree's root, so the command has to run
    // there through In().
    const std::string id = "caf\xE9\x1B[31m.xml";  // names nothing
    // JSON writes the control character its own way (\u001b); a terminal gets \x1B.
    const std::string inJson = tree.Root() + "/caf\\xE9\x1B[31m.xml";
    const std::string shown = tree.Root() + "/caf\\xE9\\x1B[31m.xml";

    const Outcome json = RunInspector("--json symbol '" + id + "'", In());
    EXPECT_EQ(json.status, 1) << json.err;
    const ordered_json document = ordered_json::parse(json.out);
    EXPECT_EQ(document.at("symbolId"), inJson);
    EXPECT_EQ(document.at("unknownIds"), ordered_json::array({inJson}));
    // In the raw output the backslash of \xE9 appears twice, because JSON escapes the backslash of
    // the readable form once more.
    EXPECT_THAT(json.out, HasSubstr("caf\\\\xE9\\u001b[31m.xml"));
    // Standard error is meant for people even with --json, so it uses the terminal's form.
    EXPECT_THAT(json.err, HasSubstr(shown + " names nothing"));

    const Outcome text = RunInspector("symbol '" + id + "'", In());
    EXPECT_EQ(text.status, 1);
    EXPECT_THAT(text.out, HasSubstr("Symbol id        " + shown));
    for (const std::string& written : {text.out, text.err, json.err}) {
        EXPECT_THAT(written, Not(HasSubstr("\xE9"))) << "no byte that is no UTF-8";
        EXPECT_THAT(written, Not(HasSubstr("\x1B"))) << "no control character";
    }
}

TEST_F(ReadableOutput, AValueOfAClassDefinitionFileThatIsNoUtf8IsShownEscaped) {
    tree.Write("fluids/fluids.xml",
               "<ClassDefinition><InstanceCatalog><Instance DISPLAY_NAME=\"Caf\xE9 au lait\"/>"
               "</InstanceCatalog></ClassDefinition>");
    // The path names the folder, not the file: the value is to come from the class definition file
    // inside it.
    tree.Write("configuration.xml",
               "<DiagrammingConfiguration><Disciplines><Discipline><Name>Piping</Name><Connection>"
               "<AttributeDefinition name=\"Fluid code\" type=\"String\"><Path>" +
                   tree.Path("fluids") +
                   "</Path></AttributeDefinition></Connection></Discipline></Disciplines>"
                   "</DiagrammingConfiguration>");
    const std::string profile =
        tree.Write("profile.json", R"({"preferences": {"Schematic_Library_ConfigurationFile_WIN": )"
                                   R"("${PROFILE_DIR}/configuration.xml"}})");

    const Outcome json = RunInspector("--json --profile " + profile + " attributes");
    ASSERT_EQ(json.status, 0) << json.err;
    const ordered_json definitions = ordered_json::parse(json.out).at("attributeDefinitions");
    // Must stop the test on a mismatch, since indexing a const array out of range is undefined.
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions[0].at("values"), ordered_json::array({"Caf\\xE9 au lait"}));

    const Outcome text = RunInspector("--profile " + profile + " attributes");
    EXPECT_THAT(text.out, HasSubstr("- Caf\\xE9 au lait"));
}

TEST_F(ReadableOutput, AProfileWithAKeyGivenTwiceIsOneLineNamingTheKey) {
    const std::string profile =
        tree.Write("profile.json", R"({"preferences": {"A": 1, "A": 4294967296}})");
    const Outcome outcome = RunInspector("--profile " + profile + " identity");
    EXPECT_EQ(outcome.status, 2);
    // Comparing the whole text, not a part of it, makes a second line or a missing key path fail.
    EXPECT_EQ(outcome.err, "reuso-inspect: profile " + profile + ": preferences.A: given twice\n");
}

}  // namespace

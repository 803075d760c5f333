// The comparison of two release views without any process: matching by key, what depends on a
// specification compared under the ones both have, findings by their text; the views' places
// made relative to the library's folder; the digest of a file's bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "module/FileDigest.h"
#include "release/ReleaseComparison.h"
#include "release/ReleaseViewCompletion.h"
#include "support/TempTree.h"

namespace {

using nlohmann::json;
using ReusoInspect::KindDifference;
using ReusoInspect::ReleaseDifference;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The key is a list of texts even when it holds one, because the comparison refuses a key of
// another shape; the value may be any JSON.
json Item(std::vector<std::string> key, json value) {
    return {{"key", std::move(key)}, {"value", std::move(value)}};
}

// Both members are present even when empty: View({}, json::object()) is the smallest view these
// tests use as a good one, while one without "specifications" is refused.
json View(std::vector<std::string> specifications, json kinds) {
    return {{"specifications", std::move(specifications)}, {"kinds", std::move(kinds)}};
}

// The result points into the given difference, so callers keep that difference in a named local
// for as long as they use the kind. A name that is not listed throws, which fails the test; an
// empty kind returned instead would let checks for "nothing changed" pass by mistake.
const KindDifference& KindOf(const ReleaseDifference& difference, const std::string& name) {
    for (const KindDifference& kind : difference.kinds) {
        if (kind.kind->name == name) {
            return kind;
        }
    }
    throw std::runtime_error("no kind " + name);
}

// Takes the last text of each key, which is the whole key for line types and the message for
// findings. A key must hold at least one text, since back() on an empty vector is undefined.
std::vector<std::string> Keys(const std::vector<ReusoInspect::ReleaseItem>& items) {
    std::vector<std::string> keys;
    for (const auto& item : items) {
        keys.push_back(item.key.back());
    }
    return keys;
}

// Name and symbolType stay equal between two symbols of the same name, so visibility is the one
// field a comparison of them can report.
json Symbol(const std::string& name, json visibility) {
    return {{"name", name}, {"symbolType", 1}, {"visibility", std::move(visibility)}};
}

// "a" and "b" swap places between the views, and only "a" also gets another value. A comparison by
// position would report "b" as well; matching by key leaves one change, A to A2, beside one added
// and one removed item.
TEST(ReleaseComparison, ItemsAreMatchedByKeyInTheNewViewsOrder) {
    const json before =
        View({"None"}, {{"lineTypes", {Item({"b"}, "B"), Item({"gone"}, "G"), Item({"a"}, "A")}}});
    const json after =
        View({"None"}, {{"lineTypes", {Item({"new"}, "N"), Item({"a"}, "A2"), Item({"b"}, "B")}}});
    const ReleaseDifference difference = ReleaseDifference::Between(before, after);
    const KindDifference& lines = KindOf(difference, "lineTypes");
    EXPECT_THAT(Keys(lines.added), ElementsAre("new"));
    EXPECT_THAT(Keys(lines.removed), ElementsAre("gone"));
    // An ASSERT, not an EXPECT, because the next lines index the first change and must not run on
    // an empty list.
    ASSERT_EQ(lines.changed.size(), 1u);
    EXPECT_EQ(lines.changed[0].before, "A");
    EXPECT_EQ(lines.changed[0].after, "A2");
    EXPECT_THAT(lines.changed[0].fields, IsEmpty()) << "a value that is no object has no fields";
}

TEST(ReleaseComparison, KeysOfSeveralTextsNeverMeet) {
    // Joined as they are, or with a separator that a text may hold, each pair would be one key.
    const std::pair<std::vector<std::string>, std::vector<std::string>> pairs[] = {
        {{"ab", "c"}, {"a", "bc"}},
        {{"a:b", "c"}, {"a", "b:c"}},
    };
    // Plain joining gives "abc" for both keys of the first pair, and joining with ":" gives
    // "a:b:c" for both of the second. The values are equal on purpose: if the keys met, the item
    // would count as unchanged and neither list would have an entry.
    for (const auto& [oldKey, newKey] : pairs) {
        const json before = View({}, {{"connectionLineTypes", {Item(oldKey, "x")}}});
        const json after = View({}, {{"connectionLineTypes", {Item(newKey, "x")}}});
        const ReleaseDifference difference = ReleaseDifference::Between(before, after);
        const KindDifference& kind = KindOf(difference, "connectionLineTypes");
        EXPECT_EQ(kind.added.size(), 1u) << oldKey[0];
        EXPECT_EQ(kind.removed.size(), 1u) << oldKey[0];
    }
}

TEST(ReleaseComparison, WhatDependsOnASpecificationIsComparedUnderTheOnesBothHave) {
    // None and CS150 are in both views, OLD only here and NEW only in the later one. Of the shared
    // ones only CS150 differs, its "shown" going from true to false, so that is the single
    // difference that may be reported.
    const json before =
        View({"None", "CS150", "OLD"},
             {{"symbols",
               {Item({"S"}, Symbol("Valve", {{"None", {{"shown", true}}},
                                             {"CS150", {{"shown", true}}},
                                             {"OLD", {{"shown", true}}}}))}},
              {"pipeStocks",
               {Item({"CS150", "Piping", "P1"}, "Pipe"), Item({"OLD", "Piping", "P1"}, "Pipe")}}});
    const json after =
        View({"None", "CS150", "NEW"},
             {{"symbols",
               {Item({"S"}, Symbol("Valve", {{"None", {{"shown", true}}},
                                             {"CS150", {{"shown", false}}},
                                             {"NEW", {{"shown", false}}}}))}},
              {"pipeStocks",
               {Item({"CS150", "Piping", "P1"}, "Pipe"), Item({"NEW", "Piping", "P2"}, "Pipe")}}});
    const ReleaseDifference difference = ReleaseDifference::Between(before, after);
    EXPECT_THAT(difference.specifications, ElementsAre("None", "CS150"));
    const KindDifference& symbols = KindOf(difference, "symbols");
    ASSERT_EQ(symbols.changed.size(), 1u);
    EXPECT_THAT(symbols.changed[0].fields, ElementsAre("visibility"));
    // The reported value is itself cut down to the shared specifications: NEW is gone from it, not
    // merely ignored while comparing. The parentheses around the expected JSON keep the macro from
    // splitting it at the commas inside the braces.
    EXPECT_EQ(symbols.changed[0].after["visibility"],
              (json{{"None", {{"shown", true}}}, {"CS150", {{"shown", false}}}}));
    // The specification is the first text of these keys. Without the restriction, P1 under OLD
    // would count as removed and P2 under NEW as added.
    EXPECT_TRUE(KindOf(difference, "pipeStocks").Empty())
        << "the stocks of OLD and NEW belong to specifications one side lacks";
}

TEST(ReleaseComparison, FindingsAreTheSameWhenOnlyTheirLineMoved) {
    // Severity, code, file and message form the key, with the message last, where Keys picks it
    // up. The line goes into the value, so a finding that moves keeps its key.
    const auto finding = [](const char* severity, const char* message, int line) {
        return Item({severity, "unknown-class", "cfg.xml", message}, {{"line", line}});
    };
    const json before = View({}, {{"findings",
                                   {finding("warning", "moved", 3), finding("warning", "worse", 5),
                                    finding("error", "mended", 7)}}});
    const json after =
        View({}, {{"findings", {finding("warning", "moved", 9), finding("error", "worse", 5)}}});
    const ReleaseDifference difference = ReleaseDifference::Between(before, after);
    const KindDifference& findings = KindOf(difference, "findings");
    EXPECT_THAT(Keys(findings.added), ElementsAre("worse"));
    EXPECT_THAT(Keys(findings.removed), ElementsAre("worse", "mended"));
    EXPECT_THAT(findings.changed, IsEmpty());
}

TEST(ReleaseComparison, FindingsAreAKindOnlyWhenAViewHoldsThem) {
    const json plain = View({}, json::object());
    bool listed = false;
    // KindOf would throw for a kind that is not listed, so the absence is checked by a loop. The
    // loop may run over the result of a call because kinds is a data member, and binding it keeps
    // the whole temporary alive.
    for (const KindDifference& kind : ReleaseDifference::Between(plain, plain).kinds) {
        listed = listed || std::string(kind.kind->name) == "findings";
    }
    EXPECT_FALSE(listed);
    EXPECT_FALSE(ReleaseDifference::Between(plain, plain).Differs());
}

TEST(ReleaseComparison, ViewsOfAnotherShapeNameTheMember) {
    const json good = View({}, json::object());
    // The braces decide the shape: {{"value", 1}} is an object, and one more pair around it makes
    // a list holding that object. The last two cases therefore pass the check for a list and fail
    // at the key, first because it is missing, then because it holds a number.
    const std::pair<json, const char*> cases[] = {
        {json::object(), "no specifications"},
        {View({}, {{"symbols", json::object()}}), "kinds.symbols is no list"},
        {View({}, {{"symbols", {{{"value", 1}}}}}), "no kinds.symbols[].key"},
        {View({}, {{"symbols", {{{"key", {1}}}}}}), "kinds.symbols[].key is no list of texts"},
    };
    for (const auto& [view, message] : cases) {
        // Only std::runtime_error is accepted. The JSON library's own exceptions derive from
        // std::exception instead, so an unchecked access to a malformed view would escape this
        // handler and fail the test.
        try {
            ReleaseDifference::Between(good, view);
            ADD_FAILURE() << message << ": no error";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
}

TEST(ReleaseViewCompletion, PlacesInTheFolderAreWrittenRelativeToIt) {
    const std::string folder = "/lib/plant";
    // The folder is recognised at the start of a text or after a blank or a quote, and only as a
    // whole name. Both occurrences in the tee directory sentence are shortened, what follows the
    // path (such as |OBJ) stays, and the folder alone becomes "." because an empty text would name
    // no place.
    const std::pair<std::string, std::string> cases[] = {
        {"/lib/plant/app/x.xml", "app/x.xml"},
        {"/lib/plant", "."},
        {"/lib/plant/a.xml|OBJ", "a.xml|OBJ"},
        {"inside the tee directory /lib/plant/tees and /lib/plant/b",
         "inside the tee directory "
         "tees and b"},
        {"/lib/plants/x.xml", "/lib/plants/x.xml"},        // another folder
        {"/mnt/lib/plant/x.xml", "/mnt/lib/plant/x.xml"},  // a folder of that name elsewhere
        {"PID_VALVES::ICO-0001", "PID_VALVES::ICO-0001"},
        {"'/lib/plant/q.xml'", "'q.xml'"},
    };
    for (const auto& [text, relative] : cases) {
        EXPECT_EQ(ReusoInspect::RelativeToFolder(text, folder), relative) << text;
    }
    // The value is an object whose member name is a path, so the check covers names inside values
    // as well as the texts of the key. The view is rewritten in place.
    nlohmann::ordered_json view = {
        {"kinds",
         {{"symbols", {{{"key", {"/lib/plant/s.xml"}}, {"value", {{"/lib/plant/k", 1}}}}}}}}};
    ReusoInspect::CompleteReleaseView(view, std::nullopt, folder);
    EXPECT_EQ(view["kinds"]["symbols"][0]["key"][0], "s.xml");
    EXPECT_TRUE(view["kinds"]["symbols"][0]["value"].contains("k")) << view.dump();
}

TEST(FileDigest, Sha256OfKnownBytesAndOfAFile) {
    // Five rounds of the 256 byte values make 1280 bytes, or 20 full blocks of 64. They include
    // zero, carriage return and line feed, so a file reading that stops at a zero or translates
    // line ends would give another size or digest.
    std::string bytes;
    for (int repeat = 0; repeat < 5; ++repeat) {
        for (int byte = 0; byte < 256; ++byte) {
            bytes += static_cast<char>(byte);
        }
    }
    // Lengths around the padding's limits: one block, two blocks, several.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {bytes, "d414b085826eb06778483ba35564dc849e643359f69ed9747878ba6e54985bed"},
    };
    // SHA-256 appends one marker byte and an eight-byte length, then fills up to a multiple of 64.
    // So 55 bytes just fit one block (55 + 9 = 64), 56 need a second, 64 need a second for padding
    // alone, and 119 exactly fill two (119 + 9 = 128).
    for (const auto& [input, digest] : cases) {
        EXPECT_EQ(ReusoInspect::Sha256Hex(input), digest) << input.size() << " bytes";
    }
    const ReusoTest::TempTree tree;
    const auto file = ReusoInspect::FileDigest::Of(tree.Write("f.bin", bytes));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->bytes, 1280u);
    // Index 6 is the entry for these same bytes, the last in the table; adding or moving cases
    // before it means changing the index.
    EXPECT_EQ(file->sha256, cases[6].second);
    // A folder and a missing file both give no digest at all, which keeps them distinct from an
    // empty file, whose digest is a valid one.
    EXPECT_FALSE(ReusoInspect::FileDigest::Of(tree.Folder("folder")).has_value());
    EXPECT_FALSE(ReusoInspect::FileDigest::Of(tree.Path("missing")).has_value());
}

}  // namespace

// The host's UTF-8 string: equality with and without letter case, the three
// orderings, hashing, searching, conversion and printf-like formatting.

#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <locale>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/core/UString.h"
#include "host/core/UStringContainers.h"

namespace {

using Vantor::UString;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Texts that separate a correct ASCII-only fold from the usual shortcuts:
// '[' / '{' and '@' / '`' differ only in bit 0x20 like letters do, "É" / "é"
// are letters outside ASCII, '_' sits between the upper- and lower-case letters,
// and bytes from 0x80 up must order above every ASCII byte.
const std::vector<std::string> kTexts = {
    "",           "a",
    "A",          "ab",
    "aB",         "AB",
    "b",          "B",
    "Z",          "z",
    "[",          "{",
    "@",          "`",
    "_",          "a_",
    "aa",         "a[",
    "a{",         "\xC3\x89",
    "\xC3\xA9",   "\xC3\xA9t\xC3\xA9",
    "zz",         "valve",
    "Valve",      "VALVE",
    "valves",     "Gate valve",
    "gate VALVE",
};

TEST(UString, ExactEqualityComparesEveryByte) {
    EXPECT_EQ(UString("Valve"), UString(std::string("Valve")));
    EXPECT_NE(UString("Valve"), UString("valve"));
    EXPECT_NE(UString("a"), UString("a", 2)) << "a trailing NUL byte is part of the text";
    EXPECT_NE(UString("a\0b", 3), UString("a\0c", 3));
    EXPECT_EQ(UString(static_cast<const char*>(nullptr)), UString(""));
}

struct EqualICase {
    const char* left;
    const char* right;
    bool equal;
};

TEST(UString, EqualIFoldsAsciiLettersOnly) {
    const EqualICase cases[] = {
        {"Gate Valve", "gATE vALVE", true},
        {"", "", true},
        {"abc", "abcd", false},
        {"[", "{", false},                // 0x5B / 0x7B are not letters
        {"@", "`", false},                // 0x40 / 0x60 are not letters
        {"^", "~", false},                // 0x5E / 0x7E
        {"\xC3\x89", "\xC3\xA9", false},  // É / é: not ASCII, compared exactly
        {"CAF\xC3\x89", "caf\xC3\x89", true},
        {"a1_b", "A1_B", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UString(c.left).equal_i(c.right), c.equal) << c.left << " / " << c.right;
        EXPECT_EQ(UString(c.right).equal_i(c.left), c.equal) << c.right << " / " << c.left;
    }
    EXPECT_FALSE(UString("a\0b", 3).equal_i(UString("a\0c", 3)));
    EXPECT_FALSE(UString("a").equal_i(UString("a", 2)));
}

TEST(UString, BytewiseComparatorOrdersLikeUnsignedBytes) {
    const UString::BytewiseComparator less;
    for (const auto& left : kTexts) {
        for (const auto& right : kTexts) {
            // strcmp compares as unsigned char; a signed comparison puts "é" before "a".
            const bool expected = Sign(std::strcmp(left.c_str(), right.c_str())) < 0;
            EXPECT_EQ(less(left, right), expected) << '"' << left << "\" < \"" << right << '"';
        }
    }
    EXPECT_TRUE(less(UString("a", 1), UString("a\0", 2))) << "a prefix orders first";
    EXPECT_TRUE(less(UString("a\0a", 3), UString("a\0b", 3))) << "bytes after a NUL count";
}

TEST(UString, BytewiseComparatorNoCaseIsTheEqualIOrdering) {
    const UString::BytewiseComparatorNoCase less;
    for (const auto& left : kTexts) {
        for (const auto& right : kTexts) {
            const UString a(left);
            const UString b(right);
            const std::string pair = '"' + left + "\" / \"" + right + '"';
            // Equivalent in the ordering exactly when equal ignoring case...
            EXPECT_EQ(!less(a, b) && !less(b, a), a.equal_i(b)) << pair;
            // ...and otherwise ordered like strcasecmp in the "C" locale (lower-case fold,
            // unsigned bytes).
            const int expected = Sign(strcasecmp(left.c_str(), right.c_str()));
            EXPECT_EQ(less(a, b), expected < 0) << pair;
        }
    }
}

// The plain definition of the no-case order: byte by byte, ASCII capitals folded, unsigned,
// then the shorter first.
int PlainNoCaseCompare(const std::string& left, const std::string& right) {
    const auto fold = [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 'A' && value <= 'Z' ? value + ('a' - 'A') : value;
    };
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        if (fold(left[i]) != fold(right[i])) {
            return fold(left[i]) < fold(right[i]) ? -1 : 1;
        }
    }
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

// Random texts of 0 to 40 bytes from the bytes that sit on the edges of the fold (around
// 'A'..'Z' and 'a'..'z', bit 0x20 partners, NUL, bytes from 0x80 up), most sharing a prefix
// with the one before so that the first difference falls in every byte of a word.
std::vector<std::string> EdgeTexts(std::size_t count) {
    static const char kBytes[] = {'A',    'Z',    'a',    'z',    '@',    '[',   '`',
                                  '{',    '_',    '0',    'M',    'm',    '\0',  '\x7F',
                                  '\x80', '\xC0', '\xC1', '\xDA', '\xFA', '\xFF'};
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    const auto next = [&state](std::uint64_t bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state % bound;
    };
    std::vector<std::string> texts{""};
    while (texts.size() < count) {
        const std::string& previous = texts.back();
        std::string text = previous.substr(0, next(previous.size() + 1));
        const std::size_t length = next(41);
        while (text.size() < length) {
            text += kBytes[next(sizeof kBytes)];
        }
        text.resize(length);
        if (next(4) == 0) {  // the same text in other letter case
            for (char& byte : text) {
                byte = std::isalpha(static_cast<unsigned char>(byte)) && (byte & 0x80) == 0
                           ? static_cast<char>(byte ^ 0x20)
                           : byte;
            }
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(UString, NoCaseOrderIsThePlainByteFoldForEdgeAndRandomTexts) {
    std::vector<std::string> texts = EdgeTexts(600);
    texts.insert(texts.end(), kTexts.begin(), kTexts.end());
    const UString::BytewiseComparatorNoCase less;
    for (const std::string& left : texts) {
        for (const std::string& right : texts) {
            const int expected = PlainNoCaseCompare(left, right);
            ASSERT_EQ(Sign(Vantor::NoCaseOrder::Compare(left, right)), expected)
                << testing::PrintToString(left) << " / " << testing::PrintToString(right);
            ASSERT_EQ(less(left, right), expected < 0);
            ASSERT_EQ(UString(left).equal_i(right), expected == 0);
        }
    }
}

TEST(UString, NoCaseMapMergesKeysThatDifferInCaseOnly) {
    Vantor::UStringNoCaseMap listing;
    listing.emplace("PID_ROOT::Valve", "first");
    listing.emplace("pid_root::VALVE", "second");
    listing.emplace("PID_ROOT::Pump", "pump");
    listing.emplace("pid_root::apple", "apple");
    ASSERT_EQ(listing.size(), 3u);
    EXPECT_EQ(listing.at("Pid_Root::valve"), "first") << "the first insertion keeps its value";
    std::vector<UString> order;
    for (const auto& [key, value] : listing) {
        order.push_back(key);
    }
    EXPECT_EQ(order,
              (std::vector<UString>{"pid_root::apple", "PID_ROOT::Pump", "PID_ROOT::Valve"}));
}

TEST(UString, CollatingComparatorIsBytewiseInTheCLocale) {
    std::locale::global(std::locale::classic());
    const UString::CollatingComparator collating;
    const UString::BytewiseComparator bytewise;
    for (const auto& left : kTexts) {
        for (const auto& right : kTexts) {
            EXPECT_EQ(collating(left, right), bytewise(left, right))
                << '"' << left << "\" < \"" << right << '"';
        }
    }
}

// A collation that orders texts backwards, to show which locale the comparator asks.
class ReverseCollate : public std::collate<char> {
protected:
    int do_compare(const char* low1, const char* high1, const char* low2,
                   const char* high2) const override {
        return std::collate<char>::do_compare(low2, high2, low1, high1);
    }
};

TEST(UString, CollatingComparatorFollowsTheGlobalLocale) {
    const UString::CollatingComparator less;
    std::locale::global(std::locale::classic());
    ASSERT_TRUE(less("apple", "banana"));

    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new ReverseCollate));
    EXPECT_FALSE(less("apple", "banana"));
    EXPECT_TRUE(less("banana", "apple"));
    EXPECT_FALSE(less("same", "same"));
    std::set<UString, UString::CollatingComparator> ordered = {"b", "c", "a"};
    EXPECT_EQ(std::vector<UString>(ordered.begin(), ordered.end()),
              (std::vector<UString>{"c", "b", "a"}));
    std::locale::global(previous);

    EXPECT_TRUE(less("apple", "banana")) << "the comparator keeps no locale of its own";
}

TEST(UString, EqualTextsHashAlikeHoweverTheyWereBuilt) {
    const std::string bytes = "Gate valve \xC3\xA9";
    const UString built[] = {
        UString(bytes.c_str()),
        UString(bytes),
        UString(std::string_view(bytes)),
        UString((bytes + "tail").c_str(), bytes.size()),
        UString("Gate ") + UString("valve \xC3\xA9"),
        UString::from_locale(bytes.c_str()),
    };
    for (const UString& text : built) {
        ASSERT_EQ(text, built[0]);
        EXPECT_EQ(UString::hash_value(text), UString::hash_value(built[0]));
        EXPECT_EQ(UString::Hash{}(text), UString::hash_value(text));
        EXPECT_EQ(std::hash<UString>{}(text), UString::hash_value(text));
    }
}

TEST(UString, HashSeparatesDistinctTexts) {
    // Texts that a hash over only some of the bytes, or one that stops at a NUL
    // byte, or ignores the length, would put together.
    std::vector<UString> texts = {UString("a\0b", 3), UString("a\0c", 3), UString("a", 1),
                                  UString("a\0", 2),  UString("ab"),      UString("ba"),
                                  UString("A"),       UString("")};
    for (int i = 0; i < 300; ++i) {
        texts.emplace_back("PID_VALVES::ICO-" + std::to_string(i));
    }
    std::unordered_set<std::size_t> hashes;
    for (const UString& text : texts) {
        hashes.insert(UString::hash_value(text));
    }
    EXPECT_EQ(hashes.size(), texts.size());

    std::unordered_set<UString, UString::Hash> set(texts.begin(), texts.end());
    EXPECT_EQ(set.size(), texts.size());
    EXPECT_EQ(set.count(UString("a\0c", 3)), 1u);
    EXPECT_EQ(set.count(UString("a\0d", 3)), 0u);
    EXPECT_EQ(set.count(UString("a")), 1u);
}

struct FindCase {
    const char* text;
    const char* what;
    UString::size_type position;
    UString::size_type expected;
};

TEST(UString, FindGivesTheBytePositionOrAllBitsSet) {
    EXPECT_EQ(UString::npos, ~UString::size_type{0});
    const auto npos = UString::npos;
    const FindCase cases[] = {
        {"abcabc", "c", 0, 2},
        {"abcabc", "c", 2, 2},
        {"abcabc", "c", 3, 5},
        {"abcabc", "bc", 5, npos},
        {"abc", "x", 0, npos},
        {"abc", "abcd", 0, npos},
        {"abc", "", 0, 0},
        {"abc", "", 3, 3},
        {"abc", "a", 4, npos},
        {"abc", "a", npos, npos},
        {"abc", "A", 0, npos},  // exact: no case folding
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "e", 0, 6},  // a byte position, not a character count
        {"PID_ROOT::ICO-1", "::", 0, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UString(c.text).find(c.what, c.position), c.expected)
            << '"' << c.what << "\" in \"" << c.text << "\" from " << c.position;
    }
    EXPECT_EQ(UString("a\0b", 3).find(UString("b")), 2u);
}

TEST(UString, StartsWithIsExactAndBounded) {
    const UString text("@DB/ITEM/A");
    EXPECT_TRUE(text.starts_with("@DB/"));
    EXPECT_TRUE(text.starts_with(""));
    EXPECT_TRUE(text.starts_with(text));
    EXPECT_FALSE(text.starts_with("@db/"));
    EXPECT_FALSE(text.starts_with("@DB/ITEM/AB"));
    EXPECT_FALSE(text.starts_with("DB"));
    EXPECT_FALSE(UString("").starts_with("a"));
    EXPECT_FALSE(UString("ab").starts_with(UString("a\0", 2)));
}

TEST(UString, Utf8StrAndFromLocaleKeepTheBytes) {
    const char* bytes =
        "Stra\xC3\x9F"
        "e \xE2\x82\xAC 1";
    const UString text = UString::from_locale(bytes);
    EXPECT_STREQ(text.utf8_str(), bytes);
    EXPECT_EQ(text.length(), std::strlen(bytes));
    EXPECT_EQ(text.utf8_str()[text.length()], '\0');
    EXPECT_TRUE(UString::from_locale(nullptr).empty());
    EXPECT_STREQ(UString::from_locale(nullptr).utf8_str(), "");
    // Invalid UTF-8 is not repaired or dropped either.
    EXPECT_EQ(UString::from_locale("\xFF\xFE").utf8(), "\xFF\xFE");
}

TEST(UString, FormatSubstitutesEachDirective) {
    const UString name("Gate valve \xC3\xA9");
    const std::string path = "/lib/x.xml";
    EXPECT_EQ(UString::format("%U", name), name);
    EXPECT_EQ(UString::format("Configuration file %s does not exist.", "/cfg/a.xml"),
              "Configuration file /cfg/a.xml does not exist.");
    EXPECT_EQ(UString::format("%s|%s|%s", path, std::string_view("v"), name),
              "/lib/x.xml|v|" + name.utf8());
    EXPECT_EQ(UString::format("%d %i %u", -5, 7, 42u), "-5 7 42");
    EXPECT_EQ(UString::format("%d", INT_MIN), std::to_string(INT_MIN));
    EXPECT_EQ(UString::format("%d", LLONG_MIN), std::to_string(LLONG_MIN));
    EXPECT_EQ(UString::format("%u", ULLONG_MAX), std::to_string(ULLONG_MAX));
    EXPECT_EQ(UString::format("%u", std::size_t{70055701}), "70055701");
    EXPECT_EQ(UString::format("%d", short{-2}), "-2");
    EXPECT_EQ(UString::format("100%% of %d%%", 3), "100% of 3%");
    EXPECT_EQ(UString::format("%U=%d", UString("NPS"), 2), "NPS=2");
}

TEST(UString, FormatLeavesUnmatchedDirectivesAsTheyStand) {
    EXPECT_EQ(UString::format("%s"), "%s");
    EXPECT_EQ(UString::format("a %d b %s c %U", 3), "a 3 b %s c %U");
    EXPECT_EQ(UString::format("ends with %"), "ends with %");
    EXPECT_EQ(UString::format("%"), "%");
    EXPECT_EQ(UString::format(""), "");
    EXPECT_EQ(UString::format("no directive", 1), "no directive");
}

TEST(UString, FormatDoesNotReadSubstitutedTextAsPattern) {
    EXPECT_EQ(UString::format("%s%d", "50%", 1), "50%1");
    EXPECT_EQ(UString::format("%U and %s", UString("%s"), "x"), "%s and x");
    EXPECT_EQ(UString::format("%s", "%%"), "%%");
}

// Copies hold one text's bytes once; changing one copy leaves every other as it was, whether
// the changed one shares its bytes or holds them alone, and whatever it is joined with.
TEST(UString, CopiesShareTheirBytesAndChangeApart) {
    const UString path("/lib/valves/gate-valve.xml");
    UString copy = path;
    UString assigned;
    assigned = copy;
    EXPECT_EQ(copy.utf8().data(), path.utf8().data());
    EXPECT_EQ(assigned.utf8().data(), path.utf8().data());

    copy += "|Gate";
    EXPECT_EQ(copy, "/lib/valves/gate-valve.xml|Gate");
    EXPECT_EQ(path, "/lib/valves/gate-valve.xml");
    EXPECT_EQ(assigned, path);

    const UString joined = path + path;
    EXPECT_EQ(joined, "/lib/valves/gate-valve.xml/lib/valves/gate-valve.xml");
    EXPECT_EQ(path, "/lib/valves/gate-valve.xml");

    UString alone("ab");
    alone += alone;
    alone += UString();
    EXPECT_EQ(alone, "abab");
    UString shared = alone;
    shared += shared;
    EXPECT_EQ(shared, "abababab");
    EXPECT_EQ(alone, "abab");

    UString moved = std::move(shared);
    EXPECT_EQ(moved, "abababab");
    EXPECT_TRUE(shared.empty());  // NOLINT: a moved-from text is empty
    EXPECT_EQ(shared.utf8(), "");
    UString grown;
    grown += path;
    EXPECT_EQ(grown.utf8().data(), path.utf8().data());
    EXPECT_TRUE(UString(std::string()).empty());
    EXPECT_EQ(UString(std::string()), UString(""));
}

}  // namespace

// Expansion of environment references and splitting of path lists: only $NAME and ${NAME}
// are interpreted, in the text and in the values they give; nothing runs, loops or grows
// without bound; the outputs are always set and always released by one SM_free.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/memory/SM.h"
#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"

namespace {

using Vantor::Cavel::Core::ReusoUtils;
using Vantor::Reference::HostCalls;

// Exercises two services that hand memory to their caller: AskFullPathOfEnv through Expand, and
// UnpackPathToDirs through Split. Both helpers check the return code, copy the result into
// standard types and release the block with SM_free, so that the tests can compare plain values.
// The fixture sets the process environment before each expansion test, and some tests add
// variables of their own; the splitting tests need none, as references in a list stay unexpanded.
// Tests that look at allocations call the services directly and read HostCalls, which they reset
// first.
std::string Expand(const char* text) {
    char* expanded = nullptr;
    EXPECT_EQ(ReusoUtils::AskFullPathOfEnv(text, &expanded), 0);
    if (expanded == nullptr) {
        ADD_FAILURE() << "no text handed out";
        return "<null>";
    }
    std::string result = expanded;
    SM_free(expanded);
    return result;
}

class EnvironmentReferences : public ::testing::Test {
protected:
    // The last argument 1 overwrites values inherited from the calling shell, and the unset call
    // makes sure that the undefined name really is undefined.
    void SetUp() override {
        ::setenv("REUSO_LIB", "/srv/lib", 1);
        ::setenv("REUSO_EMPTY", "", 1);
        ::setenv("REUSO_HOSTILE", "$(rm -rf /)", 1);
        ::setenv("REUSO_REFERS", "$REUSO_LIB", 1);
        ::setenv("REUSO_TICKS", "`id`;${REUSO_LIB}", 1);
        ::unsetenv("REUSO_UNDEFINED");
    }
};

TEST_F(EnvironmentReferences, ExpandsBothFormsAndNothingElse) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A well-formed name without a value gives nothing, while a malformed reference stays as
    // written. In "$$REUSO_LIB" the first dollar has no name after it and stays, and the second
    // starts a reference, which gives "$/srv/lib". A backslash does not escape the dollar.
    const Case cases[] = {
        {"$REUSO_LIB/symbols", "/srv/lib/symbols"},
        {"${REUSO_LIB}/symbols", "/srv/lib/symbols"},
        {"${REUSO_LIB}symbols", "/srv/libsymbols"},
        {"$REUSO_LIBsymbols", ""},  // the name runs on to the last name character
        {"$REUSO_LIB.xml", "/srv/lib.xml"},
        {"$REUSO_LIB$REUSO_LIB", "/srv/lib/srv/lib"},
        {"a/$REUSO_UNDEFINED/b", "a//b"},
        {"${REUSO_UNDEFINED}", ""},
        {"$REUSO_EMPTY/x", "/x"},
        {"$", "$"},
        {"a$", "a$"},
        {"$/x", "$/x"},
        {"$$", "$$"},
        {"$$REUSO_LIB", "$/srv/lib"},
        {"${", "${"},
        {"${}", "${}"},
        {"${REUSO_LIB", "${REUSO_LIB"},
        {"${REUSO-LIB}", "${REUSO-LIB}"},
        {"$-x", "$-x"},
        {"$(echo hi)", "$(echo hi)"},
        {"`echo hi`", "`echo hi`"},
        {"~/lib", "~/lib"},
        {"*.xml", "*.xml"},
        {"\\$REUSO_LIB", "\\/srv/lib"},
        {"/plain/path:with spaces", "/plain/path:with spaces"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Expand(c.text), c.expected) << "text: " << c.text;
    }
}

TEST_F(EnvironmentReferences, ValuesAreExpandedInTurnAndNothingInThemRuns) {
    ::setenv("REUSO_TWICE", "$REUSO_LIB:${REUSO_LIB}", 1);
    EXPECT_EQ(Expand("$REUSO_HOSTILE"), "$(rm -rf /)");
    EXPECT_EQ(Expand("${REUSO_HOSTILE}/x"), "$(rm -rf /)/x");
    EXPECT_EQ(Expand("$REUSO_REFERS/symbols"), "/srv/lib/symbols");
    // The backquoted part is copied as text, and only the reference behind the semicolon is
    // replaced.
    EXPECT_EQ(Expand("$REUSO_TICKS"), "`id`;/srv/lib");
    // Loop detection may therefore look only at names still being expanded, not at those already
    // finished.
    EXPECT_EQ(Expand("$REUSO_TWICE"), "/srv/lib:/srv/lib") << "a repeated name is no loop";
}

TEST_F(EnvironmentReferences, AReferenceBackIntoItsOwnExpansionStaysAsWritten) {
    ::setenv("REUSO_SELF", "$REUSO_SELF:/more", 1);
    ::setenv("REUSO_LOOP_A", "$REUSO_LOOP_B/a", 1);
    ::setenv("REUSO_LOOP_B", "${REUSO_LOOP_A}/b", 1);
    EXPECT_EQ(Expand("$REUSO_SELF"), "$REUSO_SELF:/more");
    // A gives "$REUSO_LOOP_B/a", and B inside it gives "${REUSO_LOOP_A}/b". A is still open at
    // that point, so its reference stays, braces included, and the whole reads
    // "${REUSO_LOOP_A}/b/a".
    EXPECT_EQ(Expand("$REUSO_LOOP_A"), "${REUSO_LOOP_A}/b/a");
    // After the bar neither name is open any more, so the second reference expands from the start,
    // just as it does alone.
    EXPECT_EQ(Expand("$REUSO_LOOP_B|$REUSO_LOOP_A"), "$REUSO_LOOP_B/a/b|${REUSO_LOOP_A}/b/a");
}

TEST_F(EnvironmentReferences, ValuesThatNameEachOtherManyTimesStayBounded) {
    ::setenv("REUSO_GROW_0", "xxxxxxxx", 1);
    // Each level names the one below twice, so level n stands for 8 * 2^n characters, and level 24
    // for 134217728. No name occurs inside its own expansion, which means that loop detection does
    // not stop this growth.
    for (int level = 1; level <= 24; ++level) {
        const std::string below = "$REUSO_GROW_" + std::to_string(level - 1);
        ::setenv(("REUSO_GROW_" + std::to_string(level)).c_str(), (below + below).c_str(), 1);
    }
    const std::string expanded = Expand("$REUSO_GROW_24");  // 128 MiB if unbounded
    EXPECT_GT(expanded.size(), 0u);
    EXPECT_LE(expanded.size(), std::size_t{1} << 20);
    // Even when the bound cuts the result, no piece of an unexpanded reference such as "$REUSO"
    // may remain in it.
    EXPECT_EQ(expanded.find_first_not_of('x'), std::string::npos);
}

TEST_F(EnvironmentReferences, NullTextGivesTheEmptyTextAndNullOutputIsRefused) {
    EXPECT_EQ(Expand(nullptr), "");
    EXPECT_NE(ReusoUtils::AskFullPathOfEnv("$REUSO_LIB", nullptr), 0);
}

TEST_F(EnvironmentReferences, EveryCallHandsOutANewText) {
    HostCalls::Reset();
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_EQ(ReusoUtils::AskFullPathOfEnv("$REUSO_LIB", &first), 0);
    ASSERT_EQ(ReusoUtils::AskFullPathOfEnv("$REUSO_LIB", &second), 0);
    // Both texts are still held here, so equal pointers could not come from a block that was freed
    // and handed out again.
    EXPECT_NE(first, second);
    EXPECT_EQ(HostCalls::Of("SM_string_copy"), 2u);
    EXPECT_EQ(HostCalls::Of("ReusoUtils::AskFullPathOfEnv"), 2u);
    SM_free(first);
    SM_free(second);
}

// Splits with UnpackPathToDirs, checks the block's shape and releases it with one SM_free.
std::vector<std::string> Split(const char* list) {
    int count = -1;
    char** dirs = nullptr;
    EXPECT_EQ(ReusoUtils::UnpackPathToDirs(list, &count, &dirs), 0);
    EXPECT_NE(dirs, nullptr) << "the array is set for every list";
    std::vector<std::string> entries;
    // The null test is repeated because a failed EXPECT does not end the function.
    for (int i = 0; dirs != nullptr && i < count; ++i) {
        entries.emplace_back(dirs[i]);
    }
    if (dirs != nullptr) {
        // The array has count + 1 entries; for an empty list the very first one is the null entry.
        EXPECT_EQ(dirs[count], nullptr) << "the array ends with a null entry";
    }
    // The entries were copied into strings above, since their texts go away with the array.
    SM_free(dirs);
    return entries;
}

TEST(PathLists, SplitAtColonsAndDropEmptyEntries) {
    using Dirs = std::vector<std::string>;
    struct Case {
        const char* list;
        Dirs expected;
    };
    // The colon alone separates: blanks, semicolons and "$HOME" remain part of an entry. Order and
    // repeats are kept. "::/a:::/b:" falls into seven pieces, five of them empty, which leaves
    // two.
    const Case cases[] = {
        {"/a:/b:/c", {"/a", "/b", "/c"}},
        {"/only", {"/only"}},
        {"::/a:::/b:", {"/a", "/b"}},
        {" /a : /b ", {" /a ", " /b "}},
        {"/a;/b", {"/a;/b"}},
        {"$HOME:/b", {"$HOME", "/b"}},
        {"/b:/a:/b", {"/b", "/a", "/b"}},
        {":", {}},
        {":::", {}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.list), c.expected) << "list: " << (c.list ? c.list : "<null>");
    }
}

TEST(PathLists, OneAllocationHoldsArrayAndTexts) {
    HostCalls::Reset();
    int count = 0;
    char** dirs = nullptr;
    ASSERT_EQ(ReusoUtils::UnpackPathToDirs("/first:/second", &count, &dirs), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(HostCalls::Of("SM_calloc"), 1u);
    EXPECT_EQ(HostCalls::Of("SM_string_copy"), 0u);
    auto* begin = reinterpret_cast<char*>(dirs);
    for (int i = 0; i < count; ++i) {
        // The pointer array starts the block, so a text stored in the same block has to lie at a
        // higher address.
        EXPECT_GT(dirs[i], begin) << "text " << i << " lies in the array's block";
    }
    SM_free(dirs);  // the leak checker of the sanitizer build proves this released everything
}

TEST(PathLists, NullOutputsAreRefusedAndTheOtherOneIsStillSet) {
    int count = 7;
    // Any non-null pointer would do here; it is never followed and only makes visible that the
    // call overwrote it with null.
    char** stale = reinterpret_cast<char**>(&count);
    char** dirs = stale;
    EXPECT_NE(ReusoUtils::UnpackPathToDirs("/a", nullptr, &dirs), 0);
    EXPECT_EQ(dirs, nullptr);
    EXPECT_NE(ReusoUtils::UnpackPathToDirs("/a", &count, nullptr), 0);
    // The count goes from 7 to 0, so a caller that overlooks the error code loops over nothing.
    EXPECT_EQ(count, 0);
}

}  // namespace

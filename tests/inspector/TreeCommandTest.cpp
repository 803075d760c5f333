// The navigator's commands on the examples: what the filtered tree shows and why it
// hides what it hides, the member view item's title, expansion and refresh.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

using nlohmann::ordered_json;
using ReusoInspectTest::JsonOf;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::kManaged;
using ReusoInspectTest::kNativeLibrary;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;
using testing::Not;

// The item with this id anywhere in the tree, or null.
const ordered_json* Find(const ordered_json& item, const std::string& id) {
    // The search is depth first with a parent tested before its children, so if an id occurred
    // twice the item nearest the start of the tree would be returned.
    if (item.at("id") == id) {
        return &item;
    }
    // The loop must take children by reference: the returned pointer leads into the caller's tree,
    // so it stays valid only as long as that document does. Since at throws on a missing member, a
    // leaf needs an empty children array too.
    for (const auto& child : item.at("children")) {
        if (const ordered_json* found = Find(child, id)) {
            return found;
        }
    }
    return nullptr;
}

// Visits a parent before its children, hidden items included, so a counting visitor gets the
// number of items the tree holds and not the number it shows. The tree must be an object: a report
// whose tree is null makes at throw.
void ForEachItem(const ordered_json& item, const std::function<void(const ordered_json&)>& visit) {
    visit(item);
    for (const auto& child : item.at("children")) {
        ForEachItem(child, visit);
    }
}

// An item's reason code, or "shown".
std::string Verdict(const ordered_json& tree, const std::string& id) {
    const ordered_json* item = Find(tree, id);
    // An absent item differs from a hidden one: a hidden item is in the tree with a reason, while
    // the objects of a hidden folder are not in the tree at all.
    if (item == nullptr) {
        return "absent";
    }
    // The reason is read only for a hidden item. One that is hidden without a reason or code makes
    // at throw, which fails the test.
    return item->at("shown") ? "shown" : item->at("reason").at("code").get<std::string>();
}

// One library is asked under no authoring type, type 0 and type 1, and the verdict on a class has
// to change with the option alone. PID_TEES, for example, goes from class-rule to shown under type
// 0, while PID_ARCHIVE stays hidden because it is no tee class.
TEST(TreeCommand, TheAuthoringTypePicksTheClassRule) {
    struct Case {
        std::string options;
        std::string classId;
        std::string verdict;
    };
    const Case cases[] = {
        {"", "PID_TEES", "class-rule"},  // a hidden class (and a tee class)
        {"", "PID_ARCHIVE", "class-rule"},
        {"", "PID_VALVES", "shown"},
        {"--authoring-type 0", "PID_TEES", "shown"},  // hidden, but a tee class
        {"--authoring-type 0", "PID_ARCHIVE", "class-rule"},
        {"--authoring-type 1", "PID_ROOT", "shown"},  // a parent of the pipe stock class
        {"--authoring-type 1", "PID_PIPE_STOCK", "shown"},
        {"--authoring-type 1", "PID_VALVES", "class-rule"},
    };
    for (const Case& c : cases) {
        const auto document = JsonOf(kManaged + " tree " + c.options);
        EXPECT_EQ(Verdict(document.at("tree"), c.classId), c.verdict) << c.options << c.classId;
        const ordered_json* item = Find(document.at("tree"), c.classId);
        // An absent class has already failed the verdict above, so the null test only keeps this
        // check from reading through a null pointer. Shown items are skipped, as the deciding
        // filter is checked for hidden ones.
        if (item != nullptr && !item->at("shown")) {
            EXPECT_EQ(item->at("decidedBy"), "IsFolderFilterOut");
        }
    }
    const auto authoring = JsonOf(kManaged + " tree --authoring-type 0");
    EXPECT_EQ(authoring.at("authoringType"), 0);
    EXPECT_THAT(
        Find(authoring.at("tree"), "PID_ARCHIVE")->at("reason").at("text").get<std::string>(),
        HasSubstr("no tee class"));
    // An object's id is its class id, two colons and its own id. Finding it proves that the folder
    // was opened, which a shown verdict on the class alone would not.
    EXPECT_NE(Find(authoring.at("tree"), "PID_TEES::ICO-TEE-GENERIC"), nullptr)
        << "the shown tee class shows its objects";
}

// Type 1 shows the pipe stock classes and their parents. Where the library names no such class,
// nothing can pass the rule, so even the root is hidden and the tree ends there.
TEST(TreeCommand, WithoutPipeStockClassesAuthoringTypeOneHidesEveryFolder) {
    const auto document = JsonOf("--profile " + std::string(REUSO_FIXTURES_DIR) +
                                 "/profiles/no_pipe_stocks/profile.json tree --authoring-type 1");
    // The count is needed besides the checks in the visitor, which would pass without testing
    // anything if the tree held no folder.
    int folders = 0;
    ForEachItem(document.at("tree"), [&](const ordered_json& item) {
        if (item.at("kind") == "folder") {
            ++folders;
            EXPECT_EQ(item.at("shown"), false) << item.at("id");
            EXPECT_EQ(item.at("reason").at("code"), "class-rule") << item.at("id");
        }
    });
    EXPECT_EQ(folders, 1) << "the hidden root's classes are not asked";
    EXPECT_THAT(document.at("tree").at("reason").at("text").get<std::string>(),
                HasSubstr("names none"));
    EXPECT_EQ(document.at("shownCount"), 0);
    // Hiding the whole tree is a regular result here, explained by the root's reason and not
    // reported as a diagnostic.
    EXPECT_EQ(document.at("diagnostics"), ordered_json::array());
}

// The specification is given in lower case and reported as the library spells it. The checks then
// follow the order of the rules: class rule, specification tree, and last the rows of the
// relationship node for each object.
TEST(TreeCommand, ASpecificationShowsItsTreeAndTheObjectsItsRelationshipNodesHaveRowsFor) {
    const auto document = JsonOf(kManaged + " tree --spec cs300");
    EXPECT_EQ(document.at("specification"), "CS300");
    const ordered_json& tree = document.at("tree");
    EXPECT_EQ(Verdict(tree, "PID_NOZZLES"), "not-in-specification-tree");
    EXPECT_THAT(Find(tree, "PID_NOZZLES")->at("reason").at("text").get<std::string>(),
                HasSubstr("specification CS300 has no node"));
    // When several rules could hide an item, only the first that does so gives the reason, so
    // changing the order of the rules changes the codes expected here.
    EXPECT_EQ(Verdict(tree, "PID_TEES"), "class-rule") << "the class rule comes first";
    EXPECT_EQ(Verdict(tree, "PID_VALVES"), "shown");
    EXPECT_EQ(Find(tree, "PID_VALVES")->at("hasRelationship"), true);
    EXPECT_EQ(Verdict(tree, "PID_VALVES::ICO-0001"), "shown") << "it has a row";
    const ordered_json* ball = Find(tree, "PID_VALVES::ICO-0004");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->at("reason").at("code"), "no-row-for-object");
    EXPECT_EQ(ball->at("reason").at("text"),
              "no row for this object in relationship node PID_VALVES of specification CS300: "
              "every relationship node must list it");
    EXPECT_EQ(ball->at("decidedBy"), "IsICOFilterOut");
    EXPECT_EQ(document.at("shownCount"), 3) << "the root, the valve folder, the gate valve";
    // The sum ties both counts to the size of the tree: 3 items shown leave 12 hidden. Adding a
    // class or object to the example library changes these numbers.
    EXPECT_EQ(document.at("shownCount").get<int>() + document.at("hiddenCount").get<int>(), 15);

    // Under CS150 the pipe stocks with a row are still no member view items.
    const auto stocks = JsonOf(kManaged + " tree --spec CS150").at("tree");
    // The two objects lie in the same folder but are hidden for different reasons: having a row
    // gets ICO-0100 past the row check only to fail on its type, while ICO-0102 is reported for
    // its missing row.
    EXPECT_EQ(Verdict(stocks, "PID_PIPE_STOCK::ICO-0100"), "not-member-view-type");
    EXPECT_EQ(Verdict(stocks, "PID_PIPE_STOCK::ICO-0102"), "no-row-for-object");
}

TEST(TreeCommand, TextDrawsTheTreeIndentedWithAlignedIdsAndReasons) {
    const Outcome outcome = RunInspector(kManaged + " tree --spec CS300");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The newlines at both ends tie the pattern to one whole line, so the gate valve's line must
    // end right after its id, with no reason behind it. The groups catch the indent and the gap
    // before the id.
    const std::regex gate("\n( +)Gate valve( +)PID_VALVES::ICO-0001\n");
    const std::regex ball(
        "\n( +)Ball valve( +)PID_VALVES::ICO-0004( +)hidden: no row for this object in "
        "relationship node PID_VALVES of specification CS300: every relationship node must list "
        "it \\[no-row-for-object\\]\n");
    const std::regex folder("\n( +)PID_VALVES/( +)PID_VALVES\n");
    std::smatch gateLine;
    std::smatch ballLine;
    std::smatch folderLine;
    // The matches keep iterators into outcome.out, so that string must outlive them unchanged. The
    // searches are asserted because the lengths of the groups are used below.
    ASSERT_TRUE(std::regex_search(outcome.out, gateLine, gate)) << outcome.out;
    ASSERT_TRUE(std::regex_search(outcome.out, ballLine, ball)) << outcome.out;
    ASSERT_TRUE(std::regex_search(outcome.out, folderLine, folder)) << outcome.out;
    EXPECT_EQ(gateLine[1].length(), folderLine[1].length() + 2) << "one level deeper";
    // The column where the id starts is indent plus name plus gap. The name's length is passed in
    // because the patterns do not capture it; the cast keeps the sum signed, as the group lengths
    // are.
    const auto idColumn = [](const std::smatch& line, std::size_t nameLength) {
        return line[1].length() + static_cast<long>(nameLength) + line[2].length();
    };
    EXPECT_EQ(idColumn(gateLine, 10), idColumn(ballLine, 10));
    // The folder's name counts 11 with its slash against 10 for the valve, but its indent is 2
    // shorter. For the ids to line up, its gap must therefore be one space wider than the gate
    // valve's.
    EXPECT_EQ(idColumn(gateLine, 10), idColumn(folderLine, 11));
    EXPECT_THAT(outcome.out, HasSubstr("Member view item title  Schematic Specifications (CS300)"));
}

// The title is a head followed by the specification in parentheses. Without a specification the
// parentheses hold None, and a profile can replace the head without touching that part.
TEST(TreeCommand, TheMemberViewItemIsRetitledWithTheSpecificationAndTheTranslatedHead) {
    struct Case {
        std::string arguments;
        std::string title;
    };
    const Case cases[] = {
        {kManaged + " tree --spec CS150", "Schematic Specifications (CS150)"},
        {kManaged + " tree", "Schematic Specifications (None)"},
        {"--profile " + kExamples + "/managed/profile_translated.json tree --spec CS150",
         "Spezifikationen für Schematic (CS150)"},
        {"tree", ""},  // native mode: nothing is retitled
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonOf(c.arguments).at("memberViewItemTitle"), c.title) << c.arguments;
    }
}

// The filter has to compare whole path components: as plain text, the path of tees_old also begins
// with that of tees, and a bare prefix test would hide it.
TEST(TreeCommand, NativeTreeHidesWhatLiesInsideATeeDirectoryOnly) {
    const auto document = JsonOf("tree");
    EXPECT_EQ(document.at("mode"), "native");
    const ordered_json& tree = document.at("tree");
    EXPECT_EQ(tree.at("id"), kNativeLibrary);
    const ordered_json* tee = Find(tree, kNativeLibrary + "/tees/generic_tee.xml");
    ASSERT_NE(tee, nullptr);
    EXPECT_EQ(tee->at("reason").at("code"), "inside-tee-directory");
    EXPECT_EQ(tee->at("reason").at("text"), "inside the tee directory " + kNativeLibrary + "/tees");
    EXPECT_EQ(Verdict(tree, kNativeLibrary + "/tees_old/reducing_tee.xml"), "shown")
        << "a directory beside the tee directory whose name begins like it";
    EXPECT_EQ(Verdict(tree, kNativeLibrary + "/linetypes/piping/process_line.xml"),
              "not-member-view-type");
    EXPECT_EQ(Verdict(tree, kNativeLibrary + "/symbols/valves/check_valve.xml"), "shown");
    // The image is found beside the definition, under the same name with the ending jpg in place
    // of xml.
    EXPECT_EQ(Find(tree, kNativeLibrary + "/symbols/valves/check_valve.xml")->at("imageFile"),
              kNativeLibrary + "/symbols/valves/check_valve.jpg");
}

// Every native item names its file or folder relative to the library folder, given once, so
// that the path and the folder join to the item's file.
TEST(TreeCommand, NativeItemsGiveTheirPathsRelativeToTheLibraryFolder) {
    const auto document = JsonOf("tree");
    EXPECT_EQ(document.at("libraryFolder"), kNativeLibrary);
    std::size_t items = 0;
    ForEachItem(document.at("tree"), [&](const ordered_json& item) {
        ++items;
        const std::string id = item.at("id");
        // An object in an equipment file has the file's path, a bar and its name as id, as in
        // vessel_nozzles.xml|INLET. Without a bar rfind gives npos, and substr then keeps the
        // whole id.
        const std::string file = id.substr(0, id.rfind('|'));
        const std::string path = item.at("path");
        // The root's path is a single dot and is matched to the library folder itself, since
        // joining it like the others would leave a trailing slash and dot that the id does not
        // have.
        EXPECT_EQ(path == "." ? kNativeLibrary : kNativeLibrary + "/" + path, file) << id;
    });
    EXPECT_EQ(
        Find(document.at("tree"), kNativeLibrary + "/nozzles/vessel_nozzles.xml|INLET")->at("path"),
        "nozzles/vessel_nozzles.xml");
    // Guards the loop above against passing on a nearly empty tree.
    EXPECT_GT(items, 50u);
    EXPECT_FALSE(JsonOf(kManaged + " tree").contains("libraryFolder"));
}

// A tree holds the whole library unless a limit is set; a cut tree says so in JSON, text and
// the note, and its counts are those of what it holds.
TEST(TreeCommand, AnItemLimitCutsTheTreeAndTheReportSaysSo) {
    struct Case {
        std::string arguments;
        bool truncated;
    };
    // Both modes run with and without a limit, because each must cut its tree and report the cut
    // in the same way.
    const Case cases[] = {
        {kManaged + " tree", false},
        {kManaged + " tree --max-items 6", true},
        {"tree", false},
        {"tree --max-items 9", true},
    };
    for (const Case& c : cases) {
        const auto document = JsonOf(c.arguments);
        std::size_t items = 0;
        ForEachItem(document.at("tree"), [&](const ordered_json&) { ++items; });
        EXPECT_EQ(document.at("truncated"), c.truncated) << c.arguments;
        // Items beyond the limit must be in neither count, or the sum would exceed what the walk
        // over the tree finds.
        EXPECT_EQ(document.at("shownCount").get<std::size_t>() +
                      document.at("hiddenCount").get<std::size_t>(),
                  items)
            << c.arguments;
        const Outcome text = RunInspector(c.arguments);
        if (c.truncated) {
            const std::size_t limit = document.at("limit");
            // The cut tree is filled right up to the limit, with the root counted as one of its
            // items.
            EXPECT_EQ(items, limit) << c.arguments;
            EXPECT_THAT(document.at("note").get<std::string>(),
                        HasSubstr("the first " + std::to_string(limit) + " items"));
            // Matching across the line break checks the place as well as the words: the notice
            // comes directly after the last item and before the report's next field.
            EXPECT_THAT(text.out, HasSubstr("  ... cut short: the first " + std::to_string(limit) +
                                            " items\nTruncated"));
        } else {
            EXPECT_FALSE(document.contains("limit")) << c.arguments;
            EXPECT_FALSE(document.contains("note")) << c.arguments;
            EXPECT_THAT(text.out, Not(HasSubstr("cut short")));
        }
    }
    EXPECT_EQ(RunInspector("tree --max-items 0").status, 2) << "a tree holds its root at least";
}

// A navigator on screen stops at 100,000 items; the report of a larger library holds all of
// them.
TEST(TreeCommand, ATreeOfMoreItemsThanTheNavigatorOnScreenHoldsIsWhole) {
    const ReusoTest::TempTree tree;
    const std::string copy = tree.Path("managed");
    std::filesystem::copy(kExamples + "/managed", copy, std::filesystem::copy_options::recursive);
    std::ifstream in(copy + "/server.json");
    ordered_json snapshot = ordered_json::parse(in);
    // Fifty more than the navigator's 100,000, so a tree stopped at that number would fail the
    // count below.
    constexpr int kExtraClasses = 100050;
    for (int i = 0; i < kExtraClasses; ++i) {
        // The new classes hang below PID_VALVES, whose folder has to be shown, since the classes
        // of a hidden folder do not become items.
        snapshot["classes"].push_back(
            {{"id", "PID_BULK_" + std::to_string(i)}, {"parents", {"PID_VALVES"}}});
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the inspector reads it.
    std::ofstream(copy + "/server.json", std::ios::trunc) << snapshot.dump();
    const auto document = JsonOf("--profile " + copy + "/profile.json tree");
    std::size_t items = 0;
    ForEachItem(document.at("tree"), [&](const ordered_json&) { ++items; });
    EXPECT_GT(items, static_cast<std::size_t>(kExtraClasses));
    EXPECT_EQ(document.at("truncated"), false);
    EXPECT_EQ(document.at("shownCount").get<std::size_t>() +
                  document.at("hiddenCount").get<std::size_t>(),
              items);
}

// An equipment file (several objects) stands for its objects outside the symbol designer
// and for itself inside it.
TEST(TreeCommand, NativeEquipmentFileShowsAsItsObjectsOutsideTheDesignerAndWholeInside) {
    const std::string vessel = kNativeLibrary + "/nozzles/vessel_nozzles.xml";
    const std::string inlet = vessel + "|INLET";
    struct Case {
        std::string options;
        std::string fileVerdict;
        std::string objectVerdict;
    };
    // The two verdicts swap: outside the designer the file is hidden and its object shown, inside
    // it the file is shown and the object hidden. The user thus never sees both at once.
    const Case cases[] = {
        {"", "equipment-file-outside-designer", "shown"},
        {"--designer", "shown", "equipment-object-inside-designer"},
    };
    for (const Case& c : cases) {
        const auto document = JsonOf("tree " + c.options);
        EXPECT_EQ(document.at("designer"), !c.options.empty());
        EXPECT_EQ(Verdict(document.at("tree"), vessel), c.fileVerdict) << c.options;
        EXPECT_EQ(Verdict(document.at("tree"), inlet), c.objectVerdict) << c.options;
    }
    // The profile puts the user in the designer as --designer does.
    EXPECT_EQ(JsonOf("--profile " + std::string(REUSO_FIXTURES_DIR) +
                     "/profiles/in_symbol_designer.json tree")
                  .at("designer"),
              true);
}

// The report keeps its form when no tree can be built: tree is present but null, the counts are
// zero and the note carries the cause. A reader must test for null before walking the tree.
TEST(TreeCommand, WithoutAFilteredTreeTheReportSaysWhy) {
    const auto document = JsonOf("--profile " + kExamples + "/managed/broken/profile.json tree");
    EXPECT_EQ(document.at("tree"), nullptr);
    EXPECT_THAT(document.at("note").get<std::string>(),
                HasSubstr("the library configuration names no classification root"));
    EXPECT_EQ(document.at("shownCount"), 0);
    EXPECT_EQ(document.at("hiddenCount"), 0);
}

TEST(TreeCommand, HtmlPageIsWrittenWhereTheCommandWasGivenAndNamedInTheReport) {
    // The process id keeps test processes that run at the same time in one folder from writing and
    // removing each other's page.
    const std::string name = "tree-page-" + std::to_string(::getpid()) + ".html";
    const auto document = JsonOf("tree --html " + name);
    const std::filesystem::path page = std::filesystem::current_path() / name;
    EXPECT_EQ(document.at("html"), page.string()) << "not the profile's folder";
    // Asserted, because file_size throws when the file does not exist.
    ASSERT_TRUE(std::filesystem::is_regular_file(page));
    EXPECT_GT(std::filesystem::file_size(page), 1000u);
    // The page lies in the current folder and not in a temporary one, so the test has to remove it
    // itself.
    std::filesystem::remove(page);

    const Outcome unwritable = RunInspector("tree --html /nonexistent/folder/page.html");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_THAT(unwritable.err,
                HasSubstr("cannot write the HTML page /nonexistent/folder/page.html"));
}

// The tree without the files each run exports into a temporary folder of its own.
ordered_json WithoutExportedFiles(ordered_json item) {
    // The item is taken by value, so erasing changes a copy and the caller's report stays whole.
    // Erasing a member that an item does not have does nothing.
    item.erase("definitionFile");
    item.erase("imageFile");
    for (auto& child : item.at("children")) {
        child = WithoutExportedFiles(child);
    }
    return item;
}

TEST(TreeCommand, AllSpecsGivesTheTreeUnderNoSpecificationAndEachListedOne) {
    const auto document = JsonOf(kManaged + " tree --all-specs");
    EXPECT_FALSE(document.contains("tree")) << "the trees are the views'";
    const ordered_json& views = document.at("views");
    // Asserted, because the loop below uses the position in views as an index into expected, which
    // has four entries.
    ASSERT_EQ(views.size(), 4u);
    struct Expected {
        const char* specification;
        const char* gateValve;  // PID_VALVES::ICO-0001
        const char* ballValve;  // PID_VALVES::ICO-0004
    };
    // The order counts: no specification comes first, then the listed ones. The valves are absent
    // and not hidden under CS150 and SS316, because the folder that would hold them is not opened.
    const Expected expected[] = {
        {"None", "shown", "shown"},
        {"CS150", "absent", "absent"},  // the valve class is not in CS150's tree
        {"CS300", "shown", "no-row-for-object"},
        {"SS316", "absent", "absent"},
    };
    for (std::size_t i = 0; i < views.size(); ++i) {
        const ordered_json& view = views[i];
        EXPECT_EQ(view.at("specification"), expected[i].specification);
        EXPECT_FALSE(view.contains("routingSideSpecification")) << expected[i].specification;
        EXPECT_EQ(Verdict(view.at("tree"), "PID_VALVES::ICO-0001"), expected[i].gateValve);
        EXPECT_EQ(Verdict(view.at("tree"), "PID_VALVES::ICO-0004"), expected[i].ballValve);
        // Each view alone is what tree --spec shows.
        if (i > 0) {
            // The first view is left out as it belongs to no specification that could be named.
            // For the others, the exported file paths are removed first, since two runs never
            // export to the same folder.
            const auto alone = JsonOf(kManaged + " tree --spec " + expected[i].specification);
            EXPECT_TRUE(WithoutExportedFiles(view.at("tree")) ==
                        WithoutExportedFiles(alone.at("tree")))
                << expected[i].specification;
            EXPECT_EQ(view.at("memberViewItemTitle"), alone.at("memberViewItemTitle"));
        }
    }
    EXPECT_EQ(RunInspector(kManaged + " tree --all-specs --spec CS150").status, 2)
        << "one specification or all";
}

// Unlike tree --spec, this report repeats the first name as it was typed, cs150, although it is
// matched without regard to case.
TEST(DiffSpecsCommand, ListsWhatOneShowsAndTheOtherHidesWithBothReasons) {
    const auto document = JsonOf(kManaged + " diff-specs cs150 CS300");
    EXPECT_EQ(document.at("a").at("specification"), "cs150");
    EXPECT_EQ(document.at("b").at("specification"), "CS300");
    std::map<std::string, std::pair<std::string, std::string>> found;
    for (const auto& difference : document.at("differences")) {
        const auto verdict = [](const ordered_json& side) {
            return side.at("shown") ? std::string("shown")
                                    : side.at("reason").at("code").get<std::string>();
        };
        EXPECT_NE(difference.at("a").at("shown"), difference.at("b").at("shown"));
        // Keyed by id, so an id listed twice would take one entry, and the comparison with
        // differenceCount below would then fail.
        found[difference.at("id")] = {verdict(difference.at("a")), verdict(difference.at("b"))};
    }
    EXPECT_EQ(document.at("differenceCount"), found.size());
    // Looking up a missing id with brackets adds an entry of two empty strings, which fails the
    // comparison. This is why the size is checked before these lookups, and why the ball valve is
    // tested with count.
    EXPECT_EQ(found["PID_VALVES"],
              std::make_pair(std::string("not-in-specification-tree"), std::string("shown")));
    // Under CS150 the valve has no verdict of its own because its folder is hidden. The diff gives
    // not-listed for that side, so that both sides still have a reason to show.
    EXPECT_EQ(found["PID_VALVES::ICO-0001"],
              std::make_pair(std::string("not-listed"), std::string("shown")));
    EXPECT_EQ(found["PID_PIPE_STOCK"],
              std::make_pair(std::string("shown"), std::string("not-in-specification-tree")));
    EXPECT_EQ(found.count("PID_VALVES::ICO-0004"), 0u) << "hidden under both";
    const auto gate =
        std::find_if(document.at("differences").begin(), document.at("differences").end(),
                     [](const ordered_json& difference) {
                         return difference.at("id") == "PID_VALVES::ICO-0001";
                     });
    EXPECT_EQ(gate->at("a").at("reason").at("text"),
              "the navigator does not open the hidden folder PID_VALVES");

    const auto same = JsonOf(kManaged + " diff-specs CS300 CS300");
    EXPECT_EQ(same.at("differences"), ordered_json::array());
}

// An unknown name and a missing one end differently: the first gives status 1 and a message
// listing the names that can be used, the second is a usage error with status 2.
TEST(DiffSpecsCommand, ANameThatMatchesNoSpecificationIsNoticed) {
    const Outcome outcome = RunInspector(kManaged + " diff-specs CS150 CS999");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr("reuso-inspect: specification \"CS999\" names nothing in "
                                       "the library; did you mean CS150, CS300, SS316 or None?"));
    EXPECT_EQ(RunInspector(kManaged + " diff-specs CS150").status, 2) << "two are needed";
}

TEST(TreeCommand, SymbolsCarryTheirDefinitionFileAndAttributes) {
    const auto document = JsonOf(kManaged + " tree");
    const ordered_json* gate = Find(document.at("tree"), "PID_VALVES::ICO-0001");
    ASSERT_NE(gate, nullptr);
    EXPECT_THAT(gate->at("definitionFile").get<std::string>(), HasSubstr(".xml"));
    const auto symbol = JsonOf(kManaged + " symbol PID_VALVES::ICO-0001");
    EXPECT_EQ(gate->at("attributes"), symbol.at("attributes"));
    // Two empty lists would also be equal, so the comparison above proves something only together
    // with this check.
    EXPECT_FALSE(gate->at("attributes").empty());
}

TEST(NavigatorCommands, ExpandAndRefreshAreWhatTheNavigatorWasAsked) {
    const auto managed = JsonOf(kManaged + " expand PID_VALVES::ICO-0001 --select");
    // The id is split at the two colons into class and object, and the request names the
    // classification's root class. Of the nested braces, the outer pair is the array and the next
    // its single object.
    EXPECT_EQ(managed.at("expansions"), ordered_json::array({{{"classification", true},
                                                              {"rootClassId", "PID_ROOT"},
                                                              {"classId", "PID_VALVES"},
                                                              {"objectId", "ICO-0001"},
                                                              {"select", true},
                                                              {"mode", 2}}}));
    const std::string pump = kNativeLibrary + "/symbols/pumps/centrifugal_pump.xml";
    const auto native = JsonOf("expand " + pump);
    // A native item is not split: the request carries the library folder and the file's full path
    // in place of the class and object ids.
    EXPECT_EQ(native.at("expansions"), ordered_json::array({{{"classification", false},
                                                             {"libraryDir", kNativeLibrary},
                                                             {"file", pump},
                                                             {"select", false},
                                                             {"mode", 2}}}));
    // The node's id is handed on unchanged in both modes, even in native mode, where ids are paths
    // and PID_VALVES is none.
    for (const std::string& profile : {kManaged, std::string()}) {
        EXPECT_EQ(JsonOf(profile + " refresh PID_VALVES").at("refreshedNodes"),
                  ordered_json::array({"PID_VALVES"}))
            << profile;
    }
}

}  // namespace

// reuso-inspect diff as a library administrator runs it: each example against a copy changed
// one way (reported once in each kind it changes, nothing else), against itself and an
// unchanged copy (nothing), the text lines, the HTML page, revisions of a git repository, and
// what it cannot compare.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "inspector/ExampleCopy.h"
#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;
using ReusoInspectTest::ExampleCopy;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::Read;
using ReusoInspectTest::RunCommand;
using ReusoInspectTest::RunInspector;
using ReusoInspectTest::ShellQuoted;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Gives the plain path, unquoted: the text output is compared with it as it stands, while command
// lines need ShellQuoted around it.
std::string Profile(const std::string& example) {
    return kExamples + "/" + example + "/profile.json";
}

// One reported entry: sign, kind and the key's texts.
using Entry = std::tuple<char, std::string, std::vector<std::string>>;

// Every entry of diff's JSON document.
std::set<Entry> EntriesOf(const ordered_json& document) {
    // A set compares without regard to the order in which the command lists its entries, so the
    // expected sets can be written in whatever order reads best.
    std::set<Entry> entries;
    for (const auto& [kind, lists] : document.items()) {
        // The document also has members that are no kind, such as the boolean "differs", the
        // string "html" and the array "notes". Only an object with an "added" list is read as a
        // kind, and it must then have "removed" and "changed" too, since at() throws on a missing
        // list.
        if (!lists.is_object() || !lists.contains("added")) {
            continue;
        }
        for (const auto& [sign, list] :
             {std::pair{'+', "added"}, std::pair{'-', "removed"}, std::pair{'~', "changed"}}) {
            for (const ordered_json& item : lists.at(list)) {
                std::vector<std::string> key;
                // ordered_json keeps the members in the order the command wrote them, so a key of
                // several texts comes out in that order and the expected Keys must follow it:
                // discipline first, then line type, for a connection line type.
                for (const auto& [name, value] : item.items()) {
                    // These four names carry what an item holds rather than which item it is. Any
                    // other member is taken as part of the key and must be a string, or
                    // get<std::string>() throws; a new member with contents would have to be
                    // excluded here.
                    if (name != "value" && name != "fields" && name != "before" &&
                        name != "after") {
                        key.push_back(value.get<std::string>());
                    }
                }
                entries.emplace(sign, kind, key);
            }
        }
    }
    return entries;
}

// The exit status is 0 when the libraries agree, 1 when they differ and 2 when they could not be
// compared. The document stays null when the command printed nothing on standard output.
struct Diff {
    int status;
    ordered_json document;
    std::string err;
};

// The arguments go into a shell command unchanged, so callers quote their paths themselves.
// Options such as --check, --html and --git travel in the same string.
Diff RunDiff(const std::string& arguments, const std::string& shellPrefix = "") {
    const Outcome outcome = RunInspector("--json diff " + arguments, shellPrefix);
    Diff diff{outcome.status, ordered_json(), outcome.err};
    // parse() throws on empty text, and a run that fails may print only to standard error; the
    // test can then still look at status and err.
    if (!outcome.out.empty()) {
        diff.document = ordered_json::parse(outcome.out);
    }
    return diff;
}

// Changes the copy's managed-server snapshot.
void EditServer(const ExampleCopy& copy, const std::function<void(json&)>& edit) {
    // The whole file is parsed and written anew, so its layout and the order of its members may
    // change along with the edit. The expected entries hold only the edit, which means that the
    // comparison must not react to the file's formatting.
    json server = json::parse(Read(copy.Path("server.json")));
    edit(server);
    copy.Write("server.json", server.dump(1));
}

// The reference points into the array inside server, so it is good only until an object is added
// to or erased from that array. An unknown id throws, so a misspelt one ends the test with its
// name instead of leaving the copy unchanged.
json& ObjectOf(json& server, const std::string& id) {
    for (json& object : server["objects"]) {
        if (object["id"] == id) {
            return object;
        }
    }
    throw std::runtime_error("no object " + id);
}

// Finds a specification by name under the same terms as ObjectOf: a reference into the snapshot,
// and an exception when there is none.
json& SpecificationOf(json& server, const std::string& name) {
    for (json& specification : server["routing"]["specifications"]) {
        if (specification["name"] == name) {
            return specification;
        }
    }
    throw std::runtime_error("no specification " + name);
}

// Binary mode keeps the bytes as given on every platform. The stream is a temporary that closes at
// the end of the statement, so the file is complete before the command reads it.
void Append(const ExampleCopy& copy, const std::string& relative, const std::string& bytes) {
    std::ofstream(copy.Path(relative), std::ios::binary | std::ios::app) << bytes;
}

// One row of the table: the change is applied to a fresh copy of the example, and expected must
// name all the entries it causes, in all kinds, because the sets are compared for equality.
struct ChangeCase {
    const char* what;
    const char* example;
    std::function<void(const ExampleCopy&)> change;
    std::set<Entry> expected;
    // Adds --check to the command; set for the cases that expect entries under "findings".
    bool check = false;
};

using Keys = std::vector<std::string>;

// Serves both as the path of a file inside the copy and as the start of a native symbol's key. It
// must stay above kChanges, whose expected keys are built from it when the table is initialized.
const std::string kNative = "app/library/";

const ChangeCase kChanges[] = {
    // Symbols: name, definition, preview, symbol type, shown or hidden under a specification.
    {"a symbol renamed",
     "managed",
     [](const ExampleCopy& c) {
         EditServer(c, [](json& s) {
             // The name comes from this attribute: the text test below shows the same edit
             // changing two fields, name and attributes."Symbol name". The symbol still counts as
             // one changed entry.
             ObjectOf(s, "ICO-0004")["attributes"]["1001"] = "Ball valve, full bore";
         });
     },
     {{'~', "symbols", Keys{"PID_VALVES::ICO-0004"}}}},
    {"a symbol added",
     "managed",
     [](const ExampleCopy& c) {
         EditServer(c, [](json& s) {
             // A managed symbol's key joins the class and the id, so this object is expected as
             // PID_VALVES::ICO-0006.
             s["objects"].push_back({{"class", "PID_VALVES"},
                                     {"id", "ICO-0006"},
                                     {"name", "Needle valve"},
                                     {"item", "VLV-004/A"},
                                     {"attributes", {{"1001", "Needle valve"}}}});
         });
     },
     {{'+', "symbols", Keys{"PID_VALVES::ICO-0006"}}}},
    {"a symbol removed",
     "managed",
     [](const ExampleCopy& c) {
         EditServer(c, [](json& s) {
             // This has to be a reference, or the erase would work on a copy of the array and
             // leave the snapshot as it was. find() compares whole JSON values and has finished
             // with the reference from ObjectOf before erase() moves the elements.
             auto& objects = s["objects"];
             objects.erase(std::find(objects.begin(), objects.end(), ObjectOf(s, "ICO-0005")));
         });
     },
     {{'-', "symbols", Keys{"PID_VALVES::ICO-0005"}}}},
    {"a preview's bytes",
     "managed",
     [](const ExampleCopy& c) { Append(c, "data/ball_valve.jpg", std::string(2, '\0')); },
     {{'~', "symbols", Keys{"PID_VALVES::ICO-0004"}}}},
    {"a definition's bytes",
     "managed",
     [](const ExampleCopy& c) {
         // Only the definition file changes here, not server.json, and the symbol that uses the
         // file is still reported as changed.
         c.Replace("data/gate_valve_symbol.xml", "</Symbol>", "<Object name=\"STEM\"/></Symbol>");
     },
     {{'~', "symbols", Keys{"PID_VALVES::ICO-0001"}}}},
    {"a symbol hidden by a specification",
     "managed",
     [](const ExampleCopy& c) {
         EditServer(c, [](json& s) {
             // The row goes from the tree of CS300 while the object stays in the snapshot. The
             // symbol therefore exists on both sides and only its visibility differs, which makes
             // it '~' and not '-'.
             SpecificationOf(s, "CS300")["tree"]["children"][0]["rows"].erase("ICO-0001");
         });
     },
     {{'~', "symbols", Keys{"PID_VALVES::ICO-0001"}}}},
    {"a native symbol renamed",
     "native",
     [](const ExampleCopy& c) {
         c.Replace(kNative + "symbols/valves/gate_valve.xml", "name=\"Gate valve\"",
                   "name=\"Gate valve, flanged\"");
     },
     {{'~', "symbols", Keys{kNative + "symbols/valves/gate_valve.xml"}}}},
    {"a native symbol added and one removed",
     "native",
     [](const ExampleCopy& c) {
         // A native symbol is a file in the library folder, so writing or removing the file is the
         // whole change; there is no snapshot to keep in step.
         c.Write(kNative + "symbols/valves/ball_valve.xml",
                 "<Symbol name=\"Ball valve\" type=\"1\"/>\n");
         c.Remove(kNative + "symbols/valves/check_valve.xml");
     },
     {{'+', "symbols", Keys{kNative + "symbols/valves/ball_valve.xml"}},
      {'-', "symbols", Keys{kNative + "symbols/valves/check_valve.xml"}}}},
    {"a native preview's bytes",
     "native",
     [](const ExampleCopy& c) { Append(c, kNative + "tees_old/reducing_tee.png", "\n"); },
     {{'~', "symbols", Keys{kNative + "tees_old/reducing_tee.xml"}}}},
    // Line types (the managed connection line types are the line types).
    {"a line type renamed",
     "managed",
     [](const ExampleCopy& c) {
         EditServer(c, [](json& s) {
             // One renamed item gives three entries: the line type itself, and one connection line
             // type for each of the two disciplines that use it, where the discipline is the first
             // text of the key.
             for (json& item : s["items"]) {
                 if (item["id"] == "LT-UTILITY") {
                     item["name"] = "Utility water line";
                 }
             }
         });
     },
     {{'~', "lineTypes", Keys{"@DB/LT-UTILITY/A"}},
      {'~', "connectionLineTypes", Keys{"Piping", "@DB/LT-UTILITY/A"}},
      {'~', "connectionLineTypes", Keys{"Instrumentation", "@DB/LT-UTILITY/A"}}}},
    {"a native connection line type renamed",
     "native",
     [](const ExampleCopy& c) {
         // In the native library this file is a symbol as well as a connection line type of
         // Piping, so the rename shows in both kinds, but not under lineTypes.
         c.Replace(kNative + "linetypes/piping/process_line.xml", "Process line",
                   "Process water line");
     },
     {{'~', "symbols", Keys{kNative + "linetypes/piping/process_line.xml"}},
      {'~', "connectionLineTypes", Keys{"Piping", kNative + "linetypes/piping/process_line.xml"}}}},
    // Pipe stocks: a specification's tree no longer holds one.
    {"a pipe stock a discipline lost",
     "managed",
     [](const ExampleCopy& c) {
         EditServer(c, [](json& s) {
             json& members = SpecificationOf(s, "CS150")["tree"]["children"][0]["members"];
             // The pipe stock must be in this list, because erase() does not accept the end() that
             // find() gives otherwise. Its object stays in the snapshot, so the stock disappears
             // for CS150 and Piping only and no symbol entry is expected.
             members.erase(std::find(members.begin(), members.end(), "PID_PIPE_STOCK::ICO-0101"));
         });
     },
     {{'-', "pipeStocks", Keys{"CS150", "Piping", "PID_PIPE_STOCK::ICO-0101"}}}},
    {"an over stock renamed",
     "managed",
     [](const ExampleCopy& c) {
         // An over stock is also a symbol, so one edit is expected in both kinds under the same
         // key.
         EditServer(
             c, [](json& s) { ObjectOf(s, "ICO-0301")["attributes"]["1001"] = "Steam tracing"; });
     },
     {{'~', "symbols", Keys{"PID_OVER_STOCK::ICO-0301"}},
      {'~', "overStocks", Keys{"PID_OVER_STOCK::ICO-0301"}}}},
    {"a port equipment added",
     "native",
     [](const ExampleCopy& c) {
         // The new file is expected twice, as a symbol and as a port equipment, because the second
         // kind lists some of the same files again.
         c.Write(kNative + "nozzles/slip_on_nozzle.xml",
                 "<Symbol name=\"Slip-on nozzle\" type=\"4\"/>\n");
     },
     {{'+', "symbols", Keys{kNative + "nozzles/slip_on_nozzle.xml"}},
      {'+', "portEquipments", Keys{kNative + "nozzles/slip_on_nozzle.xml"}}}},
    {"an instrument renamed",
     "managed",
     [](const ExampleCopy& c) {
         EditServer(
             c, [](json& s) { ObjectOf(s, "ICO-0401")["attributes"]["1001"] = "Flow controller"; });
     },
     {{'~', "symbols", Keys{"PID_INSTRUMENTATION::ICO-0401"}},
      {'~', "instrumentations", Keys{"PID_INSTRUMENTATION::ICO-0401"}}}},
    // Pipe specifications: marked, added; a specification one side has is compared nowhere else.
    {"another specification marked",
     "managed",
     [](const ExampleCopy& c) {
         EditServer(c, [](json& s) {
             // The mark leaves one specification and arrives at another, so both are expected as
             // changed.
             SpecificationOf(s, "CS150")["marked"] = false;
             SpecificationOf(s, "SS316")["marked"] = true;
         });
     },
     {{'~', "pipeSpecifications", Keys{"CS150"}}, {'~', "pipeSpecifications", Keys{"SS316"}}}},
    {"a specification added",
     "managed",
     [](const ExampleCopy& c) {
         // The managed example reads specifications from its application folder too, so a file is
         // enough and server.json stays untouched.
         c.Write("app/library/specifications/CS600.xml", "<Specification name=\"CS600\"/>\n");
     },
     {{'+', "pipeSpecifications", Keys{"CS600"}}}},
    // Configuration members and disciplines.
    {"a generic instance",
     "managed",
     [](const ExampleCopy& c) {
         // The closing "<" ties the match to the end of the element's text, so an id that merely
         // begins the same way is not hit. The entry's key is the configuration member's name, not
         // the id it holds.
         c.Replace("data/pid_library_configuration.xml", "ICO-TEE-INSTRUMENT-PIPING<",
                   "ICO-TEE-INSTRUMENT<");
     },
     {{'~', "configuration", Keys{"genericInstrumentPipingTeeId"}}}},
    {"a discipline's fitting",
     "managed",
     [](const ExampleCopy& c) {
         // The fitting is inserted right after the discipline's name, which places it inside that
         // discipline's element; the entry is keyed by the discipline and not by the fitting.
         c.Replace("app/library/configure/SchematicLibraryConfiguration.xml",
                   "<Name>Instrumentation</Name>",
                   "<Name>Instrumentation</Name><Fittings><Fitting name=\"Nozzle\"><Generic>"
                   "ICO-NOZZLE-INSTRUMENT</Generic><Path></Path></Fitting></Fittings>");
     },
     {{'~', "disciplines", Keys{"Instrumentation"}}}},
    {"a native discipline's attribute definition",
     "native",
     [](const ExampleCopy& c) {
         c.Replace(kNative + "configure/plant.xml",
                   "<AttributeDefinition name=\"Fluid code\" type=\"String\">",
                   "<AttributeDefinition name=\"Fluid code\" type=\"Integer\">");
     },
     {{'~', "disciplines", Keys{"Piping"}}}},
    // Check findings: new ones (and the ones no longer found).
    {"a new finding",
     "managed",
     [](const ExampleCopy& c) {
         // A finding's key is severity, code, file and message. As the message is part of the key,
         // a finding whose wording changes would count as one removed and one added, never as
         // changed.
         c.Replace("data/pid_library_configuration.xml", "<Folder ID=\"FLD-LINES\"/>",
                   "<Folder ID=\"FLD-LINES\"/><Folder ID=\"FLD-OLD\"/>");
     },
     {{'+', "findings",
       Keys{"warning", "unknown-folder", "data/pid_library_configuration.xml",
            "Line_Type_Folder_List names FLD-OLD, a folder the server does not have; the "
            "application uses the others of the list"}}},
     true},
    {"a finding gone",
     "managed",
     [](const ExampleCopy& c) {
         // The example as it stands already gives this warning, since its list names a class the
         // server lacks. Taking the class out of the list removes the cause, so the finding is
         // expected with '-'.
         c.Replace("data/pid_library_configuration.xml",
                   "<Class><ID>PID_REDUCING_TEES</ID></Class>", "");
     },
     {{'-', "findings",
       Keys{"warning", "unknown-class", "data/pid_library_configuration.xml",
            "Tee_Class_List names PID_REDUCING_TEES, a class the server does not have; the "
            "application uses the others of the list"}}},
     true},
};

TEST(DiffCommand, EachChangeIsReportedOnceInEachKindItChangesAndNothingElse) {
    for (const ChangeCase& c : kChanges) {
        // A new copy for each case keeps the changes from adding up.
        const ExampleCopy copy(c.example);
        c.change(copy);
        // The untouched example comes first and is the old side, so '+' means present only in the
        // changed copy.
        const Diff diff =
            RunDiff(ShellQuoted(Profile(c.example)) + " " + ShellQuoted(copy.Path("profile.json")) +
                    (c.check ? " --check" : ""));
        EXPECT_EQ(diff.status, 1) << c.what << "\n" << diff.err;
        EXPECT_EQ(EntriesOf(diff.document), c.expected) << c.what;
        // The default is the wrong answer on purpose, so a document without the member fails as
        // well.
        EXPECT_EQ(diff.document.value("differs", false), true) << c.what;
    }
}

// Every item a tree lists, by id.
void CollectListed(const ordered_json& item, std::map<std::string, const ordered_json*>& listed) {
    // The map holds pointers into the tree, which must outlive it and stay unmodified. Folders are
    // entered along with symbols, and the caller relies on that. If an id occurs twice, emplace
    // keeps the first.
    listed.emplace(item["id"].get<std::string>(), &item);
    for (const ordered_json& child : item["children"]) {
        CollectListed(child, listed);
    }
}

// The release view's visibility is what the tree command shows: the tree as the navigator
// opens, and the tree with each specification current.
TEST(DiffCommand, ReleaseViewShowsWhatTheTreeShows) {
    for (const std::string example : {"native", "managed"}) {
        const std::string profile = "--profile " + ShellQuoted(Profile(example));
        const ordered_json view = ReusoInspectTest::JsonOf(profile + " release-view");
        // Without this an empty symbol list would pass, as the loops below would have nothing to
        // compare.
        ASSERT_FALSE(view["kinds"]["symbols"].empty()) << example;
        for (const ordered_json& specification : view["specifications"]) {
            const std::string name = specification.get<std::string>();
            // "None" stands for no current specification, and the tree command expresses that by
            // leaving out --spec.
            const ordered_json tree = ReusoInspectTest::JsonOf(
                profile + " tree" + (name == "None" ? "" : " --spec " + name));
            std::map<std::string, const ordered_json*> listed;
            CollectListed(tree["tree"], listed);
            int compared = 0;
            int inHiddenFolders = 0;
            for (const ordered_json& symbol : view["kinds"]["symbols"]) {
                std::string id = symbol["key"][0];
                // Native keys are relative to the profile's folder, while the tree's ids also
                // carry the path to the example, so that path is put in front before the lookup.
                if (example == "native") {
                    id = kExamples + "/native/" + id;
                }
                const ordered_json& state = symbol["value"]["visibility"][name];
                if (const auto found = listed.find(id); found != listed.end()) {
                    EXPECT_EQ(state["shown"], (*found->second)["shown"])
                        << example << " " << name << " " << id;
                    ++compared;
                    continue;
                }
                // Not listed: inside its class's folder, which the tree lists hidden.
                const auto folder = listed.find(id.substr(0, id.find("::")));
                ASSERT_NE(folder, listed.end()) << example << " " << name << " " << id;
                EXPECT_FALSE((*folder->second)["shown"].get<bool>()) << id;
                EXPECT_EQ(state["shown"], false) << id;
                // A symbol inside a hidden folder takes over the folder's reason, so the codes
                // must agree as well.
                EXPECT_EQ(state["code"], (*folder->second)["reason"]["code"]) << name << " " << id;
                ++inHiddenFolders;
            }
            EXPECT_GT(compared, 0) << example << " " << name;
            // Checks that the hidden-folder branch really ran for the managed example under each
            // specification, and that it ran nowhere else.
            EXPECT_EQ(inHiddenFolders > 0, example == "managed" && name != "None")
                << example << " " << name;
        }
    }
}

TEST(DiffCommand, ExamplesDoNotDifferFromThemselvesNorFromCopies) {
    for (const std::string example : {"native", "managed"}) {
        const ExampleCopy copy(example);
        // The copy lies at a different path, so this also shows that where a library is stored
        // does not count as a difference.
        for (const std::string& other : {Profile(example), copy.Path("profile.json")}) {
            const Diff diff =
                RunDiff(ShellQuoted(Profile(example)) + " " + ShellQuoted(other) + " --check");
            EXPECT_EQ(diff.status, 0) << example << " against " << other << "\n" << diff.err;
            EXPECT_THAT(EntriesOf(diff.document), IsEmpty()) << example << " against " << other;
            EXPECT_EQ(diff.document.value("differs", true), false);
        }
        const Outcome text = RunInspector("diff " + ShellQuoted(Profile(example)) + " " +
                                          ShellQuoted(copy.Path("profile.json")));
        EXPECT_EQ(text.status, 0) << text.err;
        // An item's line starts with its sign and a space; the newline in front ties the match to
        // the start of a line, so a sign inside other text does not count.
        for (const char sign : {'+', '-', '~'}) {
            EXPECT_THAT(text.out, Not(HasSubstr(std::string("\n") + sign + " "))) << text.out;
        }
        EXPECT_THAT(text.out, HasSubstr("Symbols                no change\n"));
    }
}

// The text: both sides named, a summary line per kind, an item a line that a script can split.
TEST(DiffCommand, TextNamesBothSidesSumsUpEachKindAndWritesAnItemALine) {
    const ExampleCopy copy("managed");
    EditServer(copy, [](json& s) {
        // The quotes in the name are there to test escaping in the text output.
        ObjectOf(s, "ICO-0004")["attributes"]["1001"] = "Ball valve, \"full\" bore";
    });
    const ExampleCopy native("native");
    // \xE9 on its own is not valid UTF-8. In both literals the character after it is no hex digit,
    // so the escape ends where it should.
    native.Write(kNative + "symbols/valves/caf\xE9.xml", "<Symbol name=\"Caf\xE9\" type=\"1\"/>\n");
    native.Remove(kNative + "symbols/valves/check_valve.xml");

    const Outcome managed = RunInspector("diff " + ShellQuoted(Profile("managed")) + " " +
                                         ShellQuoted(copy.Path("profile.json")));
    EXPECT_EQ(managed.status, 1) << managed.err;
    EXPECT_THAT(managed.out, testing::StartsWith("Old  " + Profile("managed") + "\nNew  " +
                                                 copy.Path("profile.json") + "\n"));
    EXPECT_THAT(managed.out, HasSubstr("\nSymbols                0 added, 0 removed, 1 changed\n"
                                       "Line types             no change\n"));
    // The summary counts one changed symbol, yet each changed field gets a line of its own that
    // repeats the sign, the kind and the key, so a line can be read without its neighbours.
    EXPECT_THAT(managed.out,
                HasSubstr("\n~ symbols \"PID_VALVES::ICO-0004\" attributes.\"Symbol name\": "
                          "\"Ball valve\" -> \"Ball valve, \\\"full\\\" bore\"\n"
                          "~ symbols \"PID_VALVES::ICO-0004\" name: \"Ball valve\" -> "
                          "\"Ball valve, \\\"full\\\" bore\"\n"));

    // A byte that is no UTF-8 in its readable form, in the text and in JSON alike.
    const Outcome text = RunInspector("diff " + ShellQuoted(Profile("native")) + " " +
                                      ShellQuoted(native.Path("profile.json")));
    // The byte is first made readable as \xE9, and quoting then doubles that backslash, so the
    // output has two. The parsed JSON value below has one, because parsing undoes the quoting.
    EXPECT_THAT(text.out, HasSubstr("\n+ symbols \"app/library/symbols/valves/caf\\\\xE9.xml\": "
                                    "\"Caf\\\\xE9\"\n"));
    EXPECT_THAT(text.out,
                HasSubstr("\n- symbols \"app/library/symbols/valves/check_valve.xml\": \"Check "
                          "valve\"\n"));
    const Diff diff =
        RunDiff(ShellQuoted(Profile("native")) + " " + ShellQuoted(native.Path("profile.json")));
    EXPECT_EQ(diff.document["symbols"]["added"][0]["id"],
              "app/library/symbols/valves/caf\\xE9.xml");
}

TEST(DiffCommand, PageShowsBothPreviewsOfAChangedPreview) {
    const ExampleCopy copy("managed");
    // PNG bytes are stored under the .jpg name. The page is expected to say image/png for the new
    // side, so the image type must follow the contents and not the file's extension.
    copy.Write("data/ball_valve.jpg", Read(kExamples + "/managed/data/gate_valve.png"));
    const ReusoTest::TempTree out;
    const std::string page = out.Path("diff.html");
    const Diff diff =
        RunDiff(ShellQuoted(Profile("managed")) + " " + ShellQuoted(copy.Path("profile.json")) +
                " --html " + ShellQuoted(page));
    EXPECT_EQ(diff.status, 1) << diff.err;
    EXPECT_EQ(diff.document["html"], page);
    const std::string html = Read(page);
    const std::size_t section = html.find("<section class=\"kind\" id=\"kind-symbols\"");
    ASSERT_NE(section, std::string::npos) << html;
    // Starts at the symbols section so that a figure in an earlier part of the page cannot satisfy
    // the checks.
    const std::string symbols = html.substr(section);
    EXPECT_THAT(symbols, HasSubstr("<figure class=\"before\"><img class=\"preview\" alt=\"preview "
                                   "before\" src=\"data:image/jpeg;base64,"));
    EXPECT_THAT(symbols, HasSubstr("<figure class=\"after\"><img class=\"preview\" alt=\"preview "
                                   "after\" src=\"data:image/png;base64,"));
    // The previews are embedded as data: addresses, so the page can forbid other sources by
    // default and still show them.
    EXPECT_THAT(html, HasSubstr("default-src 'none'"));
}

// A repository holding the native example as a library with its reuso-profile.json.
class GitLibrary : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test needs its own check
        // for git.
        if (RunCommand("git --version >/dev/null").status != 0) {
            GTEST_SKIP() << "git is not installed";
        }
        // Copying creates lib inside the repository folder. The library is deliberately not at the
        // top of the repository, which is why the reported profile path is lib/reuso-profile.json.
        fs::copy(kExamples + "/native", library, fs::copy_options::recursive);
        Git("init -q");
        Commit("the library");
    }

    Outcome Git(const std::string& arguments) {
        // The identity is given on the command line because a commit fails where git has none
        // configured. The arguments are shell text, so Commit quotes its message.
        const Outcome outcome = RunCommand("cd " + ShellQuoted(repository) +
                                           " && git -c user.name=t -c user.email=t@t " + arguments);
        EXPECT_EQ(outcome.status, 0) << arguments << "\n" << outcome.err;
        return outcome;
    }
    void Commit(const std::string& message) {
        // -A stages removed and new files as well as changed ones. With nothing changed the commit
        // fails, and Git reports that.
        Git("add -A");
        Git("commit -q -m " + ShellQuoted(message));
    }
    // git looks for the repository no higher than the test's own folder.
    Diff DiffIn(const std::string& folder, const std::string& arguments) {
        // The prefix ends in a variable assignment, so the inspector's command has to follow
        // directly for the variable to reach it and the git it starts.
        return RunDiff("--git " + arguments,
                       "cd " + ShellQuoted(folder) +
                           " && GIT_CEILING_DIRECTORIES=" + ShellQuoted(tree.Root()));
    }

    // Members are initialized in the order they are declared: repository is made inside tree, and
    // library is built from repository, so the three must keep this order.
    ReusoTest::TempTree tree;
    const std::string repository = tree.Folder("repository");
    const std::string library = repository + "/lib";
};

TEST_F(GitLibrary, RevisionsAndTheWorkTreeCompareAsLibraries) {
    const std::string valves = library + "/app/library/symbols/valves/";
    std::string gate = Read(valves + "gate_valve.xml");
    // 17 is the length of name="Gate valve": 5 for name=, 10 for the words and 2 for the quotes.
    // If the text were not there, replace() would throw.
    gate.replace(gate.find("name=\"Gate valve\""), 17, "name=\"Gate valve, flanged\"");
    std::ofstream(valves + "gate_valve.xml", std::ios::trunc) << gate;
    Commit("renames the gate valve");
    // Takes the 40 hex digits of the commit and drops the newline that follows them.
    const std::string head = Git("rev-parse HEAD").out.substr(0, 40);

    // From a folder below the profile's: the profile is found above it in each revision.
    Diff diff = DiffIn(library + "/app/library", "HEAD~1 HEAD");
    EXPECT_EQ(diff.status, 1) << diff.err;
    EXPECT_EQ(EntriesOf(diff.document),
              (std::set<Entry>{{'~', "symbols", Keys{kNative + "symbols/valves/gate_valve.xml"}}}));
    // The revision is repeated as it was typed, the commit is what it resolved to, and the
    // profile's path starts at the top of the repository.
    EXPECT_EQ(diff.document["new"]["revision"], "HEAD");
    EXPECT_EQ(diff.document["new"]["commit"], head);
    EXPECT_EQ(diff.document["new"]["profile"], "lib/reuso-profile.json");

    // The work tree as it is, uncommitted changes included.
    fs::remove(valves + "check_valve.xml");
    // With a single revision the work tree is the new side. The renamed gate valve is not reported
    // here, because HEAD already holds it.
    diff = DiffIn(library, "HEAD");
    EXPECT_EQ(diff.status, 1) << diff.err;
    EXPECT_EQ(
        EntriesOf(diff.document),
        (std::set<Entry>{{'-', "symbols", Keys{kNative + "symbols/valves/check_valve.xml"}}}));
    EXPECT_EQ(diff.document["new"]["workTree"], true);

    // The check valve is still missing from the work tree, so an empty result shows that with two
    // revisions neither side is read from there.
    diff = DiffIn(library, "HEAD HEAD");
    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_THAT(EntriesOf(diff.document), IsEmpty());
}

TEST_F(GitLibrary, WhatCannotBeComparedIsAnErrorThatSaysWhy) {
    struct Case {
        const char* what;
        std::string folder;
        std::string arguments;
        std::string message;
    };
    // Lies beside the repository and not in it; the ceiling set by DiffIn keeps git from finding
    // one further up.
    const std::string outside = tree.Folder("outside");
    const Case cases[] = {
        {"a revision that names nothing", library, "NOPE", "NOPE names no commit"},
        // After "--" a text that starts with "-" is a revision, never an option of git's.
        {"a revision that looks like an option", library, "-- --output=x", "names no commit"},
        {"no repository", outside, "HEAD", "is in no git repository"},
        {"no profile where the command is given or above", repository, "HEAD",
         "holds no reuso-profile.json in its top folder or a folder above it"},
    };
    for (const Case& c : cases) {
        const Diff diff = DiffIn(c.folder, c.arguments);
        EXPECT_EQ(diff.status, 2) << c.what;
        EXPECT_THAT(diff.err, HasSubstr(c.message)) << c.what;
    }
    // Had git taken --output=x as an option, it would have written a file named x. Both the folder
    // of the command and the top of the repository are checked, as git could run in either.
    EXPECT_FALSE(fs::exists(repository + "/x") || fs::exists(library + "/x"))
        << "git wrote where the revision said";
}

// A view that cannot hold every symbol says why, on standard error and in JSON.
TEST(DiffCommand, NotesSayWhatAViewLeavesOut) {
    const std::string broken = ShellQuoted(kExamples + "/managed/broken/profile.json");
    // The same library is given on both sides, so nothing differs and the status is 0: a note
    // alone is neither a difference nor an error.
    const Diff diff = RunDiff(broken + " " + broken);
    EXPECT_EQ(diff.status, 0) << diff.err;
    const std::string note =
        "no navigator tree under None, so none of its symbols is compared: No tree: the library "
        "configuration names no classification root.";
    // The elements are plain strings and not name and value pairs, so this list becomes an array
    // of two texts, the old side's note first.
    EXPECT_EQ(diff.document["notes"],
              ordered_json({"old library: " + note, "new library: " + note}));
    EXPECT_THAT(diff.err, HasSubstr("note: old library: " + note + "\nnote: new library: " + note));
}

TEST(DiffCommand, LibrariesThatCannotBeInspectedAreAnError) {
    const ReusoTest::TempTree tree;
    const std::string broken = tree.Write("broken.json", "{\"mode\": \"sideways\"}");
    // The old side is valid, so the message has to name the new one as the library that failed.
    const Diff diff = RunDiff(ShellQuoted(Profile("native")) + " " + ShellQuoted(broken));
    EXPECT_EQ(diff.status, 2);
    EXPECT_THAT(diff.err, HasSubstr("mode: must be \"native\" or \"managed\""));
    EXPECT_THAT(diff.err, HasSubstr("the new library (" + broken + ") could not be inspected"));
    // Without --git a single profile is not enough; only a lone revision has the work tree to be
    // compared with.
    EXPECT_EQ(RunDiff(ShellQuoted(Profile("native"))).status, 2);
}

}  // namespace

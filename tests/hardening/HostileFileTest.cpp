// Every reader of files from outside on hostile files: not well-formed, truncated, empty, a
// folder, unreadable, in another encoding, with bytes that are no UTF-8, with entity
// definitions and an external entity, nested 100,000 levels deep, 100 MB big, with integers
// out of range, keys given twice, names that climb or hold a separator, a 1 MB id, a snapshot
// of 1,000,000 classes. Each case runs in a process of its own (gtest_discover_tests), so that
// the memory it took is its own: it must finish well within a minute and a few GiB, give the
// error or the empty result the table says, and keep what the reader held before.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hardening/HostileFiles.h"
#include "hardening/Readings.h"
#include "support/TempTree.h"

namespace HardeningTests {
namespace {

namespace fs = std::filesystem;
using ReusoTest::TempTree;
using testing::ElementsAreArray;
using testing::HasSubstr;
using Vantor::Reference::Display;

#ifdef REUSO_SANITIZED
// Gives each reader one damaged or extreme file and compares its reply, duration, memory use and
// remaining content with a row of a table. The row's make function writes the file to the path
// that Prepare returned; Read then runs the reader, and ExpectAnswer checks the displays or the
// refusal text. Rows are independent of each other, so a new case needs only a new row. The limits
// depend on the build: an instrumented one is slower and needs more memory.
constexpr double kMaximumSeconds = 240;
// Three times the memory of the plain build, 6144 against 2048 MiB, and four times the time, 240
// against 60 seconds.
constexpr long kMaximumMiB = 6144;
#else
constexpr double kMaximumSeconds = 60;
constexpr long kMaximumMiB = 2048;
#endif
// 100 shifted left by 20 bits is 104,857,600 bytes.
constexpr std::size_t k100MB = 100u << 20;
// Meant to exhaust the stack of a reader that calls itself once per level.
constexpr std::size_t kDeep = 100000;

// How the reader answers the file.
enum class Answer {
    Read,     // no error: what it read is in held
    Shown,    // one error display with the code, its text naming the file
    Message,  // one message display with the code (the managed configuration's check)
    Refused,  // an exception whose text names the file
};

using Make = std::function<void(const std::string& path, const TempTree& tree)>;

// Rows fill these fields by position, so a new field belongs at the end with a default, as with
// unreadable; otherwise each existing row has to change.
struct Case {
    // Becomes part of the googletest name and so must be unique, and made of letters, digits and
    // underscores only.
    const char* name;
    Reader reader;
    Make make;
    Answer answer;
    // Compared for Shown and Message only; the other rows put 0 here.
    int code;                       // Shown, Message
    // Each part must occur in the text, in no particular order. Read rows leave this empty, since
    // there is no text to search.
    std::vector<std::string> says;  // parts of the error's text
    // The complete list in its exact order: an extra entry fails the test just as a missing one
    // does.
    std::vector<std::string> held;  // what the reader holds afterwards
    // Selects the reading under another user, because mode 0 does not stop root.
    bool unreadable = false;        // the file has mode 0
};

// googletest finds this by the argument's namespace and prints a failing row by its name instead
// of as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// --- The files ---

Make Text(std::string content) {
    // The content is captured by copy, because the function runs long after the string passed in
    // has gone. Binary mode keeps the bytes as given, which the encoding cases depend on.
    return [content](const std::string& path, const TempTree&) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    };
}

// The length is halved with rounding down. kSnapshot has 85 characters, so 42 remain and the text
// breaks off just after the opening brace of the first class.
Make Truncated(const std::string& content) {
    return Text(content.substr(0, content.size() / 2));
}

// Puts a folder where the reader expects a file, so the path exists but has no content to read.
Make Folder() {
    return [](const std::string& path, const TempTree&) { fs::create_directories(path); };
}

Make Unreadable(std::string content) {
    return [content](const std::string& path, const TempTree& tree) {
        // The file is written first and loses its permissions afterwards; in the opposite order
        // the writing itself would fail for an ordinary user.
        Text(content)(path, tree);
        fs::permissions(path, fs::perms::none);
    };
}

// Only the parts are held in the returned function; the big file is produced when the test runs,
// not when the table is built.
Make Repeated(std::string head, std::string filler, std::size_t size, std::string tail) {
    return [=](const std::string& path, const TempTree&) {
        WriteRepeated(path, head, filler, size, tail);
    };
}

// The nesting sits between head and tail. Where the tail carries data, as in PartNestedDeep, the
// reader has to come back out of all the levels to find it.
Make Nested(std::string head, std::string open, std::string middle, std::string close,
            std::string tail) {
    return [=](const std::string& path, const TempTree&) {
        WriteNested(path, head, open, kDeep, middle, close, tail);
    };
}

// content in UTF-16 little-endian with its byte order mark (content is ASCII).
std::string Utf16(const std::string& content) {
    // The byte order mark for little-endian order, low byte first.
    std::string wide = "\xFF\xFE";
    for (const char c : content) {
        // Low byte, then a zero high byte: the letter A becomes 41 00 in hexadecimal. The zero is
        // appended as a character and does not end the string.
        wide += c;
        wide += '\0';
    }
    return wide;
}

// Nine levels of ten references each: a billion "lol" to a parser that expands entities.
std::string BillionLaughs() {
    std::string doctype = "<!DOCTYPE lolz [<!ENTITY lol0 \"lol\">";
    // Each level refers ten times to the one before: lol1 stands for 10 copies, lol2 for 100, lol9
    // for 1,000,000,000. At three bytes a copy that is about 2,861 MiB, more than the plain
    // build's limit, from a very short text.
    for (int level = 1; level <= 9; ++level) {
        doctype += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) {
            doctype += "&lol" + std::to_string(level - 1) + ";";
        }
        doctype += "\">";
    }
    // Closes the document type only. The caller appends the root element, and with it the
    // reference that would start the expansion.
    return doctype + "]>";
}

// A file beside the one under test that an external entity names.
Make WithExternalEntity(std::string before, std::string after) {
    return [=](const std::string& path, const TempTree& tree) {
        // Its text is easy to recognise. The row expects the reference itself as the name, so this
        // content must not turn up in what the reader holds.
        const std::string secret = tree.Write("secret.txt", "SECRET-CONTENT");
        Text("<!DOCTYPE c [<!ENTITY secret SYSTEM \"file://" + secret + "\">]>" + before +
             "&secret;" + after)(path, tree);
    };
}

// Ends inside the Name element, so whatever follows it becomes the discipline's name.
const std::string kConfigurationHead = "<DiagrammingConfiguration><Disciplines><Discipline><Name>";
const std::string kConfigurationTail =
    "</Name></Discipline></Disciplines></DiagrammingConfiguration>";
std::string Configuration(const std::string& name) {
    // The name is inserted without escaping. That lets a row pass entity references, arbitrary
    // bytes, or even a closing tag and a second Name element, as ConfigurationNameGivenTwice does.
    return kConfigurationHead + name + kConfigurationTail;
}
// Half of its 167 characters is 83: the whole first discipline and one more angle bracket. The
// truncated row still expects only Kept, so disciplines must not be taken over before the entire
// file has been parsed.
const std::string kTwoDisciplines =
    "<DiagrammingConfiguration><Disciplines><Discipline><Name>First</Name></Discipline>"
    "<Discipline><Name>Second</Name></Discipline></Disciplines></DiagrammingConfiguration>";

// The body goes straight below the root, unescaped, so a row can place any element or byte there.
std::string Managed(const std::string& body) {
    return "<PIDQuarnLibraryConfiguration>" + body + "</PIDQuarnLibraryConfiguration>";
}
// What the good managed configuration gives, checked against the server.
const std::vector<std::string> kManagedHeld = {"root=PID_ROOT", "proxy=1002", "FLD-LINES"};

// The name stands in an attribute, whereas the configuration rows put theirs in element text.
// Entity references and odd bytes are thus tried in both places.
std::string Instance(const std::string& displayName) {
    return "<ClassDefinition><InstanceCatalog><Instance DISPLAY_NAME=\"" + displayName +
           "\"/></InstanceCatalog></ClassDefinition>";
}

// Shared by the truncated and the unreadable row: both expect kNoSymbol, so nothing of this part
// may come through.
const std::string kPart =
    "<Part name=\"Pump\"><Symbol name=\"Pump\" type=\"4\"><Object name=\"A\"/></Symbol></Part>";
// The state after a failed reading: zeros for the symbol and the part, with the object read
// earlier still there.
const std::vector<std::string> kNoSymbol = {"idType=0", "symbolType=0", "part=0", "Kept"};
// The two extreme part files expect this as well, so each must carry symbol type 4 and an object
// A. A bare Symbol file gives idType=1 and part=0 instead.
const std::vector<std::string> kPartRead = {"idType=2", "symbolType=4", "part=1", "Kept", "A"};

// Only its first half is used. An archive that breaks off yields an empty list rather than an
// error.
const std::string kArchive =
    "<SymbolArchive><Variant name=\"V\"><Symbol type=\"1\"/><Preview>iVBORw0KGgo=</Preview>"
    "</Variant></SymbolArchive>";

// Well-formed as a whole, so the truncated and the unreadable row fail for that one reason and not
// for their content.
const std::string kSnapshot =
    R"({"serverVersion": [5, 3, 0], "classes": [{"id": "A"}, {"id": "B", "parents": ["A"]}]})";
// A refused snapshot must leave the one loaded before it fully in place; there is no partial
// replacement.
const std::vector<std::string> kSnapshotKept = {"kept", "KEPT"};

// A snapshot of a root class and 999,999 classes below it.
Make MillionClasses() {
    return [](const std::string& path, const TempTree&) {
        // The text goes straight to the file instead of being collected in a string, which would
        // raise the peak memory that the test measures.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        // The root stands apart from the loop because it has no parents and no comma before it.
        file << R"({"serverVersion": [5, 3, 0], "classes": [{"id": "C0"})";
        // Runs from 1 to 999,999, which together with C0 makes 1,000,000 classes, each a direct
        // child of the root.
        for (int i = 1; i < 1000000; ++i) {
            file << R"(, {"id": "C)" << i << R"(", "parents": ["C0"]})";
        }
        file << "]}";
    };
}

// Must come after the strings above, since variables in one file are initialised in the order of
// their definition. The integer rows sit just past the limits: 2147483648 is one more than a
// 32-bit int holds. 4294967297 cut to 32 bits would become 1, so the expected symbolType=0 shows
// that the value is dropped and not wrapped. Configuration rows that are read list the new name
// after Kept, because the earlier discipline remains.
const Case kCases[] = {
    // The schematic library configuration file.
    {"ConfigurationNotWellFormed",
     Reader::SchematicConfiguration,
     Text(kConfigurationHead + "Half</Name></Oops>"),
     Answer::Shown,
     70055010,
     {"could not be read: line 1"},
     {"Kept"}},
    {"ConfigurationTruncated",
     Reader::SchematicConfiguration,
     Truncated(kTwoDisciplines),
     Answer::Shown,
     70055010,
     {"could not be read"},
     {"Kept"}},
    {"ConfigurationEmpty",
     Reader::SchematicConfiguration,
     Text(""),
     Answer::Shown,
     70055010,
     {"could not be read: line 1: No document element found"},
     {"Kept"}},
    {"ConfigurationIsAFolder",
     Reader::SchematicConfiguration,
     Folder(),
     Answer::Shown,
     4720008,
     {"does not exist"},
     {"Kept"}},
    {"ConfigurationUnreadable",
     Reader::SchematicConfiguration,
     Unreadable(Configuration("Hidden")),
     Answer::Shown,
     70055010,
     {"Permission denied"},
     {"Kept"},
     true},
    {"ConfigurationInUtf16",
     Reader::SchematicConfiguration,
     Text(Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + Configuration("Wide"))),
     Answer::Read,
     0,
     {},
     {"Kept", "Wide"}},
    {"ConfigurationInLatin1",
     Reader::SchematicConfiguration,
     Text("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Configuration("Caf\xE9")),
     Answer::Read,
     0,
     {},
     {"Kept", "Caf\xC3\xA9"}},
    {"ConfigurationNotUtf8",
     Reader::SchematicConfiguration,
     Text(Configuration("Caf\xE9\xFF")),
     Answer::Read,
     0,
     {},
     {"Kept", "Caf\xE9\xFF"}},
    {"ConfigurationEntityDefinitions",
     Reader::SchematicConfiguration,
     Text(BillionLaughs() + Configuration("&lol9;")),
     Answer::Read,
     0,
     {},
     {"Kept", "&lol9;"}},
    {"ConfigurationExternalEntity",
     Reader::SchematicConfiguration,
     WithExternalEntity(kConfigurationHead, kConfigurationTail),
     Answer::Read,
     0,
     {},
     {"Kept", "&secret;"}},
    {"ConfigurationNestedDeep",
     Reader::SchematicConfiguration,
     Nested(kConfigurationHead + "Deep</Name>", "<x>", "", "</x>",
            "</Discipline></Disciplines></DiagrammingConfiguration>"),
     Answer::Read,
     0,
     {},
     {"Kept", "Deep"}},
    {"Configuration100MB",
     Reader::SchematicConfiguration,
     Repeated("<DiagrammingConfiguration><!--", "padding ", k100MB,
              "--><Disciplines><Discipline><Name>After 100 MB</Name></Discipline></Disciplines>"
              "</DiagrammingConfiguration>"),
     Answer::Read,
     0,
     {},
     {"Kept", "After 100 MB"}},
    {"ConfigurationNameGivenTwice",
     Reader::SchematicConfiguration,
     Text(Configuration("First</Name><Name>Second")),
     Answer::Read,
     0,
     {},
     {"Kept", "First"}},

    // The managed library configuration file, read after a good one and checked.
    {"ManagedNotWellFormed",
     Reader::ManagedConfiguration,
     Text("<PIDQuarnLibraryConfiguration><Proxy_Attribute_ID>7"),
     Answer::Shown,
     70055010,
     {"could not be read"},
     kManagedHeld},
    {"ManagedIsAFolder",
     Reader::ManagedConfiguration,
     Folder(),
     Answer::Shown,
     70055008,
     {},
     kManagedHeld},
    {"ManagedIntegerOutOfRange",
     Reader::ManagedConfiguration,
     Text(Managed("<Proxy_Attribute_ID>2147483648</Proxy_Attribute_ID>")),
     Answer::Read,
     0,
     {},
     kManagedHeld},
    {"ManagedOlderFormatIntegerOutOfRange",
     Reader::ManagedConfiguration,
     Text("<Quarninformation Proxy_Attribute_ID=\"-2147483649\"/>"),
     Answer::Read,
     0,
     {},
     kManagedHeld},
    {"ManagedOneMegabyteId",
     Reader::ManagedConfiguration,
     Text(Managed("<Classification_Root_ID>" + std::string(1u << 20, 'C') +
                  "</Classification_Root_ID>")),
     Answer::Message,
     70055701,
     {},
     {"root=", "proxy=1002", "FLD-LINES"}},
    {"ManagedNotUtf8",
     Reader::ManagedConfiguration,
     Text(Managed("<Line_Type_Folder_List><Folder ID=\"FLD-\xE9\"/></Line_Type_Folder_List>")),
     Answer::Read,
     0,
     {},
     {"root=PID_ROOT", "proxy=1002", "FLD-LINES"}},

    // Class-definition files: the file beside good.xml in an attribute's folder.
    {"ClassesNotWellFormed",
     Reader::ClassDefinition,
     Text("<ClassDefinition><InstanceCatalog>"),
     Answer::Shown,
     70055010,
     {"could not be read"},
     {"Kept"}},
    {"ClassesFileIsAFolder", Reader::ClassDefinition, Folder(), Answer::Read, 0, {}, {"Kept"}},
    {"ClassesUnreadable",
     Reader::ClassDefinition,
     Unreadable(Instance("Hidden")),
     Answer::Shown,
     70055010,
     {"Permission denied"},
     {"Kept"},
     true},
    {"ClassesNotUtf8",
     Reader::ClassDefinition,
     Text(Instance("Caf\xE9")),
     Answer::Read,
     0,
     {},
     {"Caf\xE9", "Kept"}},
    {"ClassesEntityDefinitions",
     Reader::ClassDefinition,
     Text(BillionLaughs() + Instance("&lol9;")),
     Answer::Read,
     0,
     {},
     {"&lol9;", "Kept"}},
    {"ClassesNestedDeep",
     Reader::ClassDefinition,
     Nested("<ClassDefinition><InstanceCatalog><Instance DISPLAY_NAME=\"Deep\">", "<x>", "", "</x>",
            "</Instance></InstanceCatalog></ClassDefinition>"),
     Answer::Read,
     0,
     {},
     {"Deep", "Kept"}},

    // Symbol definition files and parts.
    {"SymbolNotWellFormed",
     Reader::SymbolFile,
     Text("<Symbol type=\"4\"><Object name=\"A\">"),
     Answer::Read,
     0,
     {},
     kNoSymbol},
    {"SymbolTruncated", Reader::SymbolFile, Truncated(kPart), Answer::Read, 0, {}, kNoSymbol},
    {"SymbolFileIsAFolder", Reader::SymbolFile, Folder(), Answer::Read, 0, {}, kNoSymbol},
    {"SymbolUnreadable",
     Reader::SymbolFile,
     Unreadable(kPart),
     Answer::Read,
     0,
     {},
     kNoSymbol,
     true},
    {"SymbolTypeOutOfRange",
     Reader::SymbolFile,
     Text("<Symbol type=\"4294967297\"><Object name=\"A\"/></Symbol>"),
     Answer::Read,
     0,
     {},
     {"idType=1", "symbolType=0", "part=0", "Kept", "A"}},
    {"SymbolNotUtf8",
     Reader::SymbolFile,
     Text("<Symbol type=\"4\"><Object name=\"Caf\xE9\"/></Symbol>"),
     Answer::Read,
     0,
     {},
     {"idType=1", "symbolType=4", "part=0", "Kept", "Caf\xE9"}},
    {"Part100MB",
     Reader::SymbolFile,
     Repeated("<Part name=\"Big\"><!--", "padding ", k100MB,
              "--><Symbol type=\"4\"><Object name=\"A\"/></Symbol></Part>"),
     Answer::Read,
     0,
     {},
     kPartRead},
    {"PartNestedDeep",
     Reader::SymbolFile,
     Nested("<Part name=\"P\"><Symbol type=\"4\">", "<x>", "", "</x>",
            "<Object name=\"A\"/></Symbol></Part>"),
     Answer::Read,
     0,
     {},
     kPartRead},

    // Symbol archives and their previews.
    {"ArchiveNotWellFormed",
     Reader::SymbolArchive,
     Text("<SymbolArchive><Variant name=\"V\">"),
     Answer::Read,
     0,
     {},
     {}},
    {"ArchiveTruncated", Reader::SymbolArchive, Truncated(kArchive), Answer::Read, 0, {}, {}},
    {"ArchiveVariantNameClimbs",
     Reader::SymbolArchive,
     Text("<SymbolArchive><Variant name=\"../../escape\"><Symbol/><Preview>iVBORw0KGgo=</Preview>"
          "</Variant></SymbolArchive>"),
     Answer::Read,
     0,
     {},
     {"../../escape", "bad~%2E%2E%2F%2E%2E%2Fescape.png"}},
    {"ArchivePreviewFormatClimbs",
     Reader::SymbolArchive,
     Text("<SymbolArchive><Variant name=\"V\"><Symbol/><Preview format=\"../x\">iVBORw0KGgo="
          "</Preview></Variant></SymbolArchive>"),
     Answer::Read,
     0,
     {},
     {"V", "(no preview)"}},

    // The managed-server snapshot, loaded over a good one.
    {"SnapshotNotWellFormed",
     Reader::Snapshot,
     Text(R"({"classes": [)"),
     Answer::Refused,
     0,
     {"not valid JSON"},
     kSnapshotKept},
    {"SnapshotTruncated",
     Reader::Snapshot,
     Truncated(kSnapshot),
     Answer::Refused,
     0,
     {"not valid JSON"},
     kSnapshotKept},
    {"SnapshotEmpty",
     Reader::Snapshot,
     Text(""),
     Answer::Refused,
     0,
     {"not valid JSON"},
     kSnapshotKept},
    {"SnapshotIsAFolder",
     Reader::Snapshot,
     Folder(),
     Answer::Refused,
     0,
     {"cannot be opened"},
     kSnapshotKept},
    {"SnapshotUnreadable",
     Reader::Snapshot,
     Unreadable(kSnapshot),
     Answer::Refused,
     0,
     {"cannot be opened"},
     kSnapshotKept,
     true},
    {"SnapshotNotUtf8",
     Reader::Snapshot,
     Text("{\"classes\": [{\"id\": \"caf\xE9\"}]}"),
     Answer::Refused,
     0,
     {"not valid JSON", "ill-formed UTF-8"},
     kSnapshotKept},
    {"SnapshotNestedDeep",
     Reader::Snapshot,
     Nested(R"({"deep": )", "[", "", "]", "}"),
     Answer::Refused,
     0,
     {"/deep: unknown key"},
     kSnapshotKept},
    {"SnapshotIntegerOutOfRange",
     Reader::Snapshot,
     Text(R"({"serverVersion": [5, 4294967296, 0]})"),
     Answer::Refused,
     0,
     {"/serverVersion/1: is out of range"},
     kSnapshotKept},
    {"SnapshotKeyGivenTwice",
     Reader::Snapshot,
     Text(R"({"classes": [{"id": "A", "parents": [], "id": "B"}]})"),
     Answer::Refused,
     0,
     {"/classes/0/id: key given twice"},
     kSnapshotKept},
    {"SnapshotDatasetClimbs",
     Reader::Snapshot,
     Text(
         R"({"serverVersion": [5, 3, 0], "items": [{"id": "I", "revision": "A", "datasets": [{"kind": "Text", "file": "../outside.xml"}]}]})"),
     Answer::Refused,
     0,
     {"/items/0/datasets/0/file"},
     kSnapshotKept},
    {"SnapshotItemIdWithASeparator",
     Reader::Snapshot,
     Text(R"({"serverVersion": [5, 3, 0], "items": [{"id": "A/B", "revision": "A"}]})"),
     Answer::Refused,
     0,
     {"/items/0/id: must not be empty and must hold no '/'"},
     kSnapshotKept},
    {"SnapshotOfAMillionClasses",
     Reader::Snapshot,
     MillionClasses(),
     Answer::Read,
     0,
     {},
     {"new", "C0 with 999999 classes below"}},

    // The inspector's host profile.
    {"ProfileNotJson",
     Reader::HostProfile,
     Text(R"({"mode": )"),
     Answer::Refused,
     0,
     {"not valid JSON"},
     {}},
    {"ProfileEmpty", Reader::HostProfile, Text(""), Answer::Refused, 0, {"not valid JSON"}, {}},
    {"ProfileIsAFolder",
     Reader::HostProfile,
     Folder(),
     Answer::Refused,
     0,
     {"cannot be read: it is a folder"},
     {}},
    {"ProfileUnreadable",
     Reader::HostProfile,
     Unreadable("{}"),
     Answer::Refused,
     0,
     {"cannot be read: Permission denied"},
     {},
     true},
    {"ProfileNotUtf8",
     Reader::HostProfile,
     Text("{\"application\": \"caf\xE9\"}"),
     Answer::Refused,
     0,
     {"not valid JSON", "ill-formed UTF-8"},
     {}},
    {"ProfileNestedDeep",
     Reader::HostProfile,
     Nested(R"({"environment": )", "[", "", "]", "}"),
     Answer::Refused,
     0,
     {"environment: must be an object"},
     {}},
    {"ProfileKeyGivenTwice",
     Reader::HostProfile,
     Text(R"({"preferences": {"A": 1, "B": 2, "A": "one"}})"),
     Answer::Refused,
     0,
     {"preferences.A: given twice"},
     {}},
    {"ProfileIntegerAboveInt",
     Reader::HostProfile,
     Text(R"({"preferences": {"A": 4294967296}})"),
     Answer::Refused,
     0,
     {"preferences.A: 4294967296 is out of range"},
     {}},
    {"ProfileIntegerBelowInt",
     Reader::HostProfile,
     Text(R"({"preferences": {"A": -2147483649}})"),
     Answer::Refused,
     0,
     {"preferences.A: -2147483649 is out of range"},
     {}},
    {"ProfileIntegersAtTheEnds",
     Reader::HostProfile,
     Text(R"({"preferences": {"A": 2147483647, "B": -2147483648}})"),
     Answer::Read,
     0,
     {},
     {"A=2147483647", "B=-2147483648"}},
    {"ProfileNumberBeyondADouble",
     Reader::HostProfile,
     Text(R"({"preferences": {"A": 1e400}})"),
     Answer::Refused,
     0,
     {"not valid JSON", "number overflow"},
     {}},
    {"ProfileNulInAText",
     Reader::HostProfile,
     Text(R"({"environment": {"APP_DIR": "/plant\u0000/other"}})"),
     Answer::Refused,
     0,
     {"environment.APP_DIR: holds a NUL character"},
     {}},
    {"ProfileNulInAName",
     Reader::HostProfile,
     Text(R"({"translations": {"title\u0000x": "T"}})"),
     Answer::Refused,
     0,
     {"translations.title\\u0000x: the name holds a NUL character"},
     {}},
    {"ProfileVariableNameWithEquals",
     Reader::HostProfile,
     Text(R"({"environment": {"A=B": "x"}})"),
     Answer::Refused,
     0,
     {"environment.A=B: is no environment variable name"},
     {}},
};

class HostileFile : public testing::TestWithParam<Case> {};

// Reads as the nobody user when the process runs as root, for whom a file of mode 0 stays
// readable; the test is skipped when the effective user cannot be changed.
Reading ReadAsSomeoneWithoutRights(const Case& c, const TempTree& tree, const std::string& path,
                                   bool& skipped) {
    const uid_t nobody = 65534;
    // The effective user decides about file access, so that is the one tested. An ordinary user
    // skips the switch and reads directly.
    const bool root = ::geteuid() == 0;
    if (root) {
        // Mode 755 on the tree's root lets the other user reach the file. Otherwise the reading
        // would fail at the folder and not at the file under test. It has to happen before the
        // switch, while the process may still change the mode.
        fs::permissions(tree.Root(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        if (::seteuid(nobody) != 0) {
            // The reading returned here is empty, so the caller must look at skipped before it
            // checks anything.
            skipped = true;
            return {};
        }
    }
    Reading reading = Read(c.reader, tree, path);
    // seteuid changes only the effective user; the real one is still root, which makes the way
    // back possible. It is needed for the rest of the test, including work on the tree that root
    // owns. A failure is recorded, but the reading is still returned.
    if (root && ::seteuid(0) != 0) {
        ADD_FAILURE() << "cannot become root again";
    }
    return reading;
}

// A failed ASSERT leaves only this function. The caller still goes on to compare what the reader
// holds.
void ExpectAnswer(const Case& c, const Reading& reading, const std::string& path) {
    std::vector<Display> errors;
    std::vector<Display> messages;
    // Splits the displays into two groups; whatever is not an error counts as a message.
    for (const Display& display : reading.displays) {
        (display.kind == Display::Kind::Error ? errors : messages).push_back(display);
    }
    // Refused rows search this text. Shown rows replace it with the text of the error display.
    std::string text = reading.refusal;
    switch (c.answer) {
        case Answer::Read:
            // The first display is looked up only when the check fails, and then the list has at
            // least one entry.
            EXPECT_THAT(reading.displays, testing::IsEmpty()) << reading.displays[0].text;
            EXPECT_EQ(reading.refusal, "");
            break;
        case Answer::Shown:
            // Asserted, because the next lines take the first element. The messages are not
            // examined for these rows.
            ASSERT_EQ(errors.size(), 1u) << "one error display";
            EXPECT_EQ(errors[0].code, c.code);
            text = errors[0].text;
            if (c.code != 70055008) {  // that code's catalogue text has no file in it
                EXPECT_THAT(text, HasSubstr(path));
            }
            break;
        case Answer::Message:
            // A message must not come with an error: the file itself was readable, and only the
            // check of its content had something to say.
            EXPECT_THAT(errors, testing::IsEmpty());
            ASSERT_EQ(messages.size(), 1u) << "one message display";
            EXPECT_EQ(messages[0].code, c.code);
            break;
        case Answer::Refused:
            // The refusal has to name the file, whatever else the row asks of its text.
            EXPECT_THAT(reading.refusal, HasSubstr(path));
            break;
    }
    for (const std::string& part : c.says) {
        EXPECT_THAT(text, HasSubstr(part));
    }
}

TEST_P(HostileFile, GetsItsAnswerWithinBoundsAndKeepsWhatWasRead) {
    const Case& c = GetParam();
    // Lives until the end of the test, so the files are still there when the held content is
    // compared.
    const TempTree tree;
    ::setenv("TMPDIR", tree.Folder("tmp").c_str(), 1);  // the host's temporary directory
    // Prepare decides where the file belongs for this reader, so it has to run before make can
    // write there.
    const std::string path = Prepare(c.reader, tree);
    c.make(path, tree);
    // Started after the file has been written: producing 100 MB or a million classes does not
    // count towards the limit.
    const Stopwatch watch;
    bool skipped = false;
    const Reading reading = c.unreadable ? ReadAsSomeoneWithoutRights(c, tree, path, skipped)
                                         : Read(c.reader, tree, path);
    // Has to come before all checks, since the reading is empty in this case and would fail them.
    if (skipped) {
        GTEST_SKIP() << "running as root without the right to become another user: a file of "
                        "mode 0 stays readable";
    }
    // Both figures are recorded for passing tests too, so a report shows how close a reader comes
    // to its limits.
    RecordProperty("seconds", std::to_string(watch.Seconds()));
    RecordProperty("peakMiB", std::to_string(PeakMemoryMiB()));
    EXPECT_LT(watch.Seconds(), kMaximumSeconds);
    // The peak covers the whole process so far, including the writing of the file, and cannot fall
    // again. Several rows run in one process would therefore be charged with the largest before
    // them.
    EXPECT_LT(PeakMemoryMiB(), kMaximumMiB);
    ExpectAnswer(c, reading, path);
    // Checked for each kind of answer: after an error or a refusal this is the proof that earlier
    // content survived.
    EXPECT_THAT(reading.held, ElementsAreArray(c.held));
}

// Uses the row's name as the suffix of the test name, so one case can be run alone with a filter
// such as *ConfigurationEmpty.
INSTANTIATE_TEST_SUITE_P(Readers, HostileFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace HardeningTests

// The host's XML services over pugixml: the service table walked over real
// files (nodes of every kind, siblings to the end, child elements by tag among
// direct children only), parse errors with their line, files that cannot be read,
// a DOCTYPE that names external entities (never loaded), null arguments, and the
// symbol-authoring library's readers of texts, integers and lists.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/core/UString.h"
#include "host/diagramminglibauthor/XMLReaders.h"
#include "host/reference/HostCalls.h"
#include "host/xml/BRIXXML.h"

namespace {

namespace fs = std::filesystem;
namespace Xml = Vantor::DiagrammingLibAuthor;
using Vantor::UString;
using Vantor::Reference::HostCalls;

// Parses XML files through the service table and compares the nodes, texts, errors and call counts
// that come back. Table() sets the table up, Parsed holds one parser for a scope, and ChildNames
// and Attribute read its nodes. Tests that depend on exact bytes write their own files through
// ScratchFiles, while the reader tests start from the root element that Readers has checked. Nodes
// are used only while the parser that gave them is alive. Call counts are shared by the process,
// so a test that checks them resets them first.
std::string Fixture(const std::string& name) {
    return std::string(REUSO_FIXTURES_DIR) + "/xml/" + name;
}

// The table, made ready once.
const BRIXXML_service_table_s& Table() {
    // The initialiser of a local static runs on the first call only, so the table pointer is read
    // after BRIXXML_init has set it, and later calls add nothing to the count of that function.
    static const BRIXXML_service_table_s* const table = [] {
        BRIXXML_init();
        return pvtbl_brixxml;
    }();
    return *table;
}

// A parser that has parsed one file; released at the end of the scope.
class Parsed {
public:
    // A failed parse is stored in result and not asserted here, because the error tests need an
    // object whose parse has failed. Tests that need a document check ok() first.
    explicit Parsed(const std::string& path) : parser(Table().create_parser()) {
        result = Table().parse_file(parser, path.c_str(), 0, 6);
    }
    // Runs after a failed parse as well; release_parser accepts null, so a parser that could not
    // be created needs no special case.
    ~Parsed() { Table().release_parser(parser); }
    // A copy would hold the same parser and release it a second time.
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;

    bool ok() const { return parser != nullptr && result == 0; }
    XERCES_DOM_node* document() const { return Table().ask_document(parser); }
    // After a failed parse document() is null, and ask_root_element answers null for null, so this
    // gives null too.
    XERCES_DOM_node* root() const { return Table().ask_root_element(document()); }
    // The reason of the failure ("" when there is none) and its line.
    std::string error(int& line) const {
        // ask_parse_error writes the line even when there is no error, 0 in that case. Its null
        // reason has to be replaced, since a std::string must not be built from a null pointer.
        const char* reason = Table().ask_parse_error(parser, &line);
        return reason ? reason : "";
    }

    BRIXXML_parser_t parser;
    int result = -1;
};

// The names of a node's children, in order, walked with next sibling to its end.
std::vector<std::string> ChildNames(XERCES_DOM_node* node) {
    // A node without children gives an empty list, and so does null, because ask_first_child
    // answers null for it.
    std::vector<std::string> names;
    for (XERCES_DOM_node* child = Table().ask_first_child(node); child != nullptr;
         child = Table().ask_next_sibling(child)) {
        names.emplace_back(Table().ask_node_name(child));
    }
    return names;
}

std::string Attribute(XERCES_DOM_node* node, const char* name) {
    // The reader leaves its output alone when the attribute is missing, so this marker comes back
    // for an absent attribute while an empty one gives "".
    UString value("(absent)");
    Xml::GetXMLStringAttribute(node, name, value);
    return value.utf8();
}

// A fresh directory under $TMPDIR for files written byte by byte.
class ScratchFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, which is why it is handed the string's own writable
        // buffer. root is set only after it succeeds; after a failure root stays empty and
        // TearDown has nothing to remove.
        std::string pattern = (fs::temp_directory_path() / "xml-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = root / name;
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before a parser opens it. Binary mode and the string's own length keep line breaks and
        // NUL bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path root;
};

// ---------------------------------------------------------------------------
// The table

TEST(XmlServices, InitMakesTheTableReadyAndASecondInitKeepsIt) {
    // Other tests may have run BRIXXML_init already, so the count has to start again here. Both
    // calls below are counted, although the second leaves the table as it is.
    HostCalls::Reset();
    BRIXXML_init();
    const BRIXXML_service_table_s* table = pvtbl_brixxml;
    ASSERT_NE(table, nullptr);
    BRIXXML_init();
    EXPECT_EQ(pvtbl_brixxml, table);
    EXPECT_EQ(HostCalls::Of("BRIXXML_init"), 2u);
}

TEST(XmlServices, WalksEveryKindOfChildNodeToTheEnd) {
    const Parsed file(Fixture("walk.xml"));
    ASSERT_TRUE(file.ok());
    // Starts at a value that no outcome gives, so the 0 checked below must have been written by
    // the call.
    int line = -1;
    EXPECT_EQ(file.error(line), "") << "no error after a successful parse";
    EXPECT_EQ(line, 0);

    EXPECT_STREQ(Table().ask_node_name(file.document()), "#document");
    EXPECT_EQ(ChildNames(file.document()), (std::vector<std::string>{"#comment", "Root"}))
        << "the XML declaration is not a node";

    XERCES_DOM_node* root = file.root();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(Table().ask_tag_name(root), "Root");
    // Comments, text and CDATA sections have fixed names that begin with #, while an element gives
    // its tag and a processing instruction its target. Hence "target" is in this list although it
    // is no element.
    EXPECT_EQ(ChildNames(root),
              (std::vector<std::string>{"#comment", "#text", "First", "target", "#cdata-section",
                                        "Second", "First", "Indented"}));

    XERCES_DOM_node* indented = Table().ask_first_child_element(root, "Indented");
    EXPECT_EQ(ChildNames(indented), (std::vector<std::string>{"A"}))
        << "white space alone between nodes (indentation) is no node";

    // The root's first child is the comment, so its next sibling is the text node, as in the list
    // above.
    XERCES_DOM_node* text = Table().ask_next_sibling(Table().ask_first_child(root));
    EXPECT_STREQ(Table().ask_node_name(text), "#text");
    EXPECT_STREQ(Table().ask_tag_name(text), "") << "a text node has no tag";
    EXPECT_EQ(Table().ask_first_child(text), nullptr);
}

TEST(XmlServices, FirstChildElementLooksOnlyAtDirectChildElementsWithTheExactTag) {
    const Parsed file(Fixture("walk.xml"));
    ASSERT_TRUE(file.ok());
    XERCES_DOM_node* root = file.root();

    XERCES_DOM_node* first = Table().ask_first_child_element(root, "First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Attribute(first, "id"), "1") << "the first of two, not the nested one";
    XERCES_DOM_node* second = Table().ask_first_child_element(root, "Second");
    EXPECT_EQ(Attribute(Table().ask_first_child_element(second, "First"), "id"), "nested");

    EXPECT_EQ(Table().ask_first_child_element(root, "Nested"), nullptr) << "a grandchild";
    EXPECT_EQ(Table().ask_first_child_element(root, "first"), nullptr) << "case matters";
    EXPECT_EQ(Table().ask_first_child_element(root, "target"), nullptr)
        << "a processing instruction is not an element";
    // Text and document nodes report "" as their tag, yet an empty tag must not match them or
    // anything else.
    EXPECT_EQ(Table().ask_first_child_element(root, ""), nullptr);
    // The document counts as a parent too, so the root element can be found by its tag from there.
    EXPECT_EQ(Table().ask_first_child_element(file.document(), "Root"), root);
}

TEST(XmlServices, RootElementIsAskedOfTheDocumentOnly) {
    const Parsed file(Fixture("walk.xml"));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(Table().ask_root_element(file.root()), nullptr);
    EXPECT_STREQ(Table().ask_tag_name(file.document()), "");
}

TEST(XmlServices, EveryOperationCountsItselfUnderItsOwnName) {
    // Makes the table ready before the reset; otherwise a first use inside the block would add
    // BRIXXML_init to the counts.
    Table();
    HostCalls::Reset();
    {
        // The inner block ends the life of this object before the counts are read, so that
        // release_parser is among them. The constructor accounts for create_parser and parse_file,
        // and ok() calls nothing in the table.
        const Parsed file(Fixture("walk.xml"));
        ASSERT_TRUE(file.ok());
        int line = 0;
        file.error(line);
        // Counts twice, once for ask_document and once for ask_root_element, so the node is kept
        // in a variable and root() is not called again.
        XERCES_DOM_node* root = file.root();
        Table().ask_tag_name(root);
        Table().ask_first_child_element(root, "First");
        Table().ask_node_name(Table().ask_next_sibling(Table().ask_first_child(root)));
    }
    for (const char* name :
         {"BRIXXML::create_parser", "BRIXXML::parse_file", "BRIXXML::ask_parse_error",
          "BRIXXML::release_parser", "BRIXXML::ask_document", "BRIXXML::ask_root_element",
          "BRIXXML::ask_tag_name", "BRIXXML::ask_first_child_element", "BRIXXML::ask_first_child",
          "BRIXXML::ask_node_name", "BRIXXML::ask_next_sibling"}) {
        EXPECT_EQ(HostCalls::Of(name), 1u) << name;
    }
    // Eleven names with one call each. The total also shows that no operation counts a second one
    // while doing its work, which the loop over the names alone would miss.
    EXPECT_EQ(HostCalls::Total(), 11u);
}

// ---------------------------------------------------------------------------
// Parse errors

struct MalformedCase {
    const char* file;
    int line;
    const char* reason;
};

TEST(XmlServices, AMalformedFileFailsWithItsReasonAndLine) {
    const MalformedCase cases[] = {
        {"unclosed_at_end.xml", 4, "Start-end tags mismatch"},
        {"broken_tag.xml", 4, "Error parsing start element tag"},
        {"mismatched_end.xml", 5, "Start-end tags mismatch"},
        {"empty.xml", 1, "No document element found"},
    };
    for (const MalformedCase& each : cases) {
        SCOPED_TRACE(each.file);
        const Parsed file(Fixture(each.file));
        // The parser has to exist even though the parse failed, because it is what carries the
        // reason and the line.
        ASSERT_NE(file.parser, nullptr);
        EXPECT_NE(file.result, 0);
        int line = -1;
        EXPECT_EQ(file.error(line), each.reason);
        EXPECT_EQ(line, each.line);
        EXPECT_EQ(file.document(), nullptr) << "no document after a failed parse";
        EXPECT_EQ(file.root(), nullptr);
    }
}

TEST(XmlServices, AFileThatCannotBeReadFailsWithLineZero) {
    for (const std::string& path : {Fixture("missing.xml"), std::string(REUSO_FIXTURES_DIR),
                                    std::string(""), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        const Parsed file(path);
        EXPECT_NE(file.result, 0);
        int line = -1;
        const std::string reason = file.error(line);
        EXPECT_NE(reason, "");
        EXPECT_EQ(line, 0);
        EXPECT_EQ(file.document(), nullptr);
    }
    int line = -1;
    // The temporary parser is released at the end of this statement; error() returns a copy of the
    // reason, so the comparison does not depend on the parser's memory afterwards.
    EXPECT_EQ(Parsed(Fixture("missing.xml")).error(line),
              "file cannot be opened: No such file or directory");
}

TEST(XmlServices, ParsingAgainReplacesTheDocumentAndTheError) {
    const Parsed file(Fixture("broken_tag.xml"));
    ASSERT_NE(file.result, 0);
    // Goes through the table directly, so file.result keeps the value of the first parse and
    // file.ok() stays false from here on. The outcome of each later parse is therefore checked
    // from its own return value.
    ASSERT_EQ(Table().parse_file(file.parser, Fixture("walk.xml").c_str(), 0, 6), 0);
    int line = -1;
    EXPECT_EQ(Table().ask_parse_error(file.parser, &line), nullptr);
    EXPECT_STREQ(Table().ask_tag_name(file.root()), "Root");

    // The third parse fails after a good one, which shows that neither the old document nor the
    // earlier lack of an error survives.
    EXPECT_NE(Table().parse_file(file.parser, Fixture("missing.xml").c_str(), 0, 6), 0);
    EXPECT_EQ(file.document(), nullptr) << "the failed parse dropped the earlier document";
    EXPECT_NE(Table().ask_parse_error(file.parser, &line), nullptr);
}

TEST_F(ScratchFiles, TheLineCountsEveryKindOfLineBreakAndEveryEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    };
    // "<r>", two lines, then "<b></r>": the mismatch is on line 3. The line breaks
    // after it would count if the offset were taken in the file's own bytes.
    const std::string after(8, '\n');
    // The same place has different offsets in the two encodings. Before "<b>" stand 11 UTF-16
    // units, 22 bytes with the byte order mark, but the text takes 15 bytes in UTF-8 without it: 3
    // for the tag, 2, 4, 2 for the line break, 3 and 1. An offset and the bytes it is counted in
    // must therefore belong together.
    const std::u16string utf16 = u"\xFEFF<r>\u00e9\U0001D11E\r\n\u4e2d\n<b></r>\n\n\n\n\n\n\n\n";
    std::string utf16le;
    std::string utf16be;
    for (const char16_t unit : utf16) {
        // Shifting fixes the byte order whatever the machine's own is: U+4E2D becomes 2D 4E in the
        // first string and 4E 2D in the second. The mark U+FEFF comes out as FF FE or FE FF, which
        // tells the parser the order.
        utf16le += static_cast<char>(unit & 0xFF);
        utf16le += static_cast<char>(unit >> 8);
        utf16be += static_cast<char>(unit >> 8);
        utf16be += static_cast<char>(unit & 0xFF);
    }
    const Case cases[] = {
        {"lf.xml", std::string("<r>\n\n<b></r>") + after, 3},
        {"crlf.xml", std::string("<r>\r\n\r\n<b></r>") + after, 3},
        {"cr.xml", std::string("<r>\r\r<b></r>") + after, 3},
        {"utf8-bom.xml", std::string("\xEF\xBB\xBF<r>\xC3\xA9\n\xE4\xB8\xAD\n<b></r>") + after, 3},
        {"latin1.xml",
         std::string("<?xml version=\"1.0\" "
                     "encoding=\"ISO-8859-1\"?><r>\xE9\xE9\xE9\xE9\xE9\xE9\n\xE9\n<b></r>") +
             after,
         3},
        {"utf16le.xml", utf16le, 3},
        {"utf16be.xml", utf16be, 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Parsed file(Write(each.name, each.bytes));
        EXPECT_NE(file.result, 0);
        int line = -1;
        EXPECT_EQ(file.error(line), "Start-end tags mismatch");
        EXPECT_EQ(line, each.line);
    }
}

// The s suffix keeps the length of the literals. Without it the first would stop at its first NUL
// and leave only the nine characters "<Symbol /" in the file.
TEST_F(ScratchFiles, ANulByteInTheTextIsNeverTakenForTheEndOfTheFile) {
    using namespace std::string_literals;
    // The file's last byte is '>', the one a NUL after "/" would stand for at the end.
    const Parsed cut(Write("cut.xml", "<Symbol /\0\0\0 name=\"x\">'#</Symbol>"s));
    // Had the NUL stood for the final '>', the tag would have closed as an empty element and the
    // parse would have succeeded.
    EXPECT_NE(cut.result, 0);
    int line = -1;
    EXPECT_EQ(cut.error(line), "Error parsing start element tag");
    EXPECT_EQ(line, 1);
    // Anywhere else a NUL ends what pugixml reads of the file, as with a copy of it.
    const Parsed text(Write("text.xml", "<r><a>x\0y</a></r>"s));
    // What is read here is "<r><a>x", which leaves both elements open.
    EXPECT_NE(text.result, 0);
    EXPECT_EQ(text.error(line), "Start-end tags mismatch");
}

TEST_F(ScratchFiles, AUtf16DocumentGivesUtf8Text) {
    std::string utf16le;
    // Low byte first, after a byte order mark, so the file is little-endian on any machine.
    for (const char16_t unit : std::u16string(u"\xFEFF<Name>Rohr\u00e9</Name>")) {
        utf16le += static_cast<char>(unit & 0xFF);
        utf16le += static_cast<char>(unit >> 8);
    }
    const Parsed file(Write("utf16.xml", utf16le));
    ASSERT_TRUE(file.ok());
    EXPECT_STREQ(Table().ask_tag_name(file.root()), "Name");
    UString text;
    // The reader looks among the children of the node it is given, so the root's own text is read
    // by passing the document.
    EXPECT_TRUE(Xml::GetXMLNodeStringValue(file.document(), "Name", text));
    EXPECT_EQ(text.utf8(), "Rohr\xC3\xA9");
}

// ---------------------------------------------------------------------------
// External entities and DTDs

TEST(XmlServices, ADoctypeNeverLoadsAnExternalEntityOrDtd) {
    const Parsed file(Fixture("external_entity.xml"));
    ASSERT_TRUE(file.ok()) << "a DOCTYPE with an internal subset is accepted";
    XERCES_DOM_node* root = file.root();
    EXPECT_STREQ(Table().ask_tag_name(root), "Root");
    EXPECT_EQ(ChildNames(file.document()), (std::vector<std::string>{"Root"}))
        << "the DOCTYPE is not a node";

    // An entity that is not expanded stays in the text as it was written, with its ampersand and
    // semicolon, and the element is still found.
    const struct {
        const char* element;
        const char* text;
    } values[] = {
        {"Value", "&secret;"},       // the external file is not read
        {"Remote", "&remote;"},      // nothing is fetched
        {"Internal", "&internal;"},  // declared entities are not expanded at all
        {"Predefined", "<a> & A"},   // the predefined ones and character references are
    };
    for (const auto& each : values) {
        UString text;
        EXPECT_TRUE(Xml::GetXMLNodeStringValue(root, each.element, text));
        EXPECT_EQ(text.utf8(), each.text) << each.element;
        EXPECT_EQ(text.find("EXTERNAL"), UString::npos) << each.element;
    }
    EXPECT_EQ(Attribute(root, "injected"), "(absent)")
        << "attribute defaults of the external DTD are not applied";
}

// ---------------------------------------------------------------------------
// Null arguments

TEST(XmlServices, NullArgumentsGiveNullEmptyOrFailure) {
    const BRIXXML_service_table_s& table = Table();
    EXPECT_NE(table.parse_file(nullptr, Fixture("walk.xml").c_str(), 0, 6), 0);
    // A value other than 0, so the check below shows that the line is written even when the parser
    // is null.
    int line = 7;
    EXPECT_EQ(table.ask_parse_error(nullptr, &line), nullptr);
    EXPECT_EQ(line, 0);
    table.release_parser(nullptr);
    EXPECT_EQ(table.ask_document(nullptr), nullptr);
    EXPECT_EQ(table.ask_root_element(nullptr), nullptr);
    EXPECT_STREQ(table.ask_tag_name(nullptr), "");
    EXPECT_EQ(table.ask_first_child_element(nullptr, "Root"), nullptr);
    EXPECT_EQ(table.ask_first_child(nullptr), nullptr);
    EXPECT_STREQ(table.ask_node_name(nullptr), "");
    EXPECT_EQ(table.ask_next_sibling(nullptr), nullptr);

    BRIXXML_parser_t parser = table.create_parser();
    ASSERT_NE(parser, nullptr);
    // A new parser has neither a document nor an error. A null reason therefore does not prove
    // that a parse succeeded; the result of parse_file does.
    EXPECT_EQ(table.ask_document(parser), nullptr) << "before any parse";
    EXPECT_EQ(table.ask_parse_error(parser, &line), nullptr) << "before any parse";
    // A null path is a failure with a reason of its own, kept in the parser, and the same parser
    // can still parse a file afterwards.
    EXPECT_NE(table.parse_file(parser, nullptr, 0, 6), 0);
    EXPECT_NE(table.ask_parse_error(parser, nullptr), nullptr) << "a null line is not written";
    ASSERT_EQ(table.parse_file(parser, Fixture("walk.xml").c_str(), 0, 6), 0);
    EXPECT_EQ(
        table.ask_first_child_element(table.ask_root_element(table.ask_document(parser)), nullptr),
        nullptr);
    table.release_parser(parser);

    // Each output starts with a value of its own, so the checks at the end show that a reader
    // returning false has neither cleared nor changed it.
    UString text("kept");
    int number = 5;
    std::vector<UString> list{"kept"};
    EXPECT_FALSE(Xml::GetXMLNodeStringValue(nullptr, "Text", text));
    EXPECT_FALSE(Xml::GetXMLNodeIntValue(nullptr, "Plain", number));
    EXPECT_FALSE(Xml::GetXMLNodeStringList(nullptr, "Class_List", "Class", "ID", list));
    EXPECT_FALSE(Xml::GetXMLStringAttribute(nullptr, "name", text));
    EXPECT_FALSE(Xml::GetXMLStringAttribute(nullptr, "list", list));
    EXPECT_FALSE(Xml::GetXMLIntAttribute(nullptr, "i-plain", number));
    EXPECT_EQ(text.utf8(), "kept");
    EXPECT_EQ(number, 5);
    EXPECT_EQ(list, std::vector<UString>{"kept"});
}

// ---------------------------------------------------------------------------
// The readers

class Readers : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so file is already parsed when this
    // runs. The checks stand here because a fatal assertion cannot be used in a constructor, and a
    // failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(file.ok());
        root = file.root();
        ASSERT_NE(root, nullptr);
    }
    Parsed file{Fixture("readers.xml")};
    XERCES_DOM_node* root = nullptr;
};

TEST_F(Readers, StringValueIsTheTextOfTheFirstDirectChildAsWritten) {
    const struct {
        const char* key;
        const char* text;
    } found[] = {
        {"Text", "Piping"}, {"Padded", "  two words  "},
        {"Empty", ""},      {"Mixed", "onetwo <three> "},
        {"Outer", ""},      // the text of a nested element is not its parent's
        {"Spaces", "   "},  // white space alone is still an element's text
    };
    for (const auto& each : found) {
        // The value is filled beforehand so that an empty element, which returns true and writes
        // "", differs from a missing one, which returns false and leaves "before".
        UString value("before");
        EXPECT_TRUE(Xml::GetXMLNodeStringValue(root, each.key, value)) << each.key;
        EXPECT_EQ(value.utf8(), each.text) << each.key;
    }
    for (const char* absent : {"Inner", "text", "", "Missing"}) {
        UString value("before");
        EXPECT_FALSE(Xml::GetXMLNodeStringValue(root, absent, value)) << absent;
        EXPECT_EQ(value.utf8(), "before") << absent;
    }
    UString value("before");
    // The key is six bytes long. Cut at its NUL it would be "Text" and would find the element read
    // above.
    EXPECT_FALSE(Xml::GetXMLNodeStringValue(root, UString(std::string("Text\0x", 6)), value))
        << "a key with a NUL byte names nothing";
}

TEST_F(Readers, IntValueTakesSignedDecimalsWithinIntOnly) {
    XERCES_DOM_node* integers = Table().ask_first_child_element(root, "Integers");
    ASSERT_NE(integers, nullptr);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. In the
    // rows with found set to false the value is a filler that the loop does not use.
    const struct {
        const char* key;
        bool found;
        int value;
    } cases[] = {
        {"Plain", true, 42},
        {"Spaced", true, 17},
        {"Negative", true, -5},
        {"Plus", true, 8},
        {"Zero", true, 0},
        {"Leading", true, 7},
        {"Max", true, 2147483647},
        {"Min", true, -2147483647 - 1},
        {"Commented", true, 42},
        {"Over", false, 0},
        {"Under", false, 0},
        {"Huge", false, 0},
        {"Junk", false, 0},
        {"Inside", false, 0},
        {"Hex", false, 0},
        {"Fraction", false, 0},
        {"Exponent", false, 0},
        {"SignOnly", false, 0},
        {"PlusOnly", false, 0},
        {"DoubleSign", false, 0},
        {"SpaceAfterSign", false, 0},
        {"Blank", false, 0},
        {"None", false, 0},
        {"Missing", false, 0},
    };
    for (const auto& each : cases) {
        // No row expects 99, so finding it afterwards means that the output was not touched.
        int value = 99;
        EXPECT_EQ(Xml::GetXMLNodeIntValue(integers, each.key, value), each.found) << each.key;
        EXPECT_EQ(value, each.found ? each.value : 99) << each.key;
    }
}

TEST_F(Readers, AttributesAreReadExactlyAndIntegersLikeElementText) {
    const struct {
        const char* key;
        bool found;
        const char* text;
    } texts[] = {
        {"name", true, "PID_ROOT"}, {"empty", true, ""},          {"spaced", true, "  padded  "},
        {"Name", false, "before"},  {"missing", false, "before"},
    };
    for (const auto& each : texts) {
        UString value("before");
        EXPECT_EQ(Xml::GetXMLStringAttribute(root, each.key, value), each.found) << each.key;
        EXPECT_EQ(value.utf8(), each.text) << each.key;
    }
    // Unlike the table for elements, these rows give the value expected afterwards, 99 where
    // nothing is read. The attributes "name" and "empty" exist and the string reader finds them,
    // but without a number in them the integer reader returns false.
    const struct {
        const char* key;
        bool found;
        int value;
    } integers[] = {
        {"i-plain", true, 42}, {"i-spaced", true, -17}, {"i-plus", true, 8},
        {"i-junk", false, 99}, {"i-over", false, 99},   {"name", false, 99},
        {"empty", false, 99},  {"missing", false, 99},
    };
    for (const auto& each : integers) {
        int value = 99;
        EXPECT_EQ(Xml::GetXMLIntAttribute(root, each.key, value), each.found) << each.key;
        EXPECT_EQ(value, each.value) << each.key;
    }
    UString value("before");
    EXPECT_FALSE(Xml::GetXMLStringAttribute(Table().ask_first_child(root), "name", value))
        << "a comment has no attributes";
}

TEST_F(Readers, NodeListTakesTheIdAttributeOrTheIdChildOfEachItemAndAppends) {
    std::vector<UString> list{"existing"};
    EXPECT_TRUE(Xml::GetXMLNodeStringList(root, "Class_List", "Class", "ID", list));
    // C1 to C4 follow the entry that was there before, in the order of the items.
    EXPECT_EQ(list, (std::vector<UString>{"existing", "C1", "C2", "C3", "C4"}));

    EXPECT_TRUE(Xml::GetXMLNodeStringList(root, "Folder_List", "Folder", "ID", list));
    EXPECT_EQ(list.back(), UString("F1")) << "a second list is appended";
    // Five entries were there before, so the folder list added exactly one.
    EXPECT_EQ(list.size(), 6u);

    std::vector<UString> none;
    EXPECT_TRUE(Xml::GetXMLNodeStringList(root, "No_Items", "Class", "ID", none))
        << "the key is there, with no items";
    EXPECT_TRUE(none.empty());
    // The result tells whether the list element was found, not whether it held a matching item:
    // true with nothing added here, false below, where the key itself is missing.
    EXPECT_TRUE(Xml::GetXMLNodeStringList(root, "Class_List", "Folder", "ID", none));
    EXPECT_TRUE(none.empty()) << "items are children with the item tag only";

    std::vector<UString> kept{"kept"};
    EXPECT_FALSE(Xml::GetXMLNodeStringList(root, "Missing_List", "Class", "ID", kept));
    EXPECT_FALSE(Xml::GetXMLNodeStringList(root, "Class", "Class", "ID", kept))
        << "the key is a direct child of the node";
    EXPECT_EQ(kept, std::vector<UString>{"kept"});
}

TEST_F(Readers, AttributeListSplitsOnCommasAndWhiteSpaceAndAppends) {
    const struct {
        const char* key;
        std::vector<UString> values;
    } cases[] = {
        {"list", {"A", "B", "C", "D"}},
        {"tabs", {"A", "B", "C", "D"}},  // a tab, a newline, a CR
                                         // LF, a space
        {"name", {"PID_ROOT"}},
        {"only-separators", {}},
        {"empty", {}},
    };
    for (const auto& each : cases) {
        // The type of the last argument picks the overload: a vector gets the separate parts,
        // where a single UString would get the whole attribute.
        std::vector<UString> values;
        // True means that the attribute is present. One that is empty or holds only separators
        // still returns true and adds no entry, so runs of separators leave no empty texts behind.
        EXPECT_TRUE(Xml::GetXMLStringAttribute(root, each.key, values)) << each.key;
        EXPECT_EQ(values, each.values) << each.key;
    }
    std::vector<UString> values{"first"};
    EXPECT_TRUE(Xml::GetXMLStringAttribute(root, "list", values));
    EXPECT_EQ(values, (std::vector<UString>{"first", "A", "B", "C", "D"}));
    // A missing attribute returns false and leaves the five entries from the call before.
    EXPECT_FALSE(Xml::GetXMLStringAttribute(root, "missing", values));
    EXPECT_EQ(values.size(), 5u);
}

TEST_F(Readers, ReadersCountThemselvesAndNoTableOperation) {
    // SetUp has already used the table to parse the file and ask for its root, so the reset has to
    // come after it.
    HostCalls::Reset();
    UString text;
    int number = 0;
    std::vector<UString> list;
    Xml::GetXMLNodeStringValue(root, "Text", text);
    // "Text" holds "Piping", so this read fails, and it is counted all the same.
    Xml::GetXMLNodeIntValue(root, "Text", number);
    Xml::GetXMLNodeStringList(root, "Class_List", "Class", "ID", list);
    Xml::GetXMLStringAttribute(root, "name", text);
    Xml::GetXMLStringAttribute(root, "list", list);
    Xml::GetXMLIntAttribute(root, "i-plain", number);
    // Comparing the whole map catches a table operation counted by a reader, since that would add
    // a key. Both overloads of GetXMLStringAttribute share one name, hence the 2.
    EXPECT_EQ(HostCalls::Snapshot(), (std::map<std::string, std::uint64_t>{
                                         {"DiagrammingLibAuthor::GetXMLNodeStringValue", 1},
                                         {"DiagrammingLibAuthor::GetXMLNodeIntValue", 1},
                                         {"DiagrammingLibAuthor::GetXMLNodeStringList", 1},
                                         {"DiagrammingLibAuthor::GetXMLStringAttribute", 2},
                                         {"DiagrammingLibAuthor::GetXMLIntAttribute", 1},
                                     }));
}

}  // namespace

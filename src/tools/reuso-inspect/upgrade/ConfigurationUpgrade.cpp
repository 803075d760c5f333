/*
 * Turns the bytes of a Quarninformation document into those of a PIDQuarnLibraryConfiguration one.
 * ConfigurationUpgrade::Of parses the bytes, settles the outcome from the root's name and, for the
 * older root alone, hands the tree to an Upgrader. That builds the new text as UTF-8 with plain
 * line feeds, and converts line ends and encoding only at the end, through an Encoding that
 * remembers how the file was written. The byte order mark and the XML declaration bypass this, as
 * they are already in the file's encoding. Line numbers in notes come from parser offsets, which
 * are used only for UTF-8 and Latin-1 input.
 */
#include "ConfigurationUpgrade.h"

#include <cstdint>
#include <pugixml.hpp>
#include <set>
#include <string_view>

#include "lint/ManagedConfigurationKeys.h"
#include "lint/TextLines.h"
#include "lint/XmlText.h"

namespace ReusoInspect {

namespace {

using Kind = ManagedKeyKind;

constexpr const char* kOlderRoot = "Quarninformation";
// Serves both to recognise a file that needs no upgrade and to write the new root, so an upgraded
// file is found to be current when it is passed in again.
constexpr const char* kCurrentRoot = "PIDQuarnLibraryConfiguration";

// As the host's XML services parse (host/xml/BRIXXML.cpp): what the document is, and whether it
// is one. The XML declaration is no node then; it is carried over as the file's bytes have it.
constexpr unsigned int kHostParse =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;

// A character reference for a byte the parse would otherwise read differently.
void AppendReference(std::string& out, unsigned char c) {
    // Decimal form: a carriage return (13) becomes "&#13;".
    out += "&#" + std::to_string(c) + ";";
}

// Where an escaped value stands.
enum class Place { ElementText, Attribute };

// A value that the host reads back as it is: markup escaped, and as references what the parse
// would read otherwise: in element text a carriage return (read as a line feed) and the other
// controls but tab and line feed; in an attribute every control (white space there is read as
// a space).
void AppendEscaped(std::string& out, std::string_view value, Place place) {
    const bool attribute = place == Place::Attribute;
    for (const char c : value) {
        // Unsigned, so that the bytes of a multi-byte UTF-8 character (0x80 and up) do not turn
        // negative and pass for controls in the comparison with 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>' && !attribute) {
            // Escaped in element text so that a value holding "]]>" cannot put that sequence
            // there, which XML forbids.
            out += "&gt;";
        } else if (c == '"' && attribute) {
            // Needed because AppendAttributeValue always delimits with double quotes, whatever
            // quotes the older file used.
            out += "&quot;";
        } else if (byte < 0x20 && (attribute || (c != '\t' && c != '\n'))) {
            AppendReference(out, byte);
        } else {
            out += c;
        }
    }
}

void AppendAttributeValue(std::string& out, std::string_view value) {
    out += '"';
    AppendEscaped(out, value, Place::Attribute);
    out += '"';
}

// The next code point of UTF-8 text at i (advanced); U+FFFD for a byte of no sequence.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    // The high bits of the lead byte give the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4.
    // A continuation byte (10xxxxxx) in lead position matches none and gives 0.
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    if (length == 0) {
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
    // For C3 A9 this gives 3, and the loop then makes 3 << 6 | 0x29 = 0xE9.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a lead
        // byte and no valid character after a truncated one is lost.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) >> 6) != 2) {
            return 0xFFFD;
        }
        code = code << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

void AppendUnit(std::string& out, std::uint32_t unit, int bytes, bool bigEndian) {
    for (int k = 0; k < bytes; ++k) {
        // Picks the bytes from the high end for big-endian and from the low end otherwise: 0x20AC
        // in two bytes comes out as 20 AC or AC 20.
        const int shift = 8 * (bigEndian ? bytes - 1 - k : k);
        out += static_cast<char>((unit >> shift) & 0xFF);
    }
}

// The file's encoding as the parse found it, with its byte order mark and line end.
class Encoding {
public:
    Encoding(const std::string& bytes, pugi::xml_encoding found) : encoding(found) {
        // The UTF-32 marks need an explicit length because they hold zero bytes, at which a plain
        // C string would end.
        static const std::pair<std::string_view, pugi::xml_encoding> kMarks[] = {
            {"\xEF\xBB\xBF", pugi::encoding_utf8},
            {std::string_view("\xFF\xFE\0\0", 4), pugi::encoding_utf32_le},
            {std::string_view("\0\0\xFE\xFF", 4), pugi::encoding_utf32_be},
            {"\xFE\xFF", pugi::encoding_utf16_be},
            {"\xFF\xFE", pugi::encoding_utf16_le},
        };
        for (const auto& [mark, markEncoding] : kMarks) {
            // The encoding has to match as well as the bytes: the UTF-16 little-endian mark FF FE
            // is also the start of the UTF-32 little-endian one.
            if (markEncoding == encoding &&
                std::string_view(bytes).substr(0, mark.size()) == mark) {
                byteOrderMark = mark;
                break;
            }
        }
        std::string crlf;
        // Append already works here, since the encoding member is set in the initializer list. The
        // pair is searched for as the file would hold it, for example 0D 00 0A 00 in UTF-16
        // little-endian.
        Append(crlf, "\r\n");
        // One CR LF anywhere decides for the whole output; a file with mixed line ends comes out
        // with CR LF throughout.
        crlfLineEnds = bytes.find(crlf) != std::string::npos;
    }

    // UTF-8 text in this encoding; what Latin-1 cannot hold as character references.
    void Append(std::string& out, std::string_view utf8) const {
        if (encoding == pugi::encoding_utf8) {
            out += utf8;
            return;
        }
        for (std::size_t i = 0; i < utf8.size();) {
            AppendCodePoint(out, NextCodePoint(utf8, i));
        }
    }

    // Tells whether parser offsets can be turned into lines. In the other encodings the offsets do
    // not count the file's own bytes, so callers leave the line out.
    bool Utf8OrLatin1() const {
        return encoding == pugi::encoding_utf8 || encoding == pugi::encoding_latin1;
    }
    bool Latin1() const { return encoding == pugi::encoding_latin1; }
    const std::string& ByteOrderMark() const { return byteOrderMark; }
    const char* LineEnd() const { return crlfLineEnds ? "\r\n" : "\n"; }

private:
    void AppendCodePoint(std::string& out, std::uint32_t code) const {
        switch (encoding) {
            case pugi::encoding_latin1:
                // Latin-1 byte values equal the first 256 code points, so these need no table.
                // Beyond them a reference stands in: U+20AC becomes "&#8364;".
                if (code <= 0xFF) {
                    out += static_cast<char>(code);
                } else {
                    out += "&#" + std::to_string(code) + ";";
                }
                break;
            case pugi::encoding_utf16_le:
            case pugi::encoding_utf16_be: {
                const bool big = encoding == pugi::encoding_utf16_be;
                // Beyond 0xFFFF UTF-16 needs a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
                // upper ten bits give 0xD83D and its lower ten 0xDE00.
                if (code >= 0x10000) {
                    AppendUnit(out, 0xD800 + ((code - 0x10000) >> 10), 2, big);
                    AppendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF), 2, big);
                } else {
                    AppendUnit(out, code, 2, big);
                }
                break;
            }
            default:
                // UTF-8 never gets here, as Append copies it directly; this branch writes both
                // byte orders of UTF-32.
                AppendUnit(out, code, 4, encoding == pugi::encoding_utf32_be);
        }
    }

    pugi::xml_encoding encoding;
    std::string byteOrderMark;
    bool crlfLineEnds = false;
};

// Collects what pugixml prints of a node.
class StringWriter : public pugi::xml_writer {
public:
    // pugixml may deliver one node in several chunks, so each call appends.
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

// Whether a document holds a document type declaration, and its line.
struct Doctype {
    bool present = false;
    // Can be empty although present is true, when the file's encoding allows no line numbers.
    std::optional<int> line;
};

// The upgrade of one parsed older-format document.
class Upgrader {
public:
    // Keeps references to document and encoding, so both must outlive the upgrader; bytes is used
    // only during construction.
    Upgrader(const std::string& bytes, const pugi::xml_document& document, const Encoding& encoding)
        : document(document), encoding(encoding) {
        if (encoding.Utf8OrLatin1()) {
            // pugixml's offsets count the UTF-8 text it made of the bytes.
            std::string utf8;
            if (encoding.Latin1()) {
                // A Latin-1 byte from 0x80 up takes two bytes in UTF-8, so offsets into the
                // parser's text would drift from the file's bytes after each such character.
                for (const char c : bytes) {
                    AppendLatin1(utf8, static_cast<unsigned char>(c));
                }
            } else {
                utf8 = bytes;
            }
            lines = TextLines(std::move(utf8));
        }
    }

    // The declaration's bytes (empty when there is none) and the document type declaration.
    ConfigurationUpgrade Run(const std::string& declaration, const Doctype& doctype) {
        // The main parse drops the declaration without a trace, so the caller has to find it
        // separately and pass it in.
        if (doctype.present) {
            Note(doctype.line,
                 "the document type declaration names the older root element; it is not carried "
                 "over");
        }
        const pugi::xml_node root = document.document_element();
        std::string utf8;
        // Walks the document's top-level nodes in order, so comments and processing instructions
        // stay on their side of the root.
        for (const pugi::xml_node node : document.children()) {
            if (node == root) {
                Root(utf8, root);
            } else {
                utf8 += Printed(node, "", pugi::format_raw, 0);
                utf8 += '\n';
            }
        }
        ConfigurationUpgrade upgrade;
        upgrade.outcome = ConfigurationUpgrade::Outcome::Upgraded;
        upgrade.text = encoding.ByteOrderMark() + declaration;
        // Line ends are converted while the text is still UTF-8, where a line feed is one byte,
        // and the result is encoded afterwards. The leading line feed separates the content from a
        // declaration, if there is one.
        encoding.Append(upgrade.text, WithLineEnds((declaration.empty() ? "" : "\n") + utf8));
        // Moves the notes out of the upgrader, so Run is good for one call.
        upgrade.notes = std::move(notes);
        return upgrade;
    }

    std::optional<int> LineOf(pugi::xml_node node) const {
        // pugixml gives a negative offset when it does not know a node's position.
        if (!lines || node.offset_debug() < 0) {
            return std::nullopt;
        }
        return lines->LineAt(static_cast<std::size_t>(node.offset_debug()));
    }

private:
    static void AppendLatin1(std::string& out, unsigned char c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Splits the eight bits over two bytes: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    void Root(std::string& out, pugi::xml_node root) {
        out += "<";
        out += kCurrentRoot;
        // Collected apart from out: key and other attributes may alternate, but the start tag must
        // be complete before the first child element is written.
        std::string keys;
        std::set<std::string> seen;
        for (const pugi::xml_attribute attribute : root.attributes()) {
            const std::string name = attribute.name();
            // pugixml keeps repeated attributes instead of refusing them, so the first one has to
            // be picked here. Names count as seen whether or not they are keys, since a repeated
            // attribute would make the new root ill-formed.
            if (!seen.insert(name).second) {
                Note(AttributeLine(root, name),
                     name +
                         " is given twice; the older format reads the first, so this one is "
                         "not carried over");
                continue;
            }
            if (const ManagedKey* key = OlderKey(name)) {
                Key(keys, *key, attribute.value());
                continue;
            }
            // Namespace declarations are carried over without a note, because kept elements may
            // use their prefixes.
            if (!IsNamespaceDeclaration(name)) {
                Note(AttributeLine(root, name),
                     name +
                         " is no key of the older format; it stays an attribute of the root, "
                         "which the current format does not read either");
            }
            out += " " + name + "=";
            AppendAttributeValue(out, attribute.value());
        }
        out += ">\n";
        out += keys;
        KeptChildren(out, root);
        out += "</";
        out += kCurrentRoot;
        out += ">\n";
        // No test for a missing attribute is needed: pugixml then returns an empty handle whose
        // value is "".
        if (*root.attribute("Classification_Root_ID").value() != '\0') {
            Note(LineOf(root),
                 "with a server before version 5.2.7 the current format also hides the child "
                 "classes of Classification_Root_ID whose ids contain \"Actuator\" or "
                 "\"General_instrument_nozzle\"; the older format does not");
        }
    }

    // Writes one key as a child element. A plain value becomes its text; a folder list "A, B"
    // becomes a parent with the items Folder ID="A" and Folder ID="B".
    void Key(std::string& out, const ManagedKey& key, std::string_view value) {
        const std::string name = key.current;
        if (!IsListKey(key.kind)) {
            out += "  <" + name + ">";
            AppendEscaped(out, value, Place::ElementText);
            out += "</" + name + ">\n";
            return;
        }
        const std::vector<std::string> ids = ListEntries(value);
        // An empty list still writes its element, so the key remains present in the new file.
        if (ids.empty()) {
            out += "  <" + name + "/>\n";
            return;
        }
        const char* item = key.kind == Kind::FolderList ? "Folder" : "Class";
        out += "  <" + name + ">\n";
        for (const std::string& id : ids) {
            out += std::string("    <") + item + " ID=";
            AppendAttributeValue(out, id);
            out += "/>\n";
        }
        out += "  </" + name + ">\n";
    }

    // The root's content that neither format reads, but for elements the current format would
    // read as its keys and the white space between the nodes.
    void KeptChildren(std::string& out, pugi::xml_node root) {
        for (const pugi::xml_node child : root.children()) {
            // Output is indented afresh, so the old white space would only pile up. Text with
            // anything else in it is kept.
            if (child.type() == pugi::node_pcdata &&
                std::string_view(child.value()).find_first_not_of(" \t\r\n") ==
                    std::string_view::npos) {
                continue;
            }
            if (child.type() == pugi::node_element && IsCurrentKey(child.name())) {
                Note(LineOf(child), std::string("element ") + child.name() +
                                        " is not carried over: the current format would read "
                                        "it as its key, which the older format does not read");
                continue;
            }
            out += Printed(child, "  ", pugi::format_indent, 1);
        }
    }

    static const ManagedKey* OlderKey(const std::string& name) {
        for (const ManagedKey& key : kManagedKeys) {
            // Some keys may have no older name; the null test must come first, as comparing a
            // std::string with a null pointer is undefined.
            if (key.older != nullptr && name == key.older) {
                return &key;
            }
        }
        return nullptr;
    }

    static bool IsCurrentKey(const std::string& name) {
        for (const ManagedKey& key : kManagedKeys) {
            if (name == key.current) {
                return true;
            }
        }
        return false;
    }

    static bool IsNamespaceDeclaration(const std::string& name) {
        // The colon matters: "xmlns:a" is a declaration, while a name such as "xmlnsa" is an
        // ordinary attribute.
        return name == "xmlns" || name.rfind("xmlns:", 0) == 0;
    }

    static std::string Printed(pugi::xml_node node, const char* indent, unsigned int flags,
                               unsigned int depth) {
        StringWriter writer;
        // Printed as UTF-8 whatever the file's encoding, because Run encodes the assembled text as
        // a whole; encoding here too would do it twice.
        node.print(writer, indent, flags, pugi::encoding_utf8, depth);
        // A member is not moved implicitly on return, hence the explicit move.
        return std::move(writer.text);
    }

    std::string WithLineEnds(const std::string& text) const {
        const std::string_view end = encoding.LineEnd();
        if (end == "\n") {
            return text;
        }
        std::string converted;
        converted.reserve(text.size() + text.size() / 16);
        for (const char c : text) {
            // Each line feed stands alone here: the parse has already reduced CR LF to LF, and a
            // carriage return inside a value was written as a reference.
            if (c == '\n') {
                converted += end;
            } else {
                converted += c;
            }
        }
        return converted;
    }

    // The line of the attribute's name in the root's start tag.
    std::optional<int> AttributeLine(pugi::xml_node root, const std::string& name) const {
        if (!lines || root.offset_debug() < 0) {
            return std::nullopt;
        }
        const std::string& text = lines->Text();
        for (std::size_t at = text.find(name, static_cast<std::size_t>(root.offset_debug()));
             at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t after = text.find_first_not_of(" \t\r\n", at + name.size());
            // White space before the name and "=" after it rule out partial matches: looking for
            // "ID" does not stop at the end of "Folder_ID=".
            const bool spaced =
                at > 0 && std::string_view(" \t\r\n").find(text[at - 1]) != std::string_view::npos;
            if (spaced && after != std::string::npos && text[after] == '=') {
                return lines->LineAt(at);
            }
        }
        // Falls back to the line of the root itself when no occurrence fits.
        return LineOf(root);
    }

    void Note(std::optional<int> line, std::string message) {
        notes.push_back({line, std::move(message)});
    }

    const pugi::xml_document& document;
    const Encoding& encoding;
    std::optional<TextLines> lines;

public:
    const std::optional<TextLines>& Lines() const { return lines; }
    std::vector<UpgradeNote> notes;
};

// The XML declaration as the file's bytes hold it, after the byte order mark: "<?xml" and a
// white space or "?", up to the first "?>", in the file's encoding; empty when it has none.
std::string DeclarationBytes(const std::string& bytes, const Encoding& encoding) {
    const std::size_t from = encoding.ByteOrderMark().size();
    std::string end;
    encoding.Append(end, "?>");
    // A character's bytes: the end is looked for only where a character starts.
    const std::size_t unit = end.size() / 2;
    // The character after "<?xml" is part of the match so that an instruction such as
    // "<?xml-stylesheet" is not taken for the declaration.
    for (const char* opening : {"<?xml ", "<?xml\t", "<?xml\r", "<?xml\n", "<?xml?"}) {
        std::string start;
        encoding.Append(start, opening);
        if (bytes.compare(from, start.size(), start) != 0) {
            continue;
        }
        for (std::size_t stop = bytes.find(end, from); stop != std::string::npos;
             stop = bytes.find(end, stop + 1)) {
            // In the wider encodings the same bytes could also match across two characters; only a
            // distance from the start that is a multiple of the width is a real "?>".
            if ((stop - from) % unit == 0) {
                return bytes.substr(from, stop + end.size() - from);
            }
        }
    }
    return {};
}

// Whether the document holds a document type declaration, and its line, by a second parse
// that keeps it as a node.
Doctype DoctypeOf(const std::string& bytes, const std::optional<TextLines>& lines) {
    pugi::xml_document document;
    // Uses the host's flags plus parse_doctype, so the documents differ only in the node wanted
    // here. The main parse must stay without it, or Run would print the declaration into the
    // output.
    if (!document.load_buffer(bytes.data(), bytes.size(), kHostParse | pugi::parse_doctype,
                              pugi::encoding_auto)) {
        return {};
    }
    for (const pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_doctype) {
            Doctype doctype{true, std::nullopt};
            if (lines && node.offset_debug() >= 0) {
                doctype.line = lines->LineAt(static_cast<std::size_t>(node.offset_debug()));
            }
            return doctype;
        }
    }
    return {};
}

}  // namespace

ConfigurationUpgrade ConfigurationUpgrade::Of(const std::string& bytes) {
    ConfigurationUpgrade upgrade;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), kHostParse, pugi::encoding_auto);
    // Built before the result is checked, because the failure branch also needs the encoding to
    // decide whether it can give a line.
    const Encoding encoding(bytes, parsed.encoding);
    if (!parsed || !document.document_element()) {
        // The outcome is left at its default, NotWellFormed.
        upgrade.problem = parsed ? "no root element" : parsed.description();
        if (encoding.Utf8OrLatin1()) {
            upgrade.line = TextLines(bytes).LineAt(
                static_cast<std::size_t>(parsed.offset < 0 ? 0 : parsed.offset));
        }
        return upgrade;
    }
    const pugi::xml_node root = document.document_element();
    const std::string_view name = root.name();
    if (name == kCurrentRoot) {
        // The text stays empty here; callers must look at the outcome before they use it.
        upgrade.outcome = Outcome::AlreadyCurrent;
        return upgrade;
    }
    if (name != kOlderRoot) {
        upgrade.outcome = Outcome::OtherRoot;
        // Copies the name into the result, since the view points into the document, which is gone
        // after the return.
        upgrade.problem = name;
        if (encoding.Utf8OrLatin1() && root.offset_debug() >= 0) {
            upgrade.line = TextLines(bytes).LineAt(static_cast<std::size_t>(root.offset_debug()));
        }
        return upgrade;
    }
    Upgrader upgrader(bytes, document, encoding);
    // The upgrader comes first because DoctypeOf reuses its line table instead of building a
    // second one.
    return upgrader.Run(DeclarationBytes(bytes, encoding), DoctypeOf(bytes, upgrader.Lines()));
}

}  // namespace ReusoInspect

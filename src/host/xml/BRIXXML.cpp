#include "host/xml/BRIXXML.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "host/reference/HostCalls.h"
#include "host/xml/FileBytes.h"

// The reference host's XML services over pugixml.
//
// A parser owns one pugi::xml_document. A XERCES_DOM_node* is the pugixml node
// (pugi::xml_node_struct*) itself, the document node included, so a handle stays
// valid as long as the document that holds it: until the parser is released or
// parses again.
//
// Parsing. The file is read into memory here (a regular file only, so that a
// FIFO or a device never blocks or streams forever), once, into a buffer that
// pugixml then parses in place and keeps for the document, so the bytes are not
// copied again (a file holding a NUL byte is parsed from a copy, since pugixml's in-place
// parse could take that NUL for its own end mark; see FileBytes::ParseInto). pugixml never
// loads a DTD or an external entity: a DOCTYPE with an
// internal subset is skipped, "&name;" references other than the five predefined
// ones and character references stay in the text as written. The document keeps
// elements, text, CDATA sections, comments and processing instructions; the XML
// declaration and the DOCTYPE are not nodes. White space alone between two nodes
// (indentation) is no node; an element whose only content is white space keeps it
// as its one text child. The two option ints of parse_file are the host's flags for
// its own parser; pugixml neither validates nor needs them, and they are ignored.
//
// A parse error is pugixml's description with the 1-based line of pugixml's
// error offset (line breaks: LF, CR LF and a lone CR), counted in the file as it
// was read again for the message (in-place parsing has changed the buffer); a file
// that cannot be read gives the reason and line 0.

struct BRIXXML_parser_s {
    pugi::xml_document document;
    bool parsed = false;
    // Set when the last parse_file failed.
    std::optional<std::string> error;
    int errorLine = 0;
};

namespace {

using Vantor::Reference::FileBytes;
using Vantor::Reference::HostCalls;

constexpr unsigned int kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;

pugi::xml_node Node(XERCES_DOM_node* node) {
    return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(node));
}

XERCES_DOM_node* Handle(pugi::xml_node node) {
    return reinterpret_cast<XERCES_DOM_node*>(node.internal_object());
}

// Bytes of the UTF-8 form of a code point below 0x10000, as pugixml writes it.
std::size_t Utf8Length(std::uint32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3;
}

// The 1-based line at offset of the UTF-8 text that pugixml made of the file's
// bytes. pugixml's offset counts units of its converted buffer, so the file is
// decoded the way pugixml converts it, one code point at a time, until the offset
// is reached.
int LineAt(const FileBytes& bytes, pugi::xml_encoding encoding, std::ptrdiff_t offset) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    int line = 1;
    bool afterCarriageReturn = false;
    std::size_t position = 0;  // in units of the converted buffer
    std::size_t index = 0;     // in bytes of the file
    const auto target = static_cast<std::size_t>(offset > 0 ? offset : 0);

    auto unit16 = [&](std::size_t at) -> std::uint32_t {
        return encoding == pugi::encoding_utf16_le
                   ? static_cast<std::uint32_t>(data[at] | (data[at + 1] << 8))
                   : static_cast<std::uint32_t>((data[at] << 8) | data[at + 1]);
    };
    auto unit32 = [&](std::size_t at) -> std::uint32_t {
        if (encoding == pugi::encoding_utf32_le) {
            return static_cast<std::uint32_t>(data[at]) | (std::uint32_t{data[at + 1]} << 8) |
                   (std::uint32_t{data[at + 2]} << 16) | (std::uint32_t{data[at + 3]} << 24);
        }
        return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
               (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
    };

    while (position < target && index < size) {
        std::uint32_t codePoint = 0;
        std::size_t length = 0;  // units it takes in the converted buffer
        switch (encoding) {
            case pugi::encoding_utf16_le:
            case pugi::encoding_utf16_be: {
                if (index + 2 > size) {
                    return line;
                }
                codePoint = unit16(index);
                index += 2;
                if (codePoint >= 0xD800 && codePoint < 0xDC00) {
                    if (index + 2 <= size && unit16(index) >= 0xDC00 && unit16(index) < 0xE000) {
                        index += 2;
                        length = 4;
                    }
                    // A lead surrogate without its trail is dropped, as pugixml does.
                } else if (codePoint >= 0xDC00 && codePoint < 0xE000) {
                    // A trail surrogate on its own is dropped.
                } else {
                    length = Utf8Length(codePoint);
                }
                break;
            }
            case pugi::encoding_utf32_le:
            case pugi::encoding_utf32_be:
                if (index + 4 > size) {
                    return line;
                }
                codePoint = unit32(index);
                index += 4;
                length = codePoint < 0x10000 ? Utf8Length(codePoint) : 4;
                break;
            case pugi::encoding_latin1:
                codePoint = data[index++];
                length = Utf8Length(codePoint);
                break;
            default:  // UTF-8: the buffer is the file's bytes
                codePoint = data[index++];
                length = 1;
                break;
        }
        if (codePoint == '\r' || (codePoint == '\n' && !afterCarriageReturn)) {
            ++line;
        }
        afterCarriageReturn = codePoint == '\r';
        position += length;
    }
    return line;
}

void Fail(BRIXXML_parser_s& parser, std::string reason, int line) {
    parser.document.reset();
    parser.parsed = false;
    parser.error = std::move(reason);
    parser.errorLine = line;
}

BRIXXML_parser_t CreateParser() {
    HostCalls::Count<"BRIXXML::create_parser">();
    return new (std::nothrow) BRIXXML_parser_s();
}

int ParseFile(BRIXXML_parser_t parser, const char* path, int /*validation*/, int /*options*/) {
    HostCalls::Count<"BRIXXML::parse_file">();
    if (parser == nullptr) {
        return 1;
    }
    parser->document.reset();
    parser->parsed = false;
    parser->error.reset();
    parser->errorLine = 0;
    if (path == nullptr) {
        Fail(*parser, "no file name given", 0);
        return 1;
    }
    try {
        FileBytes file = FileBytes::Read(path);
        if (!file.failure().empty()) {
            Fail(*parser, file.failure(), 0);
            return 1;
        }
        const pugi::xml_parse_result result = file.ParseInto(parser->document, kParseOptions);
        if (!result) {
            const bool unread = result.status == pugi::status_out_of_memory ||
                                result.status == pugi::status_io_error ||
                                result.status == pugi::status_internal_error;
            Fail(*parser, result.description(),
                 unread ? 0 : LineAt(FileBytes::Read(path), result.encoding, result.offset));
            return 1;
        }
    } catch (const std::bad_alloc&) {
        Fail(*parser, "file cannot be read: out of memory", 0);
        return 1;
    }
    parser->parsed = true;
    return 0;
}

const char* AskParseError(BRIXXML_parser_t parser, int* line) {
    HostCalls::Count<"BRIXXML::ask_parse_error">();
    if (parser == nullptr || !parser->error) {
        if (line != nullptr) {
            *line = 0;
        }
        return nullptr;
    }
    if (line != nullptr) {
        *line = parser->errorLine;
    }
    return parser->error->c_str();
}

void ReleaseParser(BRIXXML_parser_t parser) {
    HostCalls::Count<"BRIXXML::release_parser">();
    delete parser;
}

XERCES_DOM_node* AskDocument(BRIXXML_parser_t parser) {
    HostCalls::Count<"BRIXXML::ask_document">();
    if (parser == nullptr || !parser->parsed) {
        return nullptr;
    }
    return Handle(parser->document);
}

XERCES_DOM_node* AskRootElement(XERCES_DOM_node* document) {
    HostCalls::Count<"BRIXXML::ask_root_element">();
    const pugi::xml_node node = Node(document);
    if (node.type() != pugi::node_document) {
        return nullptr;
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return Handle(child);
        }
    }
    return nullptr;
}

const char* AskTagName(XERCES_DOM_node* element) {
    HostCalls::Count<"BRIXXML::ask_tag_name">();
    const pugi::xml_node node = Node(element);
    return node.type() == pugi::node_element ? node.name() : "";
}

XERCES_DOM_node* AskFirstChildElement(XERCES_DOM_node* element, const char* tag) {
    HostCalls::Count<"BRIXXML::ask_first_child_element">();
    if (tag == nullptr) {
        return nullptr;
    }
    for (pugi::xml_node child = Node(element).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && child.name()[0] == tag[0] &&
            std::strcmp(child.name(), tag) == 0) {
            return Handle(child);
        }
    }
    return nullptr;
}

XERCES_DOM_node* AskFirstChild(XERCES_DOM_node* node) {
    HostCalls::Count<"BRIXXML::ask_first_child">();
    return Handle(Node(node).first_child());
}

const char* AskNodeName(XERCES_DOM_node* node) {
    HostCalls::Count<"BRIXXML::ask_node_name">();
    const pugi::xml_node found = Node(node);
    // Of the kinds a parse keeps, only an element (its tag) and a processing instruction (its
    // target, as in a DOM) have a name, and never an empty one: one call into the parser's
    // library answers the walks' usual question, the name of an element.
    if (const char* name = found.name(); name[0] != '\0') {
        return name;
    }
    switch (found.type()) {
        case pugi::node_pcdata:
            return "#text";
        case pugi::node_cdata:
            return "#cdata-section";
        case pugi::node_comment:
            return "#comment";
        case pugi::node_document:
            return "#document";
        default:
            return "";
    }
}

XERCES_DOM_node* AskNextSibling(XERCES_DOM_node* node) {
    HostCalls::Count<"BRIXXML::ask_next_sibling">();
    return Handle(Node(node).next_sibling());
}

const BRIXXML_service_table_s kServiceTable = {
    .create_parser = &CreateParser,
    .parse_file = &ParseFile,
    .ask_parse_error = &AskParseError,
    .release_parser = &ReleaseParser,
    .ask_document = &AskDocument,
    .ask_root_element = &AskRootElement,
    .ask_tag_name = &AskTagName,
    .ask_first_child_element = &AskFirstChildElement,
    .ask_first_child = &AskFirstChild,
    .ask_node_name = &AskNodeName,
    .ask_next_sibling = &AskNextSibling,
};

}  // namespace

const BRIXXML_service_table_s* pvtbl_brixxml = nullptr;

void BRIXXML_init() {
    HostCalls::Count<"BRIXXML_init">();
    if (pvtbl_brixxml == nullptr) {
        pvtbl_brixxml = &kServiceTable;
    }
}

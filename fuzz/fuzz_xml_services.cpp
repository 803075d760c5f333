// The host's XML services on arbitrary files: parse with several sets of the two parse flags
// (those the readers pass, 0 and 6, and others, some taken from the input), then walk every
// node with the service table's operations and run the symbol-authoring readers on every
// element, with the keys its own children and a few domain names give. The flags are the
// host's own parser's and change nothing here: every set must give the same outcome, the same
// error and line for a file that does not parse, the same nodes for one that does; and a
// file parses exactly when pugixml parses a copy of its bytes.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "host/core/UString.h"
#include "host/diagramminglibauthor/XMLReaders.h"
#include "host/xml/BRIXXML.h"

namespace LibAuthor = Vantor::DiagrammingLibAuthor;
using Vantor::UString;

namespace {

// Attribute and item names the readers are asked for besides the element's own child tags.
const char* const kNames[] = {"name", "type", "ID", "format", "main", "Name", ""};

bool IsElement(const BRIXXML_service_table_s& xml, XERCES_DOM_node* node) {
    const char* name = xml.ask_node_name(node);
    return name != nullptr && name[0] != '#';
}

void ReadElement(const BRIXXML_service_table_s& xml, XERCES_DOM_node* element) {
    std::vector<UString> keys(std::begin(kNames), std::end(kNames));
    for (XERCES_DOM_node* child = xml.ask_first_child(element); child != nullptr;
         child = xml.ask_next_sibling(child)) {
        if (IsElement(xml, child) && keys.size() < 16) {
            keys.emplace_back(xml.ask_tag_name(child));
        }
    }
    for (const UString& key : keys) {
        UString text;
        int number = 0;
        std::vector<UString> list;
        LibAuthor::GetXMLNodeStringValue(element, key, text);
        LibAuthor::GetXMLNodeIntValue(element, key, number);
        LibAuthor::GetXMLStringAttribute(element, key, text);
        LibAuthor::GetXMLStringAttribute(element, key, list);
        LibAuthor::GetXMLIntAttribute(element, key, number);
        // key's first child element names the list items; their ids come from "ID" or "name".
        if (XERCES_DOM_node* listNode = xml.ask_first_child_element(element, key.utf8_str())) {
            for (XERCES_DOM_node* item = xml.ask_first_child(listNode); item != nullptr;
                 item = xml.ask_next_sibling(item)) {
                if (IsElement(xml, item)) {
                    const UString itemTag = xml.ask_tag_name(item);
                    LibAuthor::GetXMLNodeStringList(element, key, itemTag, "ID", list);
                    LibAuthor::GetXMLNodeStringList(element, key, itemTag, "name", list);
                    break;
                }
            }
        }
    }
}

// Visits every node below the document without recursion, so that deep documents test the
// services and not this walk; the node names in the order visited.
std::string Walk(const BRIXXML_service_table_s& xml, XERCES_DOM_node* document) {
    std::string names;
    std::vector<XERCES_DOM_node*> pending{document};
    while (!pending.empty()) {
        XERCES_DOM_node* node = pending.back();
        pending.pop_back();
        names += xml.ask_node_name(node);
        names += '\n';
        (void)xml.ask_tag_name(node);
        if (IsElement(xml, node)) {
            ReadElement(xml, node);
        }
        for (XERCES_DOM_node* child = xml.ask_first_child(node); child != nullptr;
             child = xml.ask_next_sibling(child)) {
            pending.push_back(child);
        }
    }
    return names;
}

// What one parse with a set of flags gave: the error and its line, or the nodes.
std::string Outcome(const BRIXXML_service_table_s& xml, const std::string& path, int validation,
                    int options) {
    BRIXXML_parser_t parser = xml.create_parser();
    ReusoFuzz::Require(parser != nullptr, "a parser can be made");
    std::string outcome;
    int line = -1;
    if (xml.parse_file(parser, path.c_str(), validation, options) != 0) {
        const char* error = xml.ask_parse_error(parser, &line);
        ReusoFuzz::Require(error != nullptr && line >= 0, "a failed parse says why");
        ReusoFuzz::Require(xml.ask_document(parser) == nullptr, "a failed parse has no document");
        outcome = "error at line " + std::to_string(line) + ": " + error;
    } else {
        ReusoFuzz::Require(xml.ask_parse_error(parser, &line) == nullptr && line == 0,
                           "a parse that worked has no error");
        XERCES_DOM_node* document = xml.ask_document(parser);
        ReusoFuzz::Require(document != nullptr, "a parse that worked has a document");
        XERCES_DOM_node* root = xml.ask_root_element(document);
        outcome = std::string("root ") + xml.ask_tag_name(root) + "\n" + Walk(xml, document);
        // A null node finds nothing.
        UString text;
        ReusoFuzz::Require(!LibAuthor::GetXMLNodeStringValue(nullptr, "x", text),
                           "a null node finds nothing");
    }
    xml.release_parser(parser);
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BRIXXML_init();
    const BRIXXML_service_table_s& xml = *pvtbl_brixxml;
    const std::string path = ReusoFuzz::WriteInput("input.xml", data, size);
    // Flags from the input's first bytes besides the readers' own and the extremes.
    int fromInput[2] = {0, 0};
    std::memcpy(fromInput, data, std::min(size, sizeof fromInput));
    const std::pair<int, int> flagSets[] = {
        {0, 6}, {0, 0}, {1, 6}, {INT_MIN, INT_MAX}, {fromInput[0], fromInput[1]}};
    const std::string expected = Outcome(xml, path, flagSets[0].first, flagSets[0].second);
    for (const auto& [validation, options] : flagSets) {
        ReusoFuzz::Require(Outcome(xml, path, validation, options) == expected,
                           "the parse flags change nothing");
    }
    // The host parses the file in place; pugixml's reading of a copy of the same bytes, with
    // the options the host documents, must agree on whether it is well-formed.
    pugi::xml_document copy;
    const bool wellFormed =
        static_cast<bool>(copy.load_buffer(data, size,
                                           pugi::parse_default | pugi::parse_comments |
                                               pugi::parse_pi | pugi::parse_ws_pcdata_single));
    ReusoFuzz::Require(wellFormed == (expected.rfind("root ", 0) == 0),
                       "well-formed exactly when pugixml finds a copy of the bytes so");
    return 0;
}

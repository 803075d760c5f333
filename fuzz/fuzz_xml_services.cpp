// The host's XML services on arbitrary files: parse with both sets of parse flags, then walk
// every node with the service table's operations and run the symbol-authoring readers on
// every element, with the keys its own children and a few domain names give.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
// services and not this walk.
void Walk(const BRIXXML_service_table_s& xml, XERCES_DOM_node* document) {
    std::vector<XERCES_DOM_node*> pending{document};
    while (!pending.empty()) {
        XERCES_DOM_node* node = pending.back();
        pending.pop_back();
        (void)xml.ask_node_name(node);
        (void)xml.ask_tag_name(node);
        if (IsElement(xml, node)) {
            ReadElement(xml, node);
        }
        for (XERCES_DOM_node* child = xml.ask_first_child(node); child != nullptr;
             child = xml.ask_next_sibling(child)) {
            pending.push_back(child);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BRIXXML_init();
    const BRIXXML_service_table_s& xml = *pvtbl_brixxml;
    const std::string path = ReusoFuzz::WriteInput("input.xml", data, size);
    for (const int options : {0, 6}) {
        BRIXXML_parser_t parser = xml.create_parser();
        if (parser == nullptr) {
            __builtin_trap();
        }
        int line = -1;
        if (xml.parse_file(parser, path.c_str(), 0, options) != 0) {
            if (xml.ask_parse_error(parser, &line) == nullptr || line < 0) {
                __builtin_trap();  // a failed parse always says why
            }
        } else {
            XERCES_DOM_node* document = xml.ask_document(parser);
            if (document == nullptr) {
                __builtin_trap();
            }
            XERCES_DOM_node* root = xml.ask_root_element(document);
            (void)xml.ask_tag_name(root);
            Walk(xml, document);
            // A null node finds nothing.
            UString text;
            if (LibAuthor::GetXMLNodeStringValue(nullptr, "x", text)) {
                __builtin_trap();
            }
        }
        xml.release_parser(parser);
    }
    return 0;
}

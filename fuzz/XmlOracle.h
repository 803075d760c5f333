#pragma once
// A second reading of an XML file for the readers' targets. The document is the one the host's
// XML services parse (their parse is fuzzed on its own, fuzz_xml_services); the reading rules
// are written out here plainly over its nodes (first direct child element by tag, an element's
// text as its direct text and CDATA, attributes by exact name, children by their DOM name).
// The readers under test go through the symbol-authoring library's readers and the plug-in's
// own code; where the two readings differ, one of them is wrong.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "host/xml/BRIXXML.h"

namespace ReusoFuzz::XmlOracle {

// A file the host's XML services parsed, for as long as it is read.
class Document {
public:
    explicit Document(BRIXXML_parser_t parser) : parser(parser) {}
    ~Document() { pvtbl_brixxml->release_parser(parser); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    pugi::xml_node Node() const {
        return pugi::xml_node(
            reinterpret_cast<pugi::xml_node_struct*>(pvtbl_brixxml->ask_document(parser)));
    }

private:
    BRIXXML_parser_t parser;
};

// The parsed file, with the options the readers pass; null when it is not well-formed.
inline std::unique_ptr<Document> Parse(const std::string& path) {
    BRIXXML_init();
    BRIXXML_parser_t parser = pvtbl_brixxml->create_parser();
    if (pvtbl_brixxml->parse_file(parser, path.c_str(), 0, 6) != 0) {
        pvtbl_brixxml->release_parser(parser);
        return nullptr;
    }
    return std::make_unique<Document>(parser);
}

// The first element of the document.
inline pugi::xml_node Root(const Document& document) {
    for (pugi::xml_node child = document.Node().first_child(); child;
         child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return child;
        }
    }
    return {};
}

inline pugi::xml_node Child(pugi::xml_node node, const std::string& tag) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && child.name() == tag) {
            return child;
        }
    }
    return {};
}

inline std::string Text(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

inline std::string ChildText(pugi::xml_node node, const std::string& tag) {
    return Text(Child(node, tag));
}

inline std::string Attribute(pugi::xml_node node, const std::string& name) {
    if (node.type() != pugi::node_element) {
        return {};
    }
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (attribute.name() == name) {
            return attribute.value();
        }
    }
    return {};
}

// The direct children named name as a DOM names nodes: elements by their tag, processing
// instructions by their target.
inline std::vector<pugi::xml_node> Named(pugi::xml_node node, const std::string& name) {
    std::vector<pugi::xml_node> named;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        const bool hasName = child.type() == pugi::node_element || child.type() == pugi::node_pi;
        if (hasName && child.name() == name) {
            named.push_back(child);
        }
    }
    return named;
}

}  // namespace ReusoFuzz::XmlOracle

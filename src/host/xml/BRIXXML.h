#pragma once
// The host's XML services: a table of operations over parsed documents, made
// ready by BRIXXML_init. Nodes are handles into the parser's document and stay
// valid until the parser is released. The parser never loads external DTDs or
// entities.

// A node of a parsed document (document, element, text, comment, ...).
struct XERCES_DOM_node;
// A parser together with the document it parsed.
struct BRIXXML_parser_s;
using BRIXXML_parser_t = BRIXXML_parser_s*;

struct BRIXXML_service_table_s {
    // A new parser; null when none can be made. Release it with release_parser.
    BRIXXML_parser_t (*create_parser)();
    // Parses the file into the parser, replacing any document it held. The two
    // options are the host's parse flags (callers pass 0 and 6). Non-zero when the
    // file cannot be read or is not well-formed XML.
    int (*parse_file)(BRIXXML_parser_t parser, const char* path, int validation, int options);
    // Why the last parse_file failed, with the 1-based line it failed at (0 when the
    // file could not be read at all); null when it did not fail.
    const char* (*ask_parse_error)(BRIXXML_parser_t parser, int* line);
    void (*release_parser)(BRIXXML_parser_t parser);
    // The parsed document; null before a successful parse.
    XERCES_DOM_node* (*ask_document)(BRIXXML_parser_t parser);
    // The document's root element; null for a null document.
    XERCES_DOM_node* (*ask_root_element)(XERCES_DOM_node* document);
    // An element's tag name; "" for a null node. Valid while the parser lives.
    const char* (*ask_tag_name)(XERCES_DOM_node* element);
    // The first direct child element with this tag (exact comparison), or null.
    XERCES_DOM_node* (*ask_first_child_element)(XERCES_DOM_node* element, const char* tag);
    // The first child node of any kind, or null. White space alone between two nodes is no
    // node; an element whose only content is white space has it as its one text child.
    XERCES_DOM_node* (*ask_first_child)(XERCES_DOM_node* node);
    // A node's name: the tag of an element, "#text" for text, "#comment" for a comment.
    const char* (*ask_node_name)(XERCES_DOM_node* node);
    // The next sibling node of any kind, or null at the end.
    XERCES_DOM_node* (*ask_next_sibling)(XERCES_DOM_node* node);
};

// The service table; null until BRIXXML_init has run.
extern const BRIXXML_service_table_s* pvtbl_brixxml;

// Makes pvtbl_brixxml ready; calling it again does nothing.
void BRIXXML_init();

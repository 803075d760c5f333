#pragma once
// One XML configuration file parsed with the host's XML services, held for as
// long as its reader walks it. A file that exists but is not well-formed raises
// the host error UnreadableFileCode, whose message names the file, the line and
// the parser's reason; the reading operation's handler reports it. When the
// host can make no parser the file simply has no root.

#include <cstring>
#include <string>

#include "host/core/UString.h"
#include "host/xml/BRIXXML.h"

namespace Vantor::SchematicReuso {

class XmlFile {
public:
    static constexpr int UnreadableFileCode = 70055010;

    explicit XmlFile(const UString& path);
    // The copy at localPath was downloaded from the managed item managedName: messages
    // about it name both, the item being what a person can find (for the process).
    static void RememberManagedDownload(const UString& localPath, const UString& managedName);
    ~XmlFile();
    XmlFile(const XmlFile&) = delete;
    XmlFile& operator=(const XmlFile&) = delete;

    // The root element, or null when no parser could be made.
    XERCES_DOM_node* Root() const { return root; }
    // True when there is a root element with exactly this tag.
    bool HasRoot(const UString& tag) const;

    // The first direct child element of node with this tag, or null.
    static XERCES_DOM_node* Child(XERCES_DOM_node* node, const UString& tag);
    // The text of node's first direct child element with this tag; empty when there is none.
    static UString ChildText(XERCES_DOM_node* node, const UString& tag);
    // The value of node's attribute of this name; empty when there is none.
    static UString AttributeText(XERCES_DOM_node* node, const UString& name);
    // As ChildText and AttributeText, written straight into text (a reader's field), which
    // is left as it was when there is no such child or attribute.
    static void ReadChildText(XERCES_DOM_node* node, const UString& tag, UString& text);
    static void ReadAttributeText(XERCES_DOM_node* node, const UString& name, UString& text);
    // Calls visit for every direct child node of node named name, in document order; a
    // null node has none. Each child costs the host two calls (its name and the next one).
    template <typename Visit>
    static void ForEachChildNamed(XERCES_DOM_node* node, const UString& name, Visit&& visit) {
        // A node's name never holds a NUL byte.
        if (name.utf8().find('\0') != std::string::npos) {
            return;
        }
        for (XERCES_DOM_node* child = node ? pvtbl_brixxml->ask_first_child(node) : nullptr;
             child != nullptr; child = pvtbl_brixxml->ask_next_sibling(child)) {
            if (IsNamed(pvtbl_brixxml->ask_node_name(child), name)) {
                visit(child);
            }
        }
    }

private:
    // The node name equals the name, which holds no NUL byte.
    static bool IsNamed(const char* nodeName, const UString& name) {
        return nodeName[0] == name.utf8_str()[0] && std::strcmp(nodeName, name.utf8_str()) == 0;
    }

    BRIXXML_parser_t parser = nullptr;
    XERCES_DOM_node* root = nullptr;
};

}  // namespace Vantor::SchematicReuso

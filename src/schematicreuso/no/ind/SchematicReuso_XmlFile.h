#pragma once
// One XML configuration file parsed with the host's XML services, held for as
// long as its reader walks it. A file that exists but is not well-formed raises
// the host error UnreadableFileCode, whose message names the file, the line and
// the parser's reason; the reading operation's handler reports it. When the
// host can make no parser the file simply has no root.

#include <functional>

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
    // Calls visit for every direct child node of node named name, in document order.
    static void ForEachChildNamed(XERCES_DOM_node* node, const UString& name,
                                  const std::function<void(XERCES_DOM_node*)>& visit);

private:
    BRIXXML_parser_t parser = nullptr;
    XERCES_DOM_node* root = nullptr;
};

}  // namespace Vantor::SchematicReuso

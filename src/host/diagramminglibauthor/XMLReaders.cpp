#include "host/diagramminglibauthor/XMLReaders.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include <pugixml.hpp>

#include "host/reference/HostCalls.h"

// The readers work on the pugixml nodes behind XERCES_DOM_node (see
// host/xml/BRIXXML.cpp) directly, so they count only themselves, not the
// service-table operations. Names are compared exactly, byte for byte; a key
// holding a NUL byte names nothing.
//
// Choices left open by the header:
// - an element's text is the concatenation of its direct text and CDATA
//   children, as written (not trimmed), so "<a>x<!-- c -->y</a>" gives "xy" and
//   "<a/>" gives "";
// - an integer is ASCII decimal digits with an optional "+" or "-", surrounded by
//   any ASCII white space; anything else, or a value outside int, is not one;
// - a list item's identifier is taken as written, an empty one included, and
//   the list readers return true when the key is present even if they append
//   nothing.

namespace Vantor::DiagrammingLibAuthor {

namespace {

using Vantor::Reference::HostCalls;

pugi::xml_node Node(XERCES_DOM_node* node) {
    return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(node));
}

// A key as the readers compare it: a name the parser gives can never hold a NUL byte, so a
// key that does is no name at all.
class Key {
public:
    explicit Key(const UString& key)
        : text(key.utf8()), usable(key.utf8().find('\0') == std::string::npos) {}

    // The key as pugixml's name searches take it; null when it names nothing. The key holds no
    // NUL byte, so comparing up to the first NUL of either is comparing the key's bytes and
    // then the name's end.
    const char* Name() const { return usable ? text.c_str() : nullptr; }

private:
    const std::string& text;
    bool usable;
};

// pugixml's searches by name compare inside the library, without a call per child; they also
// find a processing instruction of that target, which is skipped here. Each call into the
// parser's library is out of line, so a found node's kind is asked once (a null node's kind
// is node_null).
pugi::xml_node NextElementNamed(pugi::xml_node found, const char* name) {
    for (;;) {
        switch (found.type()) {
            case pugi::node_element:
                return found;
            case pugi::node_null:
                return {};
            default:
                found = found.next_sibling(name);
        }
    }
}

pugi::xml_node FirstChildElement(pugi::xml_node node, const Key& key) {
    const char* name = key.Name();
    return name ? NextElementNamed(node.child(name), name) : pugi::xml_node();
}

pugi::xml_node NextSiblingElement(pugi::xml_node element, const Key& key) {
    const char* name = key.Name();
    return name ? NextElementNamed(element.next_sibling(name), name) : pugi::xml_node();
}

// One pass over the attributes of an element (a node known to be one).
pugi::xml_attribute ElementAttribute(pugi::xml_node element, const Key& key) {
    const char* name = key.Name();
    return name ? element.attribute(name) : pugi::xml_attribute();
}

// The same for a node of any kind: only an element has attributes.
pugi::xml_attribute Attribute(pugi::xml_node node, const Key& key) {
    return node.type() == pugi::node_element ? ElementAttribute(node, key) : pugi::xml_attribute();
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

std::string Text(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    if (first == element.last_child()) {
        // The usual element, one text, or no child or one that is no text: pugixml's value of
        // the first text child is then the whole text, in fewer calls into the library.
        return element.child_value();
    }
    std::string text;
    for (pugi::xml_node child = first; child; child = child.next_sibling()) {
        if (IsText(child)) {
            text += child.value();
        }
    }
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool ParseInt(std::string_view text, int& value) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') {
            return false;  // "+" alone, "+-1", "+ 1"
        }
    }
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed, 10);
    if (error != std::errc() || stop != end) {
        return false;
    }
    value = parsed;
    return true;
}

bool IsSeparator(char c) {
    return c == ',' || IsSpace(c);
}

}  // namespace

bool GetXMLNodeStringValue(XERCES_DOM_node* node, const UString& key, UString& value) {
    HostCalls::Count<"DiagrammingLibAuthor::GetXMLNodeStringValue">();
    const pugi::xml_node element = FirstChildElement(Node(node), Key(key));
    if (!element) {
        return false;
    }
    value = UString(Text(element));
    return true;
}

bool GetXMLNodeIntValue(XERCES_DOM_node* node, const UString& key, int& value) {
    HostCalls::Count<"DiagrammingLibAuthor::GetXMLNodeIntValue">();
    const pugi::xml_node element = FirstChildElement(Node(node), Key(key));
    return element && ParseInt(Text(element), value);
}

bool GetXMLNodeStringList(XERCES_DOM_node* node, const UString& key, const UString& itemTag,
                          const UString& idName, std::vector<UString>& list) {
    HostCalls::Count<"DiagrammingLibAuthor::GetXMLNodeStringList">();
    const pugi::xml_node element = FirstChildElement(Node(node), Key(key));
    if (!element) {
        return false;
    }
    const Key itemKey(itemTag);
    const Key idKey(idName);
    for (pugi::xml_node item = FirstChildElement(element, itemKey); item;
         item = NextSiblingElement(item, itemKey)) {
        if (const pugi::xml_attribute attribute = ElementAttribute(item, idKey)) {
            list.emplace_back(attribute.value());
        } else if (const pugi::xml_node id = FirstChildElement(item, idKey)) {
            list.emplace_back(Text(id));
        }
    }
    // One pass over the items, and the room the list grew by beyond them handed back.
    list.shrink_to_fit();
    return true;
}

bool GetXMLStringAttribute(XERCES_DOM_node* node, const UString& key, UString& value) {
    HostCalls::Count<"DiagrammingLibAuthor::GetXMLStringAttribute">();
    const pugi::xml_attribute attribute = Attribute(Node(node), Key(key));
    if (!attribute) {
        return false;
    }
    value = UString(attribute.value());
    return true;
}

bool GetXMLStringAttribute(XERCES_DOM_node* node, const UString& key,
                           std::vector<UString>& values) {
    HostCalls::Count<"DiagrammingLibAuthor::GetXMLStringAttribute">();
    const pugi::xml_attribute attribute = Attribute(Node(node), Key(key));
    if (!attribute) {
        return false;
    }
    const std::string_view text = attribute.value();
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && IsSeparator(text[start])) {
            ++start;
        }
        std::size_t stop = start;
        while (stop < text.size() && !IsSeparator(text[stop])) {
            ++stop;
        }
        if (stop > start) {
            values.emplace_back(text.substr(start, stop - start));
        }
        start = stop;
    }
    return true;
}

bool GetXMLIntAttribute(XERCES_DOM_node* node, const UString& key, int& value) {
    HostCalls::Count<"DiagrammingLibAuthor::GetXMLIntAttribute">();
    const pugi::xml_attribute attribute = Attribute(Node(node), Key(key));
    return attribute && ParseInt(attribute.value(), value);
}

}  // namespace Vantor::DiagrammingLibAuthor

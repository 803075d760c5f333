#include "host/diagramminglibauthor/XMLReaders.h"

#include <charconv>
#include <cstring>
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

    // The name equals the key. The key holds no NUL byte, so comparing up to the first NUL
    // of either is comparing the key's bytes and then the name's end.
    bool Names(const char* name) const { return usable && std::strcmp(name, text.c_str()) == 0; }

private:
    const std::string& text;
    bool usable;
};

pugi::xml_node FirstChildElement(pugi::xml_node node, const Key& key) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && key.Names(child.name())) {
            return child;
        }
    }
    return {};
}

// One pass over the element's attributes.
pugi::xml_attribute Attribute(pugi::xml_node node, const Key& key) {
    if (node.type() != pugi::node_element) {
        return {};
    }
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (key.Names(attribute.name())) {
            return attribute;
        }
    }
    return {};
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

std::string Text(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    if (first && !first.next_sibling() && IsText(first)) {
        return first.value();  // the usual element: one text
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
    std::size_t items = 0;
    for (pugi::xml_node item = element.first_child(); item; item = item.next_sibling()) {
        items += item.type() == pugi::node_element && itemKey.Names(item.name()) ? 1 : 0;
    }
    list.reserve(list.size() + items);
    for (pugi::xml_node item = element.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element || !itemKey.Names(item.name())) {
            continue;
        }
        if (const pugi::xml_attribute attribute = Attribute(item, idKey)) {
            list.emplace_back(attribute.value());
        } else if (const pugi::xml_node id = FirstChildElement(item, idKey)) {
            list.emplace_back(Text(id));
        }
    }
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

#pragma once
// The text of an XML element as the host's readers take it: all its direct text and CDATA,
// in order; and the entries of a list attribute.

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ReusoInspect {

inline std::string ElementText(pugi::xml_node element) {
    std::string text;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

// The entries of a list the host splits at commas and/or white space (the older managed
// configuration's class lists, a native specification's disciplines); empty entries dropped.
inline std::vector<std::string> ListEntries(std::string_view text) {
    std::vector<std::string> entries;
    std::string entry;
    for (const char c : text) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            if (!entry.empty()) {
                entries.push_back(std::move(entry));
            }
            entry.clear();
        } else {
            entry += c;
        }
    }
    if (!entry.empty()) {
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace ReusoInspect

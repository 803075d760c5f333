#pragma once
// The text of an XML element as the host's readers take it: all its direct text and CDATA,
// in order.

#include <pugixml.hpp>
#include <string>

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

}  // namespace ReusoInspect

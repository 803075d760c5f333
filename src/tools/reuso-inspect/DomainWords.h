#pragma once
// The library administrator's words for the host's codes that reports carry: symbol types,
// attribute value types, the symbol authoring type and the placement buttons. JSON keeps the
// codes (and adds these words beside them); text output shows the words. Header only, so that
// the inspection module and the inspector share one table without linking each other.

#include <string>
#include <utility>

namespace ReusoInspect {

// The symbol type bits of the host's symbol library: "node", "port", "node and port" (the
// member view's mask 5), "none" for 0; a bit the application does not use is named by its
// value.
inline std::string SymbolTypeName(int type) {
    if (type == 0) {
        return "none";
    }
    const std::pair<int, const char*> bits[] = {{1, "node"}, {2, "connection line"}, {4, "port"}};
    std::string names;
    int rest = type;
    auto add = [&names](const std::string& name) {
        names += (names.empty() ? "" : " and ") + name;
    };
    for (const auto& [bit, name] : bits) {
        if ((type & bit) != 0) {
            add(name);
            rest &= ~bit;
        }
    }
    if (rest != 0) {
        add("type " + std::to_string(rest));
    }
    return names;
}

// The host's attribute value types (Vantor::Attr::Type), as a configuration names them.
inline std::string AttributeTypeName(int type) {
    switch (type) {
        case 1:
            return "Integer";
        case 2:
            return "Real";
        case 3:
            return "Boolean";
        case 4:
            return "String";
        case 5:
            return "String from a list of values";
        default:
            return "none";
    }
}

// The symbol authoring type the host sets, by the class rule it makes the navigator's folder
// filter apply (any value but 0 and 1 acts as the default, -1).
inline std::string AuthoringTypeName(int type) {
    switch (type) {
        case 0:
            return "0, symbol authoring: hidden classes but tee classes are hidden";
        case 1:
            return "1, pipe stocks: only the pipe stock classes' parents and children are shown";
        default:
            return std::to_string(type) + ", the default: hidden classes are hidden";
    }
}

// What a placement button of the schematic application places: "node", "port", or empty for
// a button the application does not use.
inline std::string PlacementOfButton(const std::string& button) {
    if (button == "SCHEMATIC_INVISIBLE_BUTTON_Select_NodeItem") {
        return "node";
    }
    if (button == "SCHEMATIC_INVISIBLE_BUTTON_Select_PortItem") {
        return "port";
    }
    return {};
}

}  // namespace ReusoInspect

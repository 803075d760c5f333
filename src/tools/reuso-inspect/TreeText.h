#pragma once
// Text output of a navigator tree for people: one line per item, indented by depth,
// with the name (a folder's followed by "/"), the id and, for a hidden item,
// "hidden: " and the reason, the columns aligned over the whole tree.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace ReusoInspect {

// Writes the item of a tree report ({"kind", "name", "id", "shown", "reason",
// "children"}) and its descendants, each line starting with indent; root may also be the
// tree's JSON text in pieces (TreeItems.h). The report the tree belongs to tells whether it
// was cut short ("truncated", "limit", "depthLimit"); a cut tree ends with a line that says
// so.
void WriteTree(std::ostream& out, const nlohmann::ordered_json& root, const std::string& indent,
               const nlohmann::ordered_json& report = nlohmann::ordered_json::object());

// Whether a report member is such a tree.
bool IsTree(const nlohmann::ordered_json& value);

}  // namespace ReusoInspect

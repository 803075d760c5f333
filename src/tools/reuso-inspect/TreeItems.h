#pragma once
// The items of a tree report's tree one at a time, in the navigator's order (preorder), each
// with its level (the root's is 0). The tree is either its JSON values ({"kind", "name", "id",
// ..., "children"}) or its JSON text in pieces as the tree command writes it
// (JsonTextWriter::IsPieces), which is read back an item at a time: a library's tree as JSON
// values would take several times its text's memory.
//
// An item of the text holds its members but its children, its texts as they were before they
// were made readable for JSON (ReadableText.h); an item of the values is the value itself.
// Children that are no object are passed over. The text is read from its start each time; a
// file it is held in stays open.

#include <functional>
#include <nlohmann/json.hpp>

namespace ReusoInspect {

// Whether value holds a tree as its JSON text in pieces.
bool IsTreeText(const nlohmann::ordered_json& value);

// Calls visit(item, level) for each item until visit returns false; a tree that is neither an
// object nor text has none. Throws std::runtime_error for a text that is no JSON and
// std::system_error for a file that cannot be read.
using TreeItemVisit = std::function<bool(const nlohmann::ordered_json& item, int level)>;
void ForEachTreeItem(const nlohmann::ordered_json& tree, const TreeItemVisit& visit);

}  // namespace ReusoInspect

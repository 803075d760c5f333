#pragma once
// The lines where a JSON document gives the "id" of each element of its top-level lists (a
// server snapshot's "objects" and "folders"), found in one pass of parse events over the
// text (the snapshot's quick parse, else nlohmann-json's): a look-up afterwards costs a hash
// probe, however long the document. Ids are
// compared as the document means them (escapes decoded); of an id given twice the first
// line is kept.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ReusoInspect {

// List key to (id to the 1-based line of its "id" key).
using ListIdLines = std::map<std::string, std::unordered_map<std::string, int>, std::less<>>;

// The ids of the elements of the lists named, for each list the document has at its top
// level. Parsing stops at the first syntax error, keeping what was found before it.
ListIdLines IdLinesOfLists(std::string_view text, const std::vector<std::string>& lists);

}  // namespace ReusoInspect

#pragma once
// The navigator tree as one self-contained HTML page for a library administrator.
//
// Input: the document of `reuso-inspect tree` (mode, authoringType, specification,
// designer, tree, shownCount, hiddenCount, memberViewItemTitle, note). Each folder of
// the tree becomes a collapsible <details> element; each symbol (object or file) shows
// its preview inline as a data: URI read from its imageFile (PNG, JPEG, BMP or GIF,
// told by content, else by extension; anything else, or a missing file, gets a "no
// preview" mark), its name, id and symbol type; hidden items are greyed and carry the
// reason. A search box filters the items by name or id as one types (case-insensitive
// substring; a folder stays visible while a descendant matches).
//
// The page loads nothing: no network, no external script, stylesheet or font (its
// content security policy forbids them). Every text of the input is written in its readable
// form for people (ReadableText.h) and HTML-escaped.

#include <nlohmann/json.hpp>
#include <string>

namespace ReusoInspect {

// The page; reads the preview files named in the tree, each file once.
std::string HtmlPage(const nlohmann::ordered_json& treeReport);

// Text made safe for HTML element content and quoted attribute values.
std::string HtmlEscaped(const std::string& text);

// The data: URI of a preview file as the page inlines it (PNG, JPEG, BMP or GIF, told by
// content, else by extension); empty for anything else, a missing file or one too large.
std::string PreviewDataUri(const std::string& path);

}  // namespace ReusoInspect

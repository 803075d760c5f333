#pragma once
// The navigator tree as one self-contained HTML page for a library administrator.
//
// Input: the document of `reuso-inspect tree` (mode, tree, counts, note, ...), its tree as
// values or as its JSON text (TreeItems.h), or one that holds the tree under several
// specifications as "views" (tree --all-specs), their trees as values. The page's
// markup, style and script are files of their own (page/page.html, page.css, the scripts),
// embedded into the binary when it is built; this fills in the tree's data once, as compact
// JSON (page/PageData.h), with each distinct preview embedded once (page/PreviewTable.h).
// The script shows the rows in view only, so a library of 100,000 items costs what its
// visible rows cost.
//
// The page loads nothing: no network, no external script, stylesheet or font (its content
// security policy forbids them). Every text of the input is in its readable form for people
// (ReadableText.h); the script writes texts as text, never as markup.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "page/PageData.h"
#include "page/PreviewTable.h"

namespace ReusoInspect {

// Writes the page to out as it is made (the tree's data in pieces, not held whole); reads the
// preview files named in the tree, each file once. Whether out took it all, out tells.
void WriteHtmlPage(std::ostream& out, const nlohmann::ordered_json& treeReport,
                   const PageFacts& facts = {}, const PreviewLimits& limits = {});

// The page as one text.
std::string HtmlPage(const nlohmann::ordered_json& treeReport, const PageFacts& facts = {},
                     const PreviewLimits& limits = {});

// Text made safe for HTML element content and quoted attribute values.
std::string HtmlEscaped(const std::string& text);

// The data: URI of a preview file as the page inlines it (PNG, JPEG, BMP or GIF, told by
// content, else by extension; a large one as a thumbnail); empty for anything else, a missing
// file or one too large to read.
std::string PreviewDataUri(const std::string& path);

}  // namespace ReusoInspect

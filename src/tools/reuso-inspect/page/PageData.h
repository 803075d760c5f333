#pragma once
// What the tree page's script shows, as one compact JSON document embedded in the page: its
// text, which may stand inside a <script> element as it is ("<" written as its escape).
//
// Input: a `tree` report, its tree as values or as its JSON text (TreeItems.h: read an item
// at a time), or one holding "views" (the tree under each of several specifications, each
// view a tree report's tree as values, counts, note and member view item title under its
// "specification"). The views' trees are merged into one list of items in the
// navigator's order (an item of several views is one item, matched by its id under the same
// parent), and each view says of every item whether it has it, shows it or hides it and
// why. Native ids are written relative to the library folder. Every text is in its readable
// form for people (ReadableText.h).
//
// The document:
//   facts        mode, profile, library, generated, command, authoringType, designer, title
//   libraryFolder, idPrefix   a stored id "" is the library folder itself; one that does not
//                start with "/" is idPrefix followed by it; any other is the id as it is
//   items        [[level, kind (0 folder, 1 object, 2 file), name, stored id, symbol type
//                (-1 for a folder), preview (an index of previews, -1 for none), and when
//                any {"id" (when the stored id does not give it), "path" (the report's),
//                "def" and "img" (the definition and image files, indexes of shared),
//                "attrs" ([[id, name (an index of shared), value]])}]]
//   shared       the texts many items share
//   views        [{"specification", "title", "shownCount", "hiddenCount", "note", "states"}],
//                states[i] 0 when the view has no item i, 1 shown, 2 + r hidden for reasons[r]
//   reasons      [[code, text, predicate]]
//   previews     PreviewTable::Entries(), previewNote its Note()
//   truncatedNote  a sentence when the report stopped short ("truncated", "limit"), else ""

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "PreviewTable.h"

namespace ReusoInspect {

// What the page says of its own making, beside what the report says.
struct PageFacts {
    std::string generated;  // when the page was made, as a person reads it
    std::string profile;    // the host profile, when the report names none
    std::string library;    // the library folder or snapshot, when the report names none
    std::string command;    // the inspector's command line that shows more, up to the command
};

// Writes the document to out as it is made, in pieces of some tens of kilobytes; reads the
// preview files into previews as the items name them.
void WritePageData(std::ostream& out, const nlohmann::ordered_json& report, const PageFacts& facts,
                   PreviewTable& previews);

// The document as one text.
std::string PageData(const nlohmann::ordered_json& report, const PageFacts& facts,
                     PreviewTable& previews);

}  // namespace ReusoInspect

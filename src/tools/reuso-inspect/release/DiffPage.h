#pragma once
// diff's answer as one self-contained HTML page for a library administrator: both sides, the
// specifications compared, a summary table (added, removed, changed per kind, each row
// linking its section), then a section per kind that differs with its added, removed and
// changed items, each change a table of the members that differ (before, after), as the text
// lines give them (DiffReport.h). A symbol whose preview changed shows both previews side by
// side, inlined as data: URIs (HtmlPage.h's PreviewDataUri); a side without a readable
// preview shows a "no preview" mark.
//
// The page loads nothing (its content security policy allows data: images and inline style
// only; it has no script), and every text of the libraries is written in its readable form
// for people and HTML-escaped.

#include <map>
#include <string>

#include "DiffReport.h"
#include "ReleaseComparison.h"

namespace ReusoInspect {

// The preview file of each symbol id, for each side.
struct DiffPreviews {
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;
};

std::string DiffPage(const ReleaseDifference& difference, const DiffSide& before,
                     const DiffSide& after, const DiffPreviews& previews);

}  // namespace ReusoInspect

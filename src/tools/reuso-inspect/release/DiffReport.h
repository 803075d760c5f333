#pragma once
// diff's answer, for scripts and for people.
//
// JSON, one document: {"old": SIDE, "new": SIDE, "specifications": [the ones both have],
// "differs": BOOL, KIND: {"added": [ITEM], "removed": [ITEM], "changed": [CHANGE]}, ...}; an
// item names its key by the kind's key names ({"id": ...}, {"specification", "discipline",
// "id"}, ...) and holds its "value"; a change holds its key, "fields" (the value's members that
// differ), "before" and "after". SIDE: {"profile"} and, for a revision, {"revision", "commit"}.
//
// Text: "Old" and "New" lines naming both sides, a summary line per kind ("1 added, 0 removed,
// 2 changed" or "no change"; findings "new" and "gone"), then one line per item:
//   + KIND KEY...[: SUMMARY]       added (SUMMARY: the value when it is no object, else its name)
//   - KIND KEY...[: SUMMARY]       removed
//   ~ KIND KEY...[ FIELD]: BEFORE -> AFTER
// where KIND is the JSON key, each KEY a JSON string, FIELD the member that changed (a member
// of it after a dot when both sides are objects; quoted unless it is a plain word) and BEFORE
// and AFTER JSON values (null where a side has none). Every text is in its readable form for
// people (ReadableText.h), so the lines are final bytes: they must reach the device unchanged.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ReleaseComparison.h"

namespace ReusoInspect {

// Where one side of the comparison came from.
struct DiffSide {
    std::string profile;    // the host profile, as the person named it or as the revision holds it
    std::string revision;   // diff --git: the revision as given; empty for the work tree
    std::string commit;     // diff --git: the commit it names; empty for the work tree
    bool workTree = false;  // diff --git: the work tree

    // "REV (COMMIT12) PROFILE", "work tree PROFILE" or PROFILE.
    std::string Description() const;
};

nlohmann::ordered_json DiffDocument(const ReleaseDifference& difference, const DiffSide& before,
                                    const DiffSide& after);

void WriteDiffText(std::ostream& out, const ReleaseDifference& difference, const DiffSide& before,
                   const DiffSide& after);

// One line of a change: the member that differs ("name", "visibility.CS150",
// "attributes.\"Symbol name\""; empty when the value is no object) and its two sides (null where
// a side has none). A member whose sides are both objects gives a line for each of its own
// members that differ.
struct FieldChange {
    std::string field;
    nlohmann::json before;
    nlohmann::json after;
};
std::vector<FieldChange> FieldChanges(const ReleaseChange& change);

// A value's JSON as the text and the page show it: compact, texts in their readable form.
std::string ValueText(const nlohmann::json& value);
// A key's text as a JSON string, in its readable form.
std::string QuotedText(const std::string& text);
// The summary of an added or removed item's value: the value when it is no object, else its
// "name"; empty when it has neither.
std::string SummaryOf(const nlohmann::json& value);

}  // namespace ReusoInspect

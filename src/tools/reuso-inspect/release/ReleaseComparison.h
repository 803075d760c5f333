#pragma once
// What changed between two release views of a library, kind by kind. A view is what
// `reuso-inspect release-view` writes (module/ReleaseViewCommand.cpp):
//   {"specifications": [NAME, ...], "kinds": {KIND: [{"key": [TEXT, ...], "value": ...}]}}
// The caller passes the old and the new view and relies on:
//   - items matched by key: added (in the new view only), removed (in the old view only),
//     changed (in both, the values differ; with the names of the value's members that differ);
//   - what depends on a specification compared under the specifications both views have (a
//     symbol's visibility; the pipe stocks of a specification), so that a specification that
//     one version adds or drops shows once, among the pipe specifications;
//   - findings matched by severity, code, file and message: a finding that only moved to
//     another line is the same finding;
//   - the kinds in the order of ReleaseKinds(), findings only when a view holds them; the items
//     in the order of the new view, the removed ones in that of the old.
// It starts no process and reads no file. A view of another shape throws
// std::runtime_error naming the member.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ReusoInspect {

struct ReleaseKind {
    const char* name;   // the view's and the JSON report's key: "symbols", "pipeStocks", ...
    const char* title;  // for people: "Symbols", "Pipe stocks", ...
    std::vector<const char*> keyNames;  // what the key's texts are: "specification", "id", ...
};

// Every kind, in the order the reports list them.
const std::vector<ReleaseKind>& ReleaseKinds();

struct ReleaseItem {
    std::vector<std::string> key;
    nlohmann::json value;
};

struct ReleaseChange {
    std::vector<std::string> key;
    std::vector<std::string> fields;  // the value's members that differ (none: not an object)
    nlohmann::json before;
    nlohmann::json after;
};

struct KindDifference {
    const ReleaseKind* kind;
    std::vector<ReleaseItem> added;
    std::vector<ReleaseItem> removed;
    std::vector<ReleaseChange> changed;

    bool Empty() const { return added.empty() && removed.empty() && changed.empty(); }
};

struct ReleaseDifference {
    std::vector<std::string> specifications;  // the ones both views have, the old view's order
    std::vector<KindDifference> kinds;

    static ReleaseDifference Between(const nlohmann::json& oldView, const nlohmann::json& newView);
    bool Differs() const;
};

}  // namespace ReusoInspect

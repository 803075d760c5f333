#pragma once
// The inspection module's interface. The module links against the plug-in's
// exported classes, so the inspector loads it only after it has loaded the
// plug-in; it registers one Inspection object with the host's library-callback
// registry under the library name "libreusoinspect".

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ReusoInspect {

inline constexpr const char* kInspectionLibraryName = "libreusoinspect";

// One command with its arguments. A field serves only the commands named beside it
// and is ignored by the others.
struct InspectionRequest {
    // The command's name as the command line spells it ("identity", "pipe-stocks", ...).
    std::string command;
    // attributes, connection-line-types: one discipline, all when absent;
    // pipe-stocks: the discipline, the routing side's initial one when absent.
    std::optional<std::string> discipline;
    // symbol, select, insert, edit: the symbol ids, one report each
    std::vector<std::string> symbolIds;
    // expand: the symbol id; equipment-ids: the file
    std::string symbolId;
    bool withoutWorkPart = false;  // insert: as a host with no work part
    bool all = false;              // line-types: the unassigned and unnamed ones too
    std::string text;              // find-line-type: the text looked for; is-tee: the name
    // set-spec (always given), pipe-stocks, tree: a specification id or name; relationships:
    // a specification name. pipe-stocks uses the active specification when absent; tree
    // makes the given one current.
    std::optional<std::string> specification;
    bool refresh = true;  // set-spec: filter the navigator when the change is announced
    // parents, class-symbols, class-ports: a class id; relationships: a library node id;
    // refresh: the classification node's id.
    std::string classId;
    // tree: the symbol authoring type the host sets (the application's own, -1, when
    // absent), and whether the user works in the symbol designer.
    std::optional<int> authoringType;
    bool designer = false;
    // tree: the tree under no specification and under each listed one too, as "views"
    bool allSpecifications = false;
    // diff-specs: the two specifications compared (listed ids or names, or None)
    std::vector<std::string> specifications;
    // tree: the most items the tree holds (folders, objects and files together); every item
    // of the library when absent.
    std::optional<std::size_t> maxItems;
    bool select = false;  // expand: select the item too
    // tree: the report's "tree" is the tree's JSON text, written as it is made, held as an
    // array of binary values, its pieces in order, the first of which may stand for a
    // temporary file's text (JsonTextWriter.h), for a JSON document that puts it in the
    // value's place and for the page and the text report, which read it an item at a time
    // (TreeItems.h). With allSpecifications the views' trees are values all the same.
    bool treeAsText = false;
};

class Inspection {
public:
    // What the command shows, as the JSON document of --json output (without
    // the diagnostics, which the inspector adds). The symbol commands give one id's
    // report as it is and several ids' reports as {"results": [...]}, in the order
    // given. Every document holds "unknownNames": [{"kind", "name", "nearest": [...]}],
    // the names the command was given that match nothing (a specification, discipline,
    // class or node; the nearest names that exist first); a command that could not make
    // the change it was asked for adds "refusal" (why), and a query only the other mode
    // answers adds "note". Throws std::invalid_argument for a command the module does not
    // know.
    virtual nlohmann::ordered_json Inspect(const InspectionRequest& request) = 0;
    // For each condition report the reference host recorded so far, in order, the symbol id
    // the inspector was asking the application about when it came; empty where none.
    virtual std::vector<std::string> ConditionSubjects() const = 0;
    // The library folder the activated application uses (native mode); empty when it has
    // none.
    virtual std::string LibraryFolder() const = 0;

protected:
    ~Inspection() = default;
};

}  // namespace ReusoInspect

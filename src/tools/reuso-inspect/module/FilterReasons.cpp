/*
 * Turns the predicate recorded on a hidden navigator item into a code and a sentence, by looking
 * again at the library state which that predicate depends on. Explain picks a private method by
 * the predicate's name; Folder consults ClassRule before it blames the reuse tree, and File hands
 * over to NotMemberViewType when the member view check fails. Configuration and authoring type are
 * copies taken at construction, while the current specification, the reuse tree and the symbol
 * types are asked for during each call. An explanation therefore fits the navigator's decision
 * only while that state has not changed since.
 */
#include "FilterReasons.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <vector>

#include "../DomainWords.h"
#include "host/application/APP.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/reference/HostApplication.h"
#include "host/reference/Navigator.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/XMLSpecificationsManager.h"
#include "schematicreuso/no/ind/SchematicReuso_ManagedSymbolId.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;
using Vantor::UString;
using Vantor::UStringList;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::Reference::NavigatorItem;
using Vantor::Routing::ReuseLibraryDatabase;

bool Contains(const UStringList& list, const std::string& id) {
    return std::find(list.begin(), list.end(), UString(id)) != list.end();
}

// The separator goes in only once text holds something, so "A" and "B" give "A, B" and an empty
// list gives an empty string.
std::string Joined(const UStringList& list) {
    std::string text;
    for (const UString& id : list) {
        text += (text.empty() ? "" : ", ") + id.utf8();
    }
    return text;
}

// The routing side's current specification name, or empty for none.
std::string CurrentSpecification() {
    // The host has its own test for a name that stands for no specification; mapping such a name
    // to an empty string lets callers ask just empty().
    const UString name = ReuseLibraryDatabase::Get()->GetSpecificationName();
    return ReuseLibraryDatabase::IsEmptySpecificationName(name) ? std::string() : name.utf8();
}

// The path's components without a trailing empty one ("a/b/" is "a", "b").
std::vector<fs::path> Components(const std::string& path) {
    std::vector<fs::path> components;
    // Normalising works on the text alone: "a/./b/" becomes "a", "b", but symbolic links are not
    // resolved and the disk is not touched.
    for (const fs::path& component : fs::path(path).lexically_normal()) {
        if (!component.empty()) {
            components.push_back(component);
        }
    }
    return components;
}

// What a file without a symbol type is, for a person who wonders why the navigator hides it:
// the library's other files by their root element, a symbol archive (to which the application
// gives no symbol type), or a symbol that names none.
std::string WhatHasNoType(const std::string& symbolId) {
    // In managed mode the answer ends here, before the id is taken as a path and opened below.
    if (RTENV_ask_brixmanager_active()) {
        return "its definition file gives no symbol type";
    }
    const fs::path file(symbolId);
    // Tested before parsing, because an archive would otherwise be reported as XML that is not
    // well formed. The comparison is exact, so an extension in capitals goes on to the parser.
    if (file.extension() == ".qaf") {
        return "symbol archive, to which the application gives no symbol type";
    }
    pugi::xml_document document;
    // Only the root element's name is needed, so the minimal parse mode is enough. Loading also
    // fails for a file that is missing or cannot be read, which gets this same answer.
    if (!document.load_file(file.c_str(), pugi::parse_minimal)) {
        return "no symbol file (no well-formed XML)";
    }
    const std::string root = document.document_element().name();
    const std::pair<const char*, const char*> roles[] = {
        {"DiagrammingConfiguration", "schematic library configuration file"},
        {"LibraryConfiguration", "library configuration file"},
        {"ClassDefinition", "class-definition file"},
        {"Specification", "specification file"},
        {"PIDQuarnLibraryConfiguration", "managed library configuration file"},
        {"Quarninformation", "managed library configuration file"},
        {"Symbol", "symbol without a symbol type"},
        {"Part", "part without a symbol type"},
    };
    for (const auto& [element, role] : roles) {
        // root is a std::string, so this compares characters and not pointers; letter case counts.
        if (root == element) {
            return role;
        }
    }
    return "XML file with the root " + root + ", no symbol";
}

// Compares whole components, so "/lib/tees2/a" is not inside "/lib/tees" although the text begins
// alike. The directory must be strictly shorter: "/lib/tees" has three components and
// "/lib/tees/a" four, while the directory itself is not inside itself. That size test also keeps
// std::equal from reading past the end of path, and the empty test stops an empty directory from
// matching every file.
bool IsInside(const std::string& file, const std::string& directory) {
    const auto path = Components(file);
    const auto leading = Components(directory);
    return !leading.empty() && leading.size() < path.size() &&
           std::equal(leading.begin(), leading.end(), path.begin());
}

}  // namespace

FilterReasons::FilterReasons(Vantor::SchematicReuso::SchematicApp& app)
    : app(app), configuration(app.GetConfiguration()), authoringType(app.GetAuthoringType()) {}

// The names must match what the navigator records letter for letter; one that matches none of the
// four still reaches the reader through the "other" text.
FilterReason FilterReasons::Explain(const NavigatorItem& item) const {
    if (item.decidedBy == "IsFolderFilterOut") {
        return Folder(item.id.utf8());
    }
    if (item.decidedBy == "IsICOFilterOut") {
        return Object(item.id.utf8());
    }
    if (item.decidedBy == "CheckReuseMemberViewItem") {
        return NotMemberViewType(item.id.utf8());
    }
    if (item.decidedBy == "IsFileFilterOut") {
        return File(item.id.utf8());
    }
    return {"other", "hidden by " + item.decidedBy};
}

FilterReason FilterReasons::Folder(const std::string& classId) const {
    // The class rule comes first because it can hide a class whatever the tree holds. The tree
    // itself is not searched here: when no class rule applies, a missing node is the cause that
    // remains.
    if (FilterReason rule = ClassRule(classId); !rule.code.empty()) {
        return rule;
    }
    const std::string specification = CurrentSpecification();
    if (specification.empty()) {
        return {"not-in-specification-tree",
                "no specification is current, and the reuse tree has no node for this class"};
    }
    return {"not-in-specification-tree",
            "the reuse tree of specification " + specification + " has no node for this class"};
}

// The authoring type picks the rule: -1 (the host's default) the hidden classes,
// 0 (authoring symbols) the hidden classes that are no tee classes, 1 the classes
// related to the pipe stock classes.
FilterReason FilterReasons::ClassRule(const std::string& classId) const {
    const UStringList& hidden = configuration.hiddenClassIds;
    switch (authoringType) {
        case 1:
            if (!OutsidePipeStockClasses(classId)) {
                return {};
            }
            // With no stock classes OutsidePipeStockClasses is true for every class, so this case
            // gets its own text instead of a sentence that ends in an empty list.
            if (configuration.pipeStockClassIds.empty()) {
                return {"class-rule",
                        "authoring type 1 shows pipe stock classes only, and the "
                        "library configuration names none"};
            }
            return {"class-rule",
                    "authoring type 1 shows pipe stock classes only, and this is "
                    "neither a parent nor a child class of " +
                        Joined(configuration.pipeStockClassIds)};
        case 0:
            // A class in both lists is not hidden by this rule, since being a tee class outweighs
            // being hidden.
            if (!Contains(hidden, classId) || Contains(configuration.teeClassIds, classId)) {
                return {};
            }
            return {"class-rule",
                    "a hidden class of the library configuration that is no tee class "
                    "(authoring type 0)"};
        // Takes -1 and also any value other than 0 and 1.
        default:
            if (!Contains(hidden, classId)) {
                return {};
            }
            return {"class-rule", "a hidden class of the library configuration"};
    }
}

// Asks the host for the classes related to each pipe stock class, as the application does.
bool FilterReasons::OutsidePipeStockClasses(const std::string& classId) const {
    // A relation to one stock class, upwards or downwards, settles the answer as false. An empty
    // list skips the loop and gives true.
    const UString id(classId);
    for (const UString& stockClass : configuration.pipeStockClassIds) {
        const auto parents = ReusoUtils::GetParentClassIdsByClassId(stockClass, true, false);
        const auto children = ReusoUtils::GetChildrenClassIdsByClassId(stockClass, true, UString());
        if (std::find(parents.begin(), parents.end(), id) != parents.end() ||
            std::find(children.begin(), children.end(), id) != children.end()) {
            return false;
        }
    }
    return true;
}

FilterReason FilterReasons::Object(const std::string& symbolId) const {
    UString file;
    UString objectName;
    Vantor::DiagrammingLibAuthor::SeparateSymbolIdForICO(UString(symbolId), file, objectName);
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    // A file without equipments skips both mismatch cases. For an equipment file, the bare file
    // inside the designer and a single object outside it are the forms meant to be shown, so these
    // too go on to the row check below.
    if (!navigatorSide.GetSymbolIdsOfEquipments(file).empty()) {
        const bool bareFile = UString(symbolId) == file;
        const bool inDesigner = Vantor::Reference::HostApplication::InSymbolDesigner();
        if (inDesigner && !bareFile) {
            return {"equipment-object-inside-designer",
                    "an object of an equipment file; inside the symbol designer the file is "
                    "shown as a whole"};
        }
        if (!inDesigner && bareFile) {
            return {"equipment-file-outside-designer",
                    "an equipment file; outside the symbol designer its objects are shown in "
                    "its place"};
        }
    }
    // The rows were searched for the name the application reads from the id's form.
    const std::string node = RowlessNode(app.RowNameOf(UString(symbolId), file, objectName).utf8());
    return {"no-row-for-object", "no row for this object in relationship node " + node +
                                     " of specification " + CurrentSpecification() +
                                     ": every relationship node must list it"};
}

// The first relationship node of the current specification that is in the reuse tree
// and has no row for the object.
std::string FilterReasons::RowlessNode(const std::string& objectName) const {
    // Answers "(none)" when the specification cannot be found or no node lacks the row, and Object
    // puts that text into its sentence as it stands.
    Vantor::Routing::Specification specification;
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    if (!Vantor::Routing::XMLSpecificationsManager::GetSpecificationByName(
            database->GetSpecificationName(), specification)) {
        return "(none)";
    }
    const auto relationships = specification.GetAttributeRelationships();
    for (const auto& relationship : relationships) {
        const auto* node = database->GetMasterRoot()->FindNode(relationship.GetLibraryNodeId());
        // A relationship whose node is not in the tree is passed over, not counted as lacking the
        // row. If A is not in the tree, B has the row and C has not, the answer is C.
        if (node != nullptr && node->FindRow(UString(objectName)) == nullptr) {
            return relationship.GetLibraryNodeId().utf8();
        }
    }
    return "(none)";
}

FilterReason FilterReasons::NotMemberViewType(const std::string& symbolId) const {
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    // Type 0 means the application found no symbol type, so there is no type to name and
    // WhatHasNoType describes the file instead.
    const int type = navigatorSide.GetSymbolType(UString(symbolId));
    const int shown = configuration.memberViewSymbolTypes;
    std::string text = "not a symbol the navigator shows: " +
                       (type == 0 ? WhatHasNoType(symbolId) : SymbolTypeName(type) + " symbol");
    // Node and port symbols (the mask 5 the configuration sets) go without saying.
    if (shown != 5) {
        text += "; the member view shows " + SymbolTypeName(shown) + " symbols only";
    }
    return {"not-member-view-type", text};
}

FilterReason FilterReasons::File(const std::string& file) const {
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    // IsFileFilterOut can hide a file for two reasons, so the application is asked the member view
    // question again; once that passes, a tee directory is the reason left.
    if (!navigatorSide.CheckReuseMemberViewItem(UString(file))) {
        return NotMemberViewType(file);
    }
    // The first directory in configuration order that contains the file is named, even if a later
    // one is nested deeper.
    for (const UString& directory : configuration.teeDirs) {
        if (IsInside(file, directory.utf8())) {
            return {"inside-tee-directory", "inside the tee directory " + directory.utf8()};
        }
    }
    // Reached when no configured directory contains the file by path text, for instance because a
    // symbolic link leads there; the reason still holds by elimination, only without a directory
    // to name.
    return {"inside-tee-directory", "inside a tee directory"};
}

}  // namespace ReusoInspect

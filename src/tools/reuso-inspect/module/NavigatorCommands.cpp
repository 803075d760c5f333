// The navigator's commands: the tree the navigator shows after the application's
// filter (managed mode) or of the native library folder, with why each hidden item is
// hidden; opening the navigator down to a symbol; refreshing a classification node.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "FilterReasons.h"
#include "host/application/APP.h"
#include "host/navigator/ReuseNavigator.h"
#include "host/reference/HostApplication.h"
#include "host/reference/Navigator.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;
using Vantor::UString;
using Vantor::Reference::Navigator;
using Vantor::Reference::NavigatorItem;
using Vantor::Reference::TreeCut;

Vantor::DiagrammingReuso::IApplication& NavigatorSide(CommandContext& context) {
    return context.app;
}

Vantor::CavelReuso::IApplication& RoutingSide(CommandContext& context) {
    return context.app;
}

const char* KindOf(NavigatorItem::Kind kind) {
    switch (kind) {
        case NavigatorItem::Kind::Folder:
            return "folder";
        case NavigatorItem::Kind::Object:
            return "object";
        case NavigatorItem::Kind::File:
            break;
    }
    return "file";
}

// The part of a native item's id that names its file or folder, relative to the library
// folder ("." for the folder itself); the id itself when it lies elsewhere.
std::string RelativePath(const std::string& id, const std::string& libraryFolder) {
    const std::size_t bar = id.rfind('|');
    const std::string path = bar == std::string::npos ? id : id.substr(0, bar);
    if (path == libraryFolder) {
        return ".";
    }
    const std::string prefix =
        libraryFolder.empty() || libraryFolder.back() == '/' ? libraryFolder : libraryFolder + '/';
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

// Turns the navigator's items into the report's, with the reason of each hidden one and
// the symbol type and preview of each symbol, counting shown and hidden items. Native items
// also get their path relative to the library folder.
class TreeReport {
public:
    TreeReport(CommandContext& context, std::optional<std::string> libraryFolder)
        : context(context), reasons(context.app), libraryFolder(std::move(libraryFolder)) {}

    ordered_json Item(const NavigatorItem& item) {
        ordered_json json = {{"kind", KindOf(item.kind)},
                             {"name", item.name},
                             {"id", item.id},
                             {"shown", !item.hidden}};
        if (libraryFolder) {
            json["path"] = RelativePath(item.id, *libraryFolder);
        }
        ++(item.hidden ? hiddenCount : shownCount);
        if (item.hidden) {
            const FilterReason reason = reasons.Explain(item);
            json["reason"] = {{"code", reason.code}, {"text", reason.text}};
            json["decidedBy"] = item.decidedBy;
        }
        if (item.kind == NavigatorItem::Kind::Folder) {
            json["hasRelationship"] = item.hasRelationship;
        } else {
            AddSymbol(json, UString(item.id));
        }
        ordered_json children = ordered_json::array();
        for (const NavigatorItem& child : item.children) {
            children.push_back(Item(child));
        }
        json["children"] = std::move(children);
        return json;
    }

    int shownCount = 0;
    int hiddenCount = 0;

private:
    // What the page shows of a symbol besides its name: its type and its preview.
    void AddSymbol(ordered_json& json, const UString& id) {
        json["symbolType"] = NavigatorSide(context).GetSymbolType(id);
        json["imageFile"] = Text(NavigatorSide(context).GetSymbolImageFile(id));
    }

    CommandContext& context;
    const FilterReasons reasons;
    const std::optional<std::string> libraryFolder;
};

// As the host sets up the navigator's session before the tree is filled: a report holds the
// whole library unless the person set a limit.
void SetUpTree(CommandContext& context) {
    const InspectionRequest& request = context.request;
    Navigator::SetItemLimit(request.maxItems.value_or(Navigator::NoItemLimit));
    if (request.authoringType) {
        context.app.SetAuthoringType(*request.authoringType);
    }
    if (request.designer) {
        Vantor::Reference::HostApplication::SetInSymbolDesigner(true);
    }
    // Announced to the routing side's listener, whose ApplyFilter is the routing side
    // asking for filtering.
    if (request.specification) {
        const UString id = ResolveSpecificationId(context, *request.specification);
        RoutingSide(context).SetActivePipeSpecification(id, true);
    }
}

// The navigator opens with the application's default filter unless something filtered
// it already; what it shows is the last filter run (null when there is none).
const NavigatorItem* ManagedTree(CommandContext& context, std::size_t runsBefore, TreeCut& cut) {
    if (Navigator::FilterRuns().size() == runsBefore) {
        NavigatorSide(context).ApplyDefaultFilter(REUSONAV__get_current_navigator());
    }
    if (Navigator::FilterRuns().empty()) {
        return nullptr;
    }
    cut = Navigator::FilterRuns().back().cutAt;
    return &Navigator::FilterRuns().back().root;
}

// What a tree that stopped short says about it; nothing for a whole tree.
void SayWhereCut(ordered_json& document, const TreeCut& cut) {
    document["truncated"] = cut.Any();
    if (cut.items) {
        document["limit"] = Navigator::ItemLimit();
    }
    if (cut.depth) {
        document["depthLimit"] = Navigator::MaxDepth;
    }
    std::string what;
    if (cut.items) {
        what = "the first " + std::to_string(Navigator::ItemLimit()) + " items";
    }
    if (cut.depth) {
        what += (what.empty() ? "" : ", and ") + std::string("no more than ") +
                std::to_string(Navigator::MaxDepth) + " levels";
    }
    if (!what.empty()) {
        document["note"] = "The tree is cut short: it holds " + what +
                           " of the library; the counts cover what it holds.";
    }
}

// Why the navigator holds no filtered tree, as far as the navigator's state tells.
std::string WhyNoTree(CommandContext& context) {
    Vantor::ToolingUI::REUSONAVNav* navigator = REUSONAV__get_current_navigator();
    if (navigator == nullptr) {
        return "the host shows no navigator";
    }
    const UString rootId = context.app.GetClassificationRootId();
    if (rootId.empty()) {
        return "the library configuration names no classification root";
    }
    if (REUSONAV_get_classification_root_node(rootId, navigator) == nullptr) {
        return "the navigator shows no classification with the root class " + rootId.utf8();
    }
    if (REUSONAV_get_run_filter_flag(navigator)) {
        return "the navigator's run-filter flag is set, so the default filter did not run";
    }
    return "the application did not filter the navigator";
}

std::string SpecificationName() {
    return Vantor::Routing::ReuseLibraryDatabase::Get()->GetSpecificationName().utf8();
}

ordered_json Tree(CommandContext& context) {
    const std::size_t runsBefore = Navigator::FilterRuns().size();
    SetUpTree(context);
    const bool managed = RTENV_ask_brixmanager_active();
    std::optional<std::string> libraryFolder;
    TreeCut cut;
    NavigatorItem nativeRoot;
    const NavigatorItem* root = nullptr;
    if (managed) {
        root = ManagedTree(context, runsBefore, cut);
    } else {
        libraryFolder = context.app.GetConfiguration().libraryDir.utf8();
        nativeRoot = Navigator::ShowNativeLibrary(*libraryFolder, &cut);
        root = &nativeRoot;
    }
    ordered_json document = {
        {"mode", managed ? "managed" : "native"},
        {"authoringType", context.app.GetAuthoringType()},
        {"specification", SpecificationName()},
        {"designer", Vantor::Reference::HostApplication::InSymbolDesigner()},
    };
    if (libraryFolder) {
        document["libraryFolder"] = *libraryFolder;
    }
    TreeReport report(context, libraryFolder);
    document["tree"] = root ? report.Item(*root) : ordered_json(nullptr);
    SayWhereCut(document, cut);
    if (!root) {
        document["note"] = "No tree: " + WhyNoTree(context) + ".";
    }
    document["shownCount"] = report.shownCount;
    document["hiddenCount"] = report.hiddenCount;
    document["memberViewItemTitle"] = Navigator::MemberViewItemTreeText();
    return document;
}

ordered_json ExpansionOf(const Vantor::Reference::Expansion& expansion) {
    ordered_json json = {{"classification", expansion.classification}};
    if (expansion.classification) {
        json["rootClassId"] = expansion.rootClassId;
        json["classId"] = expansion.classId;
        json["objectId"] = expansion.objectId;
    } else {
        json["libraryDir"] = expansion.libraryDir;
        json["file"] = expansion.file;
    }
    json["select"] = expansion.select;
    json["mode"] = expansion.mode;
    return json;
}

ordered_json Expand(CommandContext& context) {
    const std::size_t before = Navigator::Expansions().size();
    NavigatorSide(context).ExpandReuseLibrary(UString(context.request.symbolId),
                                              context.request.select);
    ordered_json expansions = ordered_json::array();
    const auto& all = Navigator::Expansions();
    for (std::size_t i = before; i < all.size(); ++i) {
        expansions.push_back(ExpansionOf(all[i]));
    }
    return {{"symbolId", context.request.symbolId},
            {"select", context.request.select},
            {"expansions", expansions}};
}

ordered_json Refresh(CommandContext& context) {
    const std::size_t before = Navigator::RefreshedNodes().size();
    RoutingSide(context).RefreshClassificationNode(UString(context.request.classId));
    const auto& all = Navigator::RefreshedNodes();
    ordered_json refreshed(std::vector<std::string>(
        all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end()));
    return {{"classId", context.request.classId}, {"refreshedNodes", refreshed}};
}

}  // namespace

void AddNavigatorCommands(CommandTable& table) {
    table.insert({
        {"tree", Tree},
        {"expand", Expand},
        {"refresh", Refresh},
    });
}

}  // namespace ReusoInspect

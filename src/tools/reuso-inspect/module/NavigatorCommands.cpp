// The navigator's commands: the tree the navigator shows after the application's
// filter (managed mode) or of the native library folder, with why each hidden item is
// hidden; opening the navigator down to a symbol; refreshing a classification node.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../DomainWords.h"
#include "../JsonTextWriter.h"
#include "Commands.h"
#include "ConditionSubjects.h"
#include "FilterReasons.h"
#include "JsonMembers.h"
#include "host/application/APP.h"
#include "host/diagramminglibauthor/SymbolInFileId.h"
#include "host/files/FileTypes.h"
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
// folder ("." for the folder itself); the id itself when it lies elsewhere. A part of id,
// not a copy: the tree asks it of every item.
std::string_view RelativePath(std::string_view id, std::string_view libraryFolder) {
    const std::string_view path = id.substr(0, id.rfind('|'));
    if (path == libraryFolder) {
        return ".";
    }
    const bool endsInSlash = libraryFolder.empty() || libraryFolder.back() == '/';
    const std::size_t prefixSize = libraryFolder.size() + (endsInSlash ? 0 : 1);
    const bool inFolder = path.size() >= prefixSize &&
                          path.substr(0, libraryFolder.size()) == libraryFolder &&
                          (endsInSlash || path[libraryFolder.size()] == '/');
    return inFolder ? path.substr(prefixSize) : path;
}

// Turns the navigator's items into the report's, with the reason of each hidden one and
// the symbol type and preview of each symbol, counting shown and hidden items. Native items
// also get their path relative to the library folder.
class TreeReport {
public:
    TreeReport(CommandContext& context, std::optional<std::string> libraryFolder)
        : context(context), reasons(context.app), libraryFolder(std::move(libraryFolder)) {}

    ordered_json Item(const NavigatorItem& item) {
        ordered_json json = ordered_json::object();
        json.get_ref<ordered_json::object_t&>().reserve(12);
        ValueMembers members{json};
        Members(item, members);
        ordered_json children = ordered_json::array();
        children.get_ref<ordered_json::array_t&>().reserve(item.children.size());
        for (const NavigatorItem& child : item.children) {
            children.push_back(Item(child));
        }
        members.Add("children", std::move(children));
        return json;
    }

    // The item as JSON text, its children written as they are made.
    void Write(const NavigatorItem& item, JsonTextWriter& writer) {
        writer.BeginObject();
        TextMembers members{writer};
        Members(item, members);
        writer.Key("children");
        writer.BeginArray();
        for (const NavigatorItem& child : item.children) {
            Write(child, writer);
        }
        writer.EndArray();
        writer.EndObject();
    }

    int shownCount = 0;
    int hiddenCount = 0;

private:
    // An item's members as JSON values. They are distinct by construction: appended without
    // a search.
    struct ValueMembers {
        ordered_json& json;

        void Add(const char* key, ordered_json value) {
            AppendDistinctMember(json, key, std::move(value));
        }
    };

    // An item's members written as JSON text as they are asked, each text, number and truth
    // value without being made a JSON value first.
    struct TextMembers {
        JsonTextWriter& writer;

        void Add(const char* key, const std::string& text) {
            writer.Key(key);
            writer.Text(text);
        }
        void Add(const char* key, std::string_view text) {
            writer.Key(key);
            writer.Text(text);
        }
        void Add(const char* key, const char* text) {
            writer.Key(key);
            writer.Text(text);
        }
        void Add(const char* key, int number) {
            writer.Key(key);
            writer.Number(number);
        }
        void Add(const char* key, bool truth) {
            writer.Key(key);
            writer.Truth(truth);
        }
        void Add(const char* key, const ordered_json& value) {
            writer.Key(key);
            writer.Value(value);
        }
    };

    // The item's members but its children, counted, in their order to members.
    template <typename Sink>
    void Members(const NavigatorItem& item, Sink& members) {
        members.Add("kind", KindOf(item.kind));
        members.Add("name", item.name);
        members.Add("id", item.id.utf8());
        members.Add("shown", !item.hidden);
        if (libraryFolder) {
            members.Add("path", RelativePath(item.id.utf8(), *libraryFolder));
        }
        ++(item.hidden ? hiddenCount : shownCount);
        if (item.hidden) {
            const FilterReason reason = reasons.Explain(item);
            members.Add("reason", ordered_json{{"code", reason.code}, {"text", reason.text}});
            members.Add("decidedBy", item.decidedBy);
        }
        if (item.kind == NavigatorItem::Kind::Folder) {
            members.Add("hasRelationship", item.hasRelationship);
        } else {
            AddSymbol(members, item.id);
        }
    }

    // What the page shows of a symbol besides its name: its type and its preview.
    template <typename Sink>
    void AddSymbol(Sink& members, const UString& id) {
        const ConditionSubjects::AskingAbout asking(id.utf8());
        const int type = NavigatorSide(context).GetSymbolType(id);
        members.Add("symbolType", type);
        members.Add("symbolTypeName", SymbolTypeName(type));
        members.Add("imageFile", NavigatorSide(context).GetSymbolImageFile(id).utf8());
        AddSymbolDetails(members, id);
    }

    // What the page's details show of a symbol: its definition file and attributes.
    template <typename Sink>
    void AddSymbolDetails(Sink& members, const UString& id) {
        members.Add("definitionFile", NavigatorSide(context).GetSymbolXMLFile(id).utf8());
        members.Add("attributes", SymbolAttributes(context.app, id));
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

// What the navigator shows now: the last filter run's tree (managed mode; runsBefore is the
// number of filter runs before the command changed anything) or the native library folder,
// and where the navigator cut it short.
struct ShownTree {
    ShownTree(
        CommandContext& context, std::size_t runsBefore,
        Vantor::Reference::NativeQuestions questions = Vantor::Reference::NativeQuestions::Every) {
        if (Managed()) {
            root = ManagedTree(context, runsBefore, cut);
            return;
        }
        libraryFolder = context.app.GetConfiguration().libraryDir.utf8();
        nativeRoot = Navigator::ShowNativeLibrary(*libraryFolder, &cut, questions);
        root = &nativeRoot;
    }
    ShownTree(const ShownTree&) = delete;
    ShownTree& operator=(const ShownTree&) = delete;

    const NavigatorItem* root = nullptr;       // null when the navigator holds no tree
    std::optional<std::string> libraryFolder;  // native mode: the folder walked
    TreeCut cut;

private:
    NavigatorItem nativeRoot;
};

// How a tree document holds its tree: as JSON values, or as the JSON text of its value in the
// document, held as an array of binary values (its pieces, in order), for a writer of the
// document to put in its place.
enum class TreeForm { Values, Text };

// An unnamed file in the command's temporary folder (TMPDIR, the scratch folder while a
// command runs), open for reading and writing, which goes when it is closed; negative when
// the folder can make none.
int UnnamedTemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    return ::open(folder != nullptr && *folder != '\0' ? folder : "/tmp",
                  O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

// The tree's JSON text as the pieces of a member's value. A library's tree is the bulk of
// its document, which is written only once the command is done: the text is held in a
// temporary file as it is written, where the temporary folder can make one, instead of in
// memory until then.
ordered_json TreeText(TreeReport& report, const NavigatorItem& root) {
    JsonTextWriter writer(1);  // a member of the document
    ordered_json pieces = ordered_json::array();
    const int file = UnnamedTemporaryFile();
    if (file >= 0) {
        writer.SpillTo(file);
    }
    try {
        report.Write(root, writer);
    } catch (...) {
        if (file >= 0) {
            ::close(file);
        }
        throw;
    }
    if (file >= 0) {
        pieces.push_back(JsonTextWriter::FilePiece(file));
    }
    for (std::vector<std::uint8_t>& piece : writer.Take()) {
        pieces.push_back(ordered_json::binary(std::move(piece)));
    }
    return pieces;
}

// The document of the tree the navigator shows now.
ordered_json TreeDocument(CommandContext& context, std::size_t runsBefore,
                          TreeForm form = TreeForm::Values) {
    const ShownTree shown(context, runsBefore);
    const NavigatorItem* const root = shown.root;
    const std::optional<std::string>& libraryFolder = shown.libraryFolder;
    const TreeCut& cut = shown.cut;
    const bool specificationRefused = context.request.specification && !Managed();
    const bool managed = Managed();
    ordered_json document = {
        {"mode", managed ? "managed" : "native"},
        {"authoringType", context.app.GetAuthoringType()},
        {"specification", SpecificationName()},
        {"designer", Vantor::Reference::HostApplication::InSymbolDesigner()},
    };
    // The tree is followed by its cut, counts, note, title and refusal.
    ReserveMembers(document, document.size() + 10);
    if (libraryFolder) {
        document["libraryFolder"] = *libraryFolder;
    }
    TreeReport report(context, libraryFolder);
    if (root && form == TreeForm::Text) {
        document["tree"] = TreeText(report, *root);
    } else {
        document["tree"] = root ? report.Item(*root) : ordered_json(nullptr);
    }
    SayWhereCut(document, cut);
    if (!root) {
        document["note"] = "No tree: " + WhyNoTree(context) + ".";
    }
    document["shownCount"] = report.shownCount;
    document["hiddenCount"] = report.hiddenCount;
    document["memberViewItemTitle"] = Navigator::MemberViewItemTreeText();
    if (specificationRefused) {
        document["refusal"] = kNativeSpecificationRefusal;
    }
    return document;
}

bool IsNoSpecification(const UString& id) {
    return id.empty() || Vantor::Routing::ReuseLibraryDatabase::IsEmptySpecificationName(id);
}

// The tree, its counts, note and title taken out of a tree document as one view of several,
// under the name it was asked for; the routing side's own name beside it when that differs
// (a specification the routing side did not make current).
ordered_json TakeView(ordered_json& document, const std::string& name) {
    ordered_json view = {{"specification", name}};
    if (document["specification"] != name) {
        view["routingSideSpecification"] = document["specification"];
    }
    for (const char* key : {"tree", "shownCount", "hiddenCount", "memberViewItemTitle", "note"}) {
        if (const auto found = document.find(key); found != document.end()) {
            view[key] = std::move(*found);
            document.erase(found);
        }
    }
    return view;
}

// The tree after the routing side made a specification current (the empty id for none).
ordered_json ViewUnder(CommandContext& context, const UString& id, const std::string& name) {
    const std::size_t runsBefore = Navigator::FilterRuns().size();
    RoutingSide(context).SetActivePipeSpecification(id, true);
    ordered_json document = TreeDocument(context, runsBefore);
    return TakeView(document, name);
}

const char* const kNoSpecificationName = "None";

// The tree under no specification (the opening document's, when none was current) and under
// each specification the routing side lists, in the listing's order. The opening document
// keeps what is not a view's.
ordered_json AllSpecificationViews(CommandContext& context, ordered_json& opening) {
    ordered_json views = ordered_json::array();
    if (IsNoSpecification(UString(SpecificationName()))) {
        views.push_back(TakeView(opening, kNoSpecificationName));
    } else {
        TakeView(opening, kNoSpecificationName);
        views.push_back(ViewUnder(context, UString(), kNoSpecificationName));
    }
    for (const auto& [id, name] : ListedSpecifications(context)) {
        if (!IsNoSpecification(id)) {
            views.push_back(ViewUnder(context, id, name.utf8()));
        }
    }
    return views;
}

ordered_json Tree(CommandContext& context) {
    const std::size_t runsBefore = Navigator::FilterRuns().size();
    SetUpTree(context);
    // Views take their trees out of the documents as values.
    const bool text = context.request.treeAsText && !context.request.allSpecifications;
    ordered_json document =
        TreeDocument(context, runsBefore, text ? TreeForm::Text : TreeForm::Values);
    if (context.request.allSpecifications) {
        ordered_json views = AllSpecificationViews(context, document);
        document["views"] = std::move(views);
    }
    return document;
}

// How one view has each item, by id: the item and, for an item under a hidden folder, that
// folder (the navigator does not open it, so its items are not listed).
class ViewIndex {
public:
    explicit ViewIndex(const ordered_json& view) {
        if (const auto tree = view.find("tree"); tree != view.end() && tree->is_object()) {
            Add(*tree);
        }
    }

    const ordered_json* Find(const std::string& id) const {
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : found->second;
    }

    // The folder the item with this id lies in; null for the root or an id it does not have.
    const ordered_json* Parent(const std::string& id) const {
        const auto found = parents.find(id);
        return found == parents.end() ? nullptr : found->second;
    }

    // The items in the view's order.
    const std::vector<const ordered_json*>& Items() const { return items; }

private:
    void Add(const ordered_json& item, const ordered_json* parent = nullptr) {
        const std::string id = item.value("id", "");
        if (byId.emplace(id, &item).second) {
            items.push_back(&item);
            parents.emplace(id, parent);
        }
        if (const auto children = item.find("children"); children != item.end()) {
            for (const ordered_json& child : *children) {
                Add(child, &item);
            }
        }
    }

    std::unordered_map<std::string, const ordered_json*> byId;
    std::unordered_map<std::string, const ordered_json*> parents;
    std::vector<const ordered_json*> items;
};

// The visibility in a view of an item the view has (item) or does not list; closed is then
// the folder above it that the view has, which the navigator did not open.
ordered_json Visibility(const ordered_json* item, const ordered_json* closed) {
    if (item == nullptr) {
        const std::string text =
            closed != nullptr
                ? "the navigator does not open the hidden folder " + closed->value("name", "")
                : "not in this view's tree";
        return {{"shown", false},
                {"listed", false},
                {"reason", {{"code", "not-listed"}, {"text", text}}}};
    }
    if (item->value("shown", true)) {
        return {{"shown", true}};
    }
    return {{"shown", false},
            {"reason", item->value("reason", ordered_json::object())},
            {"decidedBy", item->value("decidedBy", "")}};
}

// The items one view shows and the other does not, in the first view's order and then the
// second's.
ordered_json Differences(const ordered_json& a, const ordered_json& b) {
    const ViewIndex first(a);
    const ViewIndex second(b);
    ordered_json differences = ordered_json::array();
    // The nearest folder above the item (of the view that has it) that the other view has.
    const auto closedAbove = [](const ViewIndex& having, const ViewIndex& other,
                                const std::string& id) -> const ordered_json* {
        for (const ordered_json* folder = having.Parent(id); folder != nullptr;
             folder = having.Parent(folder->value("id", ""))) {
            if (const ordered_json* found = other.Find(folder->value("id", ""))) {
                return found;
            }
        }
        return nullptr;
    };
    const auto compare = [&](const ordered_json* item, bool onlyInSecond) {
        const std::string id = item->value("id", "");
        if (onlyInSecond && first.Find(id) != nullptr) {
            return;
        }
        const ordered_json* inA = onlyInSecond ? nullptr : item;
        const ordered_json* inB = onlyInSecond ? item : second.Find(id);
        ordered_json visibilityA = Visibility(inA, inA ? nullptr : closedAbove(second, first, id));
        ordered_json visibilityB = Visibility(inB, inB ? nullptr : closedAbove(first, second, id));
        if (visibilityA["shown"] != visibilityB["shown"]) {
            differences.push_back({{"kind", item->value("kind", "")},
                                   {"name", item->value("name", "")},
                                   {"id", id},
                                   {"a", std::move(visibilityA)},
                                   {"b", std::move(visibilityB)}});
        }
    };
    for (const ordered_json* item : first.Items()) {
        compare(item, false);
    }
    for (const ordered_json* item : second.Items()) {
        compare(item, true);
    }
    return differences;
}

// diff-specs A B: what the navigator shows under one specification and hides under the
// other, with the reasons under both. When a name matches no listed specification (an
// unknown name), nothing is compared.
ordered_json DiffSpecifications(CommandContext& context) {
    const std::vector<std::string>& asked = context.request.specifications;
    ordered_json document = {{"specifications", asked}};
    std::vector<UString> ids;
    bool allListed = asked.size() == 2;
    for (const std::string& name : asked) {
        const std::optional<UString> id = ListedSpecificationId(context, name);
        allListed = allListed && id.has_value();
        ids.push_back(id.value_or(UString()));
    }
    if (!allListed) {
        document["differences"] = ordered_json::array();
        return document;
    }
    // Under no specification first, so that it is the tree as the navigator opens.
    const bool noneSecond = IsNoSpecification(ids[1]) && !IsNoSpecification(ids[0]);
    const std::size_t order[2] = {noneSecond ? 1u : 0u, noneSecond ? 0u : 1u};
    ordered_json views[2];
    for (const std::size_t which : order) {
        views[which] = ViewUnder(context, ids[which], asked[which]);
    }
    ordered_json differences = Differences(views[0], views[1]);
    for (std::size_t which = 0; which < 2; ++which) {
        views[which].erase("tree");
        document[which == 0 ? "a" : "b"] = std::move(views[which]);
    }
    document["differenceCount"] = differences.size();
    document["differences"] = std::move(differences);
    return document;
}

// Whether the symbol with this id lies in a symbol archive (the file type the application
// asks the host for).
bool InSymbolArchive(const std::string& id) {
    using Vantor::Files::FileTypes;
    const std::string file = Vantor::DiagrammingLibAuthor::SymbolInFileId::Separate(id).first;
    return FileTypes::CodeOf(file) == FileTypes::SymbolArchive;
}

// Asks every symbol below item in a symbol archive for its preview, as tree does: the one
// answer of the application's during which it reports a condition about a native symbol (an
// archive of several variants). Its other answers report none, so they are not asked.
void AskEveryArchivePreview(CommandContext& context, const NavigatorItem& item) {
    if (item.kind != NavigatorItem::Kind::Folder && InSymbolArchive(item.id.utf8())) {
        const ConditionSubjects::AskingAbout asking(item.id.utf8());
        NavigatorSide(context).GetSymbolImageFile(item.id);
    }
    for (const NavigatorItem& child : item.children) {
        AskEveryArchivePreview(context, child);
    }
}

// check of a native library: the navigator lists the library's items as tree shows them, and
// every symbol of an archive is asked for its preview, so that what the application reports
// while it answers is known; the inspector's library check reads the files itself. Only the
// questions that tell an archive's items are asked while the library is listed: the names,
// the part files' filters and the objects' filters report no condition and leave the
// archives' items as they are. A managed library is not shown: its symbols' answers come from
// exports of every definition and preview, which the library check does not need (it reads
// the snapshot's datasets where they lie), and the managed answers report no condition.
ordered_json ShowEverySymbol(CommandContext& context) {
    if (Managed()) {
        return ordered_json::object();
    }
    const std::size_t runsBefore = Navigator::FilterRuns().size();
    SetUpTree(context);
    if (const ShownTree shown(context, runsBefore,
                              Vantor::Reference::NativeQuestions::ArchiveItems);
        shown.root != nullptr) {
        AskEveryArchivePreview(context, *shown.root);
    }
    return ordered_json::object();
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
    const ConditionSubjects::AskingAbout asking(context.request.symbolId);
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
    if (Managed()) {
        CheckClassName(context, context.request.classId, "class");
    }
    const std::size_t before = Navigator::RefreshedNodes().size();
    RoutingSide(context).RefreshClassificationNode(UString(context.request.classId));
    const auto& all = Navigator::RefreshedNodes();
    ordered_json refreshed(std::vector<std::string>(
        all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end()));
    return WithNativeModeNote({{"classId", context.request.classId}, {"refreshedNodes", refreshed}},
                              "classification nodes come from a managed server's classification");
}

}  // namespace

void AddNavigatorCommands(CommandTable& table) {
    table.insert({
        {"tree", Tree},
        {"expand", Expand},
        {"refresh", Refresh},
        {"check", ShowEverySymbol},
        {"diff-specs", DiffSpecifications},
    });
}

}  // namespace ReusoInspect

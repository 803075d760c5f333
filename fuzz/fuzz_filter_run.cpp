// The plug-in's navigator filter over a generated library: the input chooses a small
// classification (classes with parents, objects with symbol types), a configuration (the
// authoring type, hidden, tee and pipe-stock classes, the member view mask), two pipe
// specifications with relationships, reuse trees, members and rows, which one is current,
// whether the routing side asked for filtering and which application answers (Application or
// SchematicApp). The filter then runs as the host runs it, the navigator walking the
// classification and asking the predicates.
//
// The tree the navigator showed must be the one a straightforward model of the predicates'
// rules gives: every folder and object where the walk puts it, hidden exactly by the
// predicate the model names (and then by that one only: a hidden folder is not walked), with
// the folder outputs (level 0, whether relationships lie there or below) the model gives. The
// predicates asked directly, for every class and object, answer as the model does too.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "host/core/UString.h"
#include "host/diagrammingreuso/ApplicationRegistry.h"
#include "host/navigator/ReuseNavigator.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Navigator.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace {

using Json = nlohmann::ordered_json;
using Vantor::UString;
using Vantor::Reference::HostApplication;
using Vantor::Reference::Navigator;
using Vantor::Reference::NavigatorItem;

constexpr const char* kLibraryRoot = "ROUTING_PART_LIBRARY_ROOT_ID";

// What the input made: the snapshot and the configuration, shown with a broken invariant.
std::string& Made() {
    static std::string made;
    return made;
}

void Require(bool holds, const std::string& what) {
    if (!holds) {
        std::fprintf(stderr, "%s\n", Made().c_str());
        ReusoFuzz::Broken(what);
    }
}
constexpr int kMaxClasses = 8;
constexpr int kMaxObjects = 12;
// The symbol types that the definition files of the scratch folder's data/ give.
constexpr int kSymbolTypes[] = {0, 1, 2, 4, 5, 7};

// --- The generated library ---

struct Object {
    int classIndex;
    std::string id;
    int symbolType;  // -1: no item, so no definition file
};

struct TreeNode {
    int classIndex;
    int parent;                // index of the parent node, -1 for the root
    std::vector<int> members;  // object indices
    std::set<int> rows;        // object indices: rows by object id
};

struct SpecificationModel {
    std::string name;
    std::vector<int> relationships;  // class indices, -1 for the library root
    std::vector<TreeNode> tree;      // empty: no tree
};

struct Library {
    std::vector<std::vector<int>> parents;  // per class: its parents, each an earlier class
    std::vector<Object> objects;
    SpecificationModel specifications[2];
    int current = -1;  // -1: no specification
    int authoringType = -1;
    std::vector<std::string> hidden, tees, pipeStocks;
    int memberViewSymbolTypes = 5;
    bool schematicApp = false;
    bool routingRequest = false;
};

std::string ClassId(int index) {
    return "K" + std::to_string(index);
}

// Class ids of the library, and now and then one the server does not have.
std::vector<std::string> ClassList(FuzzedDataProvider& input, int classes) {
    std::vector<std::string> list;
    const int count = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < count; ++i) {
        const int index = input.ConsumeIntegralInRange(0, classes);
        list.push_back(index == classes ? "KX" : ClassId(index));
    }
    return list;
}

SpecificationModel MakeSpecification(FuzzedDataProvider& input, std::string name, int classes,
                                     int objects) {
    SpecificationModel specification{std::move(name), {}, {}};
    const int relationships = input.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < relationships; ++i) {
        specification.relationships.push_back(input.ConsumeIntegralInRange(-1, classes - 1));
    }
    std::vector<int> order(classes);
    for (int i = 0; i < classes; ++i) {
        order[i] = i;
    }
    for (int i = classes - 1; i > 0; --i) {
        std::swap(order[i], order[input.ConsumeIntegralInRange(0, i)]);
    }
    const int nodes = input.ConsumeIntegralInRange(0, classes);
    for (int i = 0; i < nodes; ++i) {
        TreeNode node{order[i], i == 0 ? -1 : input.ConsumeIntegralInRange(0, i - 1), {}, {}};
        const int members = objects == 0 ? 0 : input.ConsumeIntegralInRange(0, 3);
        for (int m = 0; m < members; ++m) {
            node.members.push_back(input.ConsumeIntegralInRange(0, objects - 1));
        }
        const int rows = objects == 0 ? 0 : input.ConsumeIntegralInRange(0, 3);
        for (int r = 0; r < rows; ++r) {
            node.rows.insert(input.ConsumeIntegralInRange(0, objects - 1));
        }
        specification.tree.push_back(std::move(node));
    }
    return specification;
}

Library Generate(FuzzedDataProvider& input) {
    Library library;
    const int classes = input.ConsumeIntegralInRange(1, kMaxClasses);
    library.parents.resize(classes);
    for (int i = 1; i < classes; ++i) {
        std::set<int> parents;
        const int count = input.ConsumeIntegralInRange(0, 2);
        for (int p = 0; p < count; ++p) {
            parents.insert(input.ConsumeIntegralInRange(0, i - 1));
        }
        library.parents[i].assign(parents.begin(), parents.end());
    }
    // Object ids in either letter case, no two alike ignoring it: the application's caches
    // of symbol files take ids that differ only in letter case for one symbol.
    std::set<int> numbers;
    const int objects = input.ConsumeIntegralInRange(0, kMaxObjects);
    for (int i = 0; i < objects; ++i) {
        const int number = input.ConsumeIntegralInRange(0, 19);
        std::string id = std::string(input.ConsumeBool() ? "O" : "o") + std::to_string(number);
        if (!numbers.insert(number).second) {
            continue;
        }
        const int type =
            input.ConsumeIntegralInRange(-1, static_cast<int>(std::size(kSymbolTypes)) - 1);
        library.objects.push_back(
            {input.ConsumeIntegralInRange(0, classes - 1), id, type < 0 ? -1 : kSymbolTypes[type]});
    }
    const int objectCount = static_cast<int>(library.objects.size());
    library.specifications[0] = MakeSpecification(input, "S1", classes, objectCount);
    library.specifications[1] = MakeSpecification(input, "S2", classes, objectCount);
    library.current = input.ConsumeIntegralInRange(-1, 1);
    library.authoringType = input.ConsumeIntegralInRange(-1, 1);
    library.hidden = ClassList(input, classes);
    library.tees = ClassList(input, classes);
    library.pipeStocks = ClassList(input, classes);
    library.memberViewSymbolTypes = input.ConsumeIntegralInRange(0, 7);
    library.schematicApp = input.ConsumeBool();
    library.routingRequest = input.ConsumeBool();
    return library;
}

std::string SymbolIdOf(const Library& library, int object) {
    return ClassId(library.objects[object].classIndex) + "::" + library.objects[object].id;
}

Json SnapshotOf(const Library& library) {
    Json classes = Json::array();
    for (std::size_t i = 0; i < library.parents.size(); ++i) {
        Json entry = {{"id", ClassId(static_cast<int>(i))}};
        if (!library.parents[i].empty()) {
            Json parents = Json::array();
            for (const int parent : library.parents[i]) {
                parents.push_back(ClassId(parent));
            }
            entry["parents"] = parents;
        }
        classes.push_back(entry);
    }
    // One item per symbol type, shared by the objects of that type: the host's reader of
    // symbol files keeps a file's type for the process, so an exported file always holds the
    // same definition.
    Json items = Json::array();
    for (const int type : kSymbolTypes) {
        items.push_back(
            {{"id", "TYPE-" + std::to_string(type)},
             {"revision", "A"},
             {"datasets",
              {{{"kind", "Text"}, {"file", "data/type" + std::to_string(type) + ".xml"}}}}});
    }
    Json objects = Json::array();
    for (const Object& object : library.objects) {
        Json entry = {{"class", ClassId(object.classIndex)}, {"id", object.id}};
        if (object.symbolType >= 0) {
            entry["item"] = "TYPE-" + std::to_string(object.symbolType) + "/A";
        }
        objects.push_back(entry);
    }
    Json specifications = Json::array();
    for (const SpecificationModel& model : library.specifications) {
        Json relationships = Json::array();
        for (const int node : model.relationships) {
            relationships.push_back(node < 0 ? std::string(kLibraryRoot) : ClassId(node));
        }
        Json entry = {{"name", model.name}, {"disciplines", {1}}, {"relationships", relationships}};
        if (!model.tree.empty()) {
            std::vector<Json> nodes;
            for (const TreeNode& node : model.tree) {
                Json members = Json::array();
                for (const int member : node.members) {
                    members.push_back(SymbolIdOf(library, member));
                }
                Json rows = Json::object();
                for (const int row : node.rows) {
                    rows[library.objects[row].id] = {{"NPS", "2"}};
                }
                nodes.push_back({{"id", ClassId(node.classIndex)},
                                 {"members", members},
                                 {"rows", rows},
                                 {"children", Json::array()}});
            }
            // Children are added last to first, so that each node is whole when it moves.
            for (std::size_t i = nodes.size(); i-- > 1;) {
                auto& siblings = nodes[model.tree[i].parent]["children"];
                siblings.insert(siblings.begin(), std::move(nodes[i]));
            }
            entry["tree"] = std::move(nodes[0]);
        }
        specifications.push_back(entry);
    }
    const std::string current =
        library.current < 0 ? "None" : library.specifications[library.current].name;
    return {{"serverVersion", {5, 3, 0}},
            {"classes", classes},
            {"items", items},
            {"objects", objects},
            {"routing", {{"currentSpecification", current}, {"specifications", specifications}}}};
}

// --- The model of the predicates ---

class Model {
public:
    explicit Model(const Library& library) : library(library) {}

    bool Known(const std::string& classId) const { return Index(classId) >= 0; }

    // Every ancestor of a known class.
    std::set<std::string> Ancestors(const std::string& classId) const {
        std::set<std::string> ancestors;
        std::vector<int> pending{Index(classId)};
        while (!pending.empty()) {
            const int index = pending.back();
            pending.pop_back();
            for (const int parent : library.parents[index]) {
                if (ancestors.insert(ClassId(parent)).second) {
                    pending.push_back(parent);
                }
            }
        }
        return ancestors;
    }
    std::set<std::string> Descendants(const std::string& classId) const {
        std::set<std::string> descendants;
        for (std::size_t i = 0; i < library.parents.size(); ++i) {
            if (Ancestors(ClassId(static_cast<int>(i))).count(classId) != 0) {
                descendants.insert(ClassId(static_cast<int>(i)));
            }
        }
        return descendants;
    }

    const SpecificationModel* Current() const {
        return library.current < 0 ? nullptr : &library.specifications[library.current];
    }
    const TreeNode* NodeOf(const std::string& classId) const {
        if (const SpecificationModel* specification = Current()) {
            for (const TreeNode& node : specification->tree) {
                if (ClassId(node.classIndex) == classId) {
                    return &node;
                }
            }
        }
        return nullptr;
    }
    bool Relates(const std::string& nodeId) const {
        for (const int node : Current()->relationships) {
            if ((node < 0 ? std::string(kLibraryRoot) : ClassId(node)) == nodeId) {
                return true;
            }
        }
        return false;
    }

    struct Folder {
        bool hidden = false;
        bool relationship = false;
    };

    Folder FolderOf(const std::string& classId,
                    const std::vector<std::string>& hiddenNonTee) const {
        Folder folder;
        if (classId.empty()) {
            return folder;
        }
        if (HiddenByClassRule(classId, hiddenNonTee)) {
            folder.hidden = true;
            return folder;
        }
        if (Current() == nullptr && !library.routingRequest) {
            return folder;
        }
        folder.hidden = NodeOf(classId) == nullptr;
        if (Current() != nullptr) {
            folder.relationship = Relates(classId) ||
                                  (classId == ClassId(0) && Relates(kLibraryRoot)) ||
                                  AboveARelatedNode(classId);
        }
        return folder;
    }

    // Whether IsICOFilterOut hides the object.
    bool ObjectHidden(int object) const {
        const SpecificationModel* specification = Current();
        if (specification == nullptr) {
            return false;
        }
        const std::string symbolId = SymbolIdOf(library, object);
        if (library.schematicApp) {
            const std::string& rowName = library.objects[object].id;
            for (const int relationship : specification->relationships) {
                const TreeNode* node = relationship < 0 ? nullptr : NodeOf(ClassId(relationship));
                if (node != nullptr && !HasRow(*node, rowName)) {
                    return true;
                }
            }
            return false;
        }
        const TreeNode* node = NodeOf(ClassId(library.objects[object].classIndex));
        if (node == nullptr) {
            return true;
        }
        for (const int member : node->members) {
            if (UString(SymbolIdOf(library, member)).equal_i(UString(symbolId))) {
                return false;
            }
        }
        return true;
    }

    bool MemberViewItem(int object) const {
        const int type = std::max(library.objects[object].symbolType, 0);
        return (library.memberViewSymbolTypes & type) != 0;
    }

private:
    int Index(const std::string& classId) const {
        for (std::size_t i = 0; i < library.parents.size(); ++i) {
            if (ClassId(static_cast<int>(i)) == classId) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    bool HasRow(const TreeNode& node, const std::string& objectName) const {
        for (const int row : node.rows) {
            if (library.objects[row].id == objectName) {
                return true;
            }
        }
        return false;
    }

    bool HiddenByClassRule(const std::string& classId,
                           const std::vector<std::string>& hiddenNonTee) const {
        const auto contains = [](const std::vector<std::string>& list, const std::string& id) {
            return std::find(list.begin(), list.end(), id) != list.end();
        };
        switch (library.authoringType) {
            case 1: {
                std::set<std::string> related;
                for (const std::string& stock : library.pipeStocks) {
                    if (!Known(stock)) {
                        continue;
                    }
                    related.insert(stock);
                    for (const std::string& id : Ancestors(stock)) {
                        related.insert(id);
                    }
                    for (const std::string& id : Descendants(stock)) {
                        related.insert(id);
                    }
                }
                return related.count(classId) == 0;
            }
            case 0:
                return contains(hiddenNonTee, classId);
            default:
                return contains(library.hidden, classId);
        }
    }

    bool AboveARelatedNode(const std::string& classId) const {
        for (const int node : Current()->relationships) {
            if (node >= 0 && Ancestors(ClassId(node)).count(classId) != 0) {
                return true;
            }
        }
        return false;
    }

    const Library& library;
};

// The hidden classes that are no tee classes, as the process keeps them: taken at the first
// folder asked with authoring type 0 that finds the list empty, and then kept.
std::vector<std::string>& HiddenNonTee() {
    static std::vector<std::string> list;
    return list;
}

void TakeHiddenNonTee(const Library& library) {
    std::vector<std::string>& list = HiddenNonTee();
    if (library.authoringType != 0 || !list.empty()) {
        return;
    }
    for (const std::string& id : library.hidden) {
        if (std::find(library.tees.begin(), library.tees.end(), id) == library.tees.end()) {
            list.push_back(id);
        }
    }
}

// The tree the navigator shows for a class folder below the classes on path: its objects in
// the server's order, then its child classes in the server's order, none of those on path.
NavigatorItem ExpectedFolder(const Library& library, const Model& model, int classIndex,
                             std::vector<int>& path) {
    NavigatorItem folder;
    folder.kind = NavigatorItem::Kind::Folder;
    folder.id = ClassId(classIndex);
    const Model::Folder answer = model.FolderOf(folder.id.utf8(), HiddenNonTee());
    folder.hidden = answer.hidden;
    folder.hasRelationship = answer.relationship;
    if (folder.hidden) {
        folder.decidedBy = "IsFolderFilterOut";
        return folder;
    }
    for (std::size_t i = 0; i < library.objects.size(); ++i) {
        if (library.objects[i].classIndex != classIndex) {
            continue;
        }
        NavigatorItem object;
        object.kind = NavigatorItem::Kind::Object;
        object.id = SymbolIdOf(library, static_cast<int>(i));
        if (model.ObjectHidden(static_cast<int>(i))) {
            object.hidden = true;
            object.decidedBy = "IsICOFilterOut";
        } else if (!model.MemberViewItem(static_cast<int>(i))) {
            object.hidden = true;
            object.decidedBy = "CheckReuseMemberViewItem";
        }
        folder.children.push_back(object);
    }
    path.push_back(classIndex);
    for (std::size_t child = 0; child < library.parents.size(); ++child) {
        const auto& parents = library.parents[child];
        const int childIndex = static_cast<int>(child);
        if (std::find(parents.begin(), parents.end(), classIndex) != parents.end() &&
            std::find(path.begin(), path.end(), childIndex) == path.end()) {
            folder.children.push_back(ExpectedFolder(library, model, childIndex, path));
        }
    }
    path.pop_back();
    return folder;
}

// Each hidden item names its predicate; a hidden folder holds nothing, so nothing inside it
// is hidden a second time.
void RequireEachHiddenOnce(const NavigatorItem& item) {
    const std::string& id = item.id.utf8();
    Require(item.hidden == !item.decidedBy.empty(), "a hidden item names what hid it: " + id);
    Require(!item.hidden || item.children.empty(), "nothing inside a hidden folder: " + id);
    for (const NavigatorItem& child : item.children) {
        RequireEachHiddenOnce(child);
    }
}

void RequireSameTree(const NavigatorItem& shown, const NavigatorItem& expected) {
    const std::string where =
        " at " + expected.id.utf8() +
        " (shown: " + (shown.hidden ? "hidden by " + shown.decidedBy : "shown") +
        ", model: " + (expected.hidden ? "hidden by " + expected.decidedBy : "shown") + ")";
    Require(shown.kind == expected.kind && shown.id == expected.id, "the item" + where);
    Require(shown.hidden == expected.hidden, "hidden or shown" + where);
    Require(shown.decidedBy == expected.decidedBy, "the predicate that hid it" + where);
    Require(shown.level == 0, "the level output" + where);
    Require(shown.hasRelationship == expected.hasRelationship, "the relationship output" + where);
    Require(shown.children.size() == expected.children.size(), "the children" + where);
    for (std::size_t i = 0; i < shown.children.size(); ++i) {
        RequireSameTree(shown.children[i], expected.children[i]);
    }
}

// The application of the run, configured directly.
template <typename Base>
class Configured : public Base {
public:
    explicit Configured(const Library& library) {
        this->classificationRootId = ClassId(0);
        this->symbolDatasetType = "Text";
        this->memberViewSymbolTypes = library.memberViewSymbolTypes;
        this->SetAuthoringType(library.authoringType);
        for (const std::string& id : library.hidden) {
            this->hiddenClassIds.emplace_back(id);
        }
        for (const std::string& id : library.tees) {
            this->teeClassIds.emplace_back(id);
        }
        for (const std::string& id : library.pipeStocks) {
            this->pipeStockClassIds.emplace_back(id);
        }
    }
};

// The navigator's filter run and the predicates asked directly, against the model.
template <typename App>
void Check(const Library& library) {
    App app(library);
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    Vantor::CavelReuso::IApplication& routingSide = app;
    Vantor::DiagrammingReuso::ApplicationRegistry registry;
    registry.emplace(HostApplication::CurrentApplicationName(), &navigatorSide);
    Navigator::SetApplicationRegistry(&registry);
    navigatorSide.Activate();
    if (library.routingRequest) {
        routingSide.ApplyFilter();
    } else {
        navigatorSide.ApplyDefaultFilter(REUSONAV__get_current_navigator());
    }
    Navigator::SetApplicationRegistry(nullptr);
    TakeHiddenNonTee(library);

    const Model model(library);
    Require(Navigator::FilterRuns().size() == 1, "one filter run");
    const Vantor::Reference::FilterRun& run = Navigator::FilterRuns().back();
    Require(!run.cut && run.rootClassId == ClassId(0), "the run of the classification root");
    RequireEachHiddenOnce(run.root);
    std::vector<int> path;
    RequireSameTree(run.root, ExpectedFolder(library, model, 0, path));

    std::vector<std::string> folders{"", "KX"};
    for (std::size_t i = 0; i < library.parents.size(); ++i) {
        folders.push_back(ClassId(static_cast<int>(i)));
    }
    for (const std::string& folder : folders) {
        int level = 7;
        bool relationship = true;
        const bool hidden = navigatorSide.IsFolderFilterOut(folder, &level, &relationship);
        const Model::Folder expected = model.FolderOf(folder, HiddenNonTee());
        Require(hidden == expected.hidden && level == 0 && relationship == expected.relationship,
                "IsFolderFilterOut of " + folder);
    }
    for (std::size_t i = 0; i < library.objects.size(); ++i) {
        Require(navigatorSide.IsICOFilterOut(SymbolIdOf(library, static_cast<int>(i))) ==
                    model.ObjectHidden(static_cast<int>(i)),
                "IsICOFilterOut of " + SymbolIdOf(library, static_cast<int>(i)));
    }
    Require(!navigatorSide.IsICOFilterOut(""), "the empty id is shown");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path data =
        std::filesystem::path(ReusoFuzz::ScratchDirectory()) / "data";
    std::filesystem::create_directories(data);
    for (const int type : kSymbolTypes) {
        std::ofstream(data / ("type" + std::to_string(type) + ".xml"))
            << "<Symbol name=\"Type " << type << "\" type=\"" << type << "\"/>";
    }
    HostApplication::SetManagedMode(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Library library = Generate(input);
    const std::string text = SnapshotOf(library).dump();
    Made() = "snapshot " + text + "\nauthoring type " + std::to_string(library.authoringType) +
             ", member view types " + std::to_string(library.memberViewSymbolTypes) +
             (library.schematicApp ? ", SchematicApp" : ", Application") +
             (library.routingRequest ? ", routing request" : "") + "\nhidden " +
             Json(library.hidden).dump() + ", tees " + Json(library.tees).dump() +
             ", pipe stocks " + Json(library.pipeStocks).dump() + ", hidden non-tee " +
             Json(HiddenNonTee()).dump();
    Vantor::Reference::ManagedServer::LoadSnapshot(ReusoFuzz::WriteInput(
        "server.json", reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    Navigator::Reset();
    if (library.schematicApp) {
        Check<Configured<Vantor::SchematicReuso::SchematicApp>>(library);
    } else {
        Check<Configured<Vantor::SchematicReuso::Application>>(library);
    }
    // Every input starts from the same host, which also keeps libFuzzer's count of what a run
    // allocated and freed level, and so its leak check for the runs that do leak.
    Navigator::Reset();
    Vantor::Reference::ManagedServer::Clear();
    return 0;
}

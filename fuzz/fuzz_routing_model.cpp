// The routing model of a managed-server snapshot on arbitrary JSON: once the snapshot loads,
// what the routing database, its reuse trees and the specifications manager answer must be
// what a plain model built from the same JSON says: the names and the marked name of every
// discipline, each specification's relationships in order and its part, and in each
// specification's tree every node found by its id (and only there), its members in order,
// its rows with their values, its children in order. A refused snapshot is fuzz_snapshot's.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "RoutingReadings.h"
#include "host/classification/IClassificationObject.h"
#include "host/core/UString.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/XMLSpecificationsManager.h"

namespace {

using Json = nlohmann::json;
using ReusoFuzz::Require;
using Vantor::UString;
using Vantor::Reference::ManagedServer;
using Vantor::Reference::SnapshotError;
using Vantor::Routing::ReuseLibraryDatabase;
using Vantor::Routing::ReuseNode;
using Vantor::Routing::Specification;
using Vantor::Routing::XMLSpecificationsManager;

// A node of a specification's tree as the JSON gives it.
struct PlainNode {
    std::string id;
    std::vector<std::pair<std::string, std::string>> members;  // class id, object id
    // Object name to column name to value. Rows are keyed by the object id alone, without the
    // class id that members carry.
    std::map<std::string, std::map<std::string, std::string>> rows;
    std::vector<PlainNode> children;
};

// The defaults stand for keys the JSON leaves out: no part, no disciplines, unmarked, no
// relationships.
struct PlainSpecification {
    std::string name;
    std::string part;
    std::vector<int> disciplines;
    bool marked = false;
    std::vector<std::string> relationships;
    // Kept apart from tree because a default PlainNode cannot be told from a tree whose root has
    // an empty id and nothing below it.
    bool hasTree = false;
    PlainNode tree;
};

// "%25" and "%3A" back to "%" and ":".
std::string Unescaped(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decodes in a single pass, so decoded text is not decoded again: "%253A" becomes "%3A",
        // not ":". Each match skips two characters here and one in the loop. Other sequences,
        // lower-case "%3a" among them, are copied as they are.
        if (text.compare(i, 3, "%25") == 0) {
            plain += '%';
            i += 2;
        } else if (text.compare(i, 3, "%3A") == 0) {
            plain += ':';
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Converts one node and, by recursion, its subtree. The accessors throw on a missing id or a wrong
// type, and nothing in the harness catches that, so a snapshot the loader accepts must also have
// the shape read here.
PlainNode NodeOf(const Json& value) {
    PlainNode node;
    node.id = value.at("id").get<std::string>();
    for (const Json& member : value.value("members", Json::array())) {
        const std::string id = member.get<std::string>();
        // The id is split at the first "::" before either half is unescaped, so an escaped colon
        // cannot pass for the separator: "VALVES::ICO%3A1" gives the class VALVES and the object
        // "ICO:1".
        const std::size_t separator = id.find("::");
        node.members.emplace_back(Unescaped(id.substr(0, separator)),
                                  Unescaped(id.substr(separator + 2)));
    }
    // Held in a named variable because items() refers to the object it is called on; called on the
    // temporary that value() returns, it would dangle during the loop.
    const Json rows = value.value("rows", Json::object());
    for (const auto& [objectName, row] : rows.items()) {
        // Creates the entry even when the row has no cells, so that an empty row is still expected
        // to be found, with size 0.
        auto& cells = node.rows[objectName];
        for (const auto& [name, cell] : row.items()) {
            cells[name] = cell.get<std::string>();
        }
    }
    for (const Json& child : value.value("children", Json::array())) {
        node.children.push_back(NodeOf(child));
    }
    return node;
}

std::vector<PlainSpecification> SpecificationsOf(const Json& snapshot) {
    std::vector<PlainSpecification> specifications;
    if (!snapshot.contains("routing")) {
        return specifications;
    }
    // The const operator[] needs the key to exist, which the check above makes certain; the "tree"
    // key below is guarded in the same way.
    for (const Json& entry : snapshot["routing"].value("specifications", Json::array())) {
        PlainSpecification specification;
        specification.name = entry.at("name").get<std::string>();
        specification.part = entry.value("part", std::string());
        specification.disciplines = entry.value("disciplines", std::vector<int>());
        specification.marked = entry.value("marked", false);
        specification.relationships = entry.value("relationships", std::vector<std::string>());
        if (entry.contains("tree")) {
            specification.hasTree = true;
            specification.tree = NodeOf(entry["tree"]);
        }
        specifications.push_back(std::move(specification));
    }
    return specifications;
}

// Expects "None" followed by the specifications of this discipline in JSON order. One that lists
// the discipline twice appears once, and one with no disciplines key appears nowhere. Of several
// marked specifications the first in the file is the marked one.
void RequireDiscipline(const std::vector<PlainSpecification>& specifications, int discipline) {
    std::vector<UString> names{"None"};
    UString marked;
    for (const PlainSpecification& specification : specifications) {
        const auto& list = specification.disciplines;
        if (std::find(list.begin(), list.end(), discipline) == list.end()) {
            continue;
        }
        names.emplace_back(specification.name);
        if (specification.marked && marked.empty()) {
            marked = specification.name;
        }
    }
    ReusoFuzz::RoutingReadings::RequireDiscipline(discipline, names, marked);
}

void RequireSpecification(const PlainSpecification& plain) {
    Specification specification;
    Require(XMLSpecificationsManager::GetSpecificationByName(plain.name, specification),
            "every specification is found");
    Require(ReusoFuzz::RoutingReadings::NodesOf(specification) == plain.relationships,
            "relationships in order");
    for (const std::string& node : plain.relationships) {
        Require(specification.HasAttributeRelationship(node), "a relationship's node");
    }
    const auto part = specification.GetPartIdentifier();
    // An absent "part" and an empty one both read as an empty string here, and both must give a
    // null identifier.
    Require(part.IsNull() == plain.part.empty(), "a part exactly when the JSON names one");
    if (!plain.part.empty()) {
        const auto partObject = part.GetPartObject();
        Require(partObject != nullptr && partObject->GetName() == UString("@DB/" + plain.part),
                "the part's name");
    }
    Specification again;
    XMLSpecificationsManager::GetSpecificationByName(plain.name, again);
    // Compares addresses, not contents: two lookups of one name must refer to the same
    // relationship list, not to equal copies. Both objects are still alive at this point, so the
    // addresses cannot coincide through reuse.
    Require(&again.GetAttributeRelationships() == &specification.GetAttributeRelationships(),
            "one shared record");
}

void CollectIds(const PlainNode& node, std::set<std::string>& ids) {
    ids.insert(node.id);
    for (const PlainNode& child : node.children) {
        CollectIds(child, ids);
    }
}

// Node ids are unique in a tree, so a node below the root finds nothing by the root's id.
void RequireNode(const ReuseNode* root, const ReuseNode* node, const PlainNode& plain,
                 const std::string& rootId) {
    // Has to come first, since every check after it goes through this pointer. It also covers the
    // children, which the recursion passes in unchecked.
    Require(node != nullptr, "every node of the tree is found");
    Require(node->FindNode(plain.id) == node, "a node finds itself");
    Require(node == root || node->FindNode(rootId) == nullptr, "a node finds nothing above it");
    Require(node->GetMemberCount() == static_cast<int>(plain.members.size()), "member count");
    for (std::size_t i = 0; i < plain.members.size(); ++i) {
        const auto member = node->GetMember(static_cast<int>(i));
        Require(member != nullptr && member->GetClassId() == UString(plain.members[i].first) &&
                    member->GetObjectId() == UString(plain.members[i].second),
                "members in order");
        // A member without a row in the JSON must have none in the tree either. Members that do
        // have one are covered by the loop over rows further down.
        if (plain.rows.count(plain.members[i].second) == 0) {
            Require(node->FindRow(plain.members[i].second) == nullptr, "no row for a member");
        }
    }
    // Both edges are asked: the index just past the last member, which is 0 for a node without
    // members, and -1.
    Require(node->GetMember(static_cast<int>(plain.members.size())) == nullptr &&
                node->GetMember(-1) == nullptr,
            "no member out of range");
    for (const auto& [objectName, cells] : plain.rows) {
        const auto* row = node->FindRow(objectName);
        // Equal sizes together with every expected cell being found mean that the row holds no
        // extra cells.
        Require(row != nullptr && row->size() == cells.size(), "a row for each object named");
        for (const auto& [name, value] : cells) {
            const auto cell = row->find(name);
            Require(cell != row->end() && cell->second == value, "a row's values");
        }
        // A near miss of a real object name, which must find nothing unless the JSON happens to
        // name that longer object as well.
        const std::string other = objectName + "\x01";
        Require(plain.rows.count(other) != 0 || node->FindRow(other) == nullptr,
                "rows by exact object name");
    }
    Require(node->HasChildren() == !plain.children.empty(), "children exactly when listed");
    if (node->HasChildren()) {
        const std::vector<ReuseNode*> children = node->GetChildren();
        Require(children.size() == plain.children.size(), "child count");
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Compares pointers, so the child in the list and the node found by its id must be the
            // same object and not merely share an id.
            Require(children[i] == root->FindNode(plain.children[i].id), "children in order");
            RequireNode(root, children[i], plain.children[i], rootId);
        }
    }
}

// Makes the specification current before asking for the master root, because the root belongs to
// whichever specification is current. A specification without a tree must give an empty root, not
// a null one or the tree of the one asked before.
void RequireTree(const PlainSpecification& plain, const std::vector<std::string>& classIds) {
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    database->SetCurrentSpecification(plain.name);
    Require(database->GetSpecificationName() == plain.name, "the specification is current");
    const ReuseNode* root = database->GetMasterRoot();
    std::set<std::string> ids;
    if (!plain.hasTree) {
        Require(root->GetMemberCount() == 0 && !root->HasChildren(), "no tree: an empty root");
    } else {
        RequireNode(root, root, plain.tree, plain.tree.id);
        CollectIds(plain.tree, ids);
    }
    // A few ids that are no node of the tree.
    std::size_t asked = 0;
    for (const std::string& classId : classIds) {
        for (const std::string& id : {classId, classId + " "}) {
            // The counter moves only for ids outside the tree, because the first test
            // short-circuits, so at most 32 lookups are made however many classes there are. The
            // id with a trailing blank is a near miss of a class id.
            if (ids.count(id) == 0 && asked++ < 32) {
                Require(root->FindNode(id) == nullptr, "only the tree's nodes are found");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Dataset files are taken relative to the snapshot's folder; the seeds name these.
    const std::filesystem::path data =
        std::filesystem::path(ReusoFuzz::ScratchDirectory()) / "data";
    std::filesystem::create_directories(data);
    for (const char* name : {"a.xml", "a.png"}) {
        std::ofstream(data / name) << "x";
    }
    Vantor::Reference::HostApplication::SetManagedMode(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ReusoFuzz::WriteInput("server.json", data, size);
    // Only a SnapshotError ends the run quietly; any other exception leaves the function and is
    // reported by the fuzzer.
    try {
        ManagedServer::LoadSnapshot(path);
    } catch (const SnapshotError&) {
        return 0;
    }
    // Reads the same bytes the loader was given, and only once it has accepted them. A parse error
    // here is not caught, so text the loader takes must be JSON to this parser too.
    const Json snapshot = Json::parse(data, data + size);
    const std::vector<PlainSpecification> specifications = SpecificationsOf(snapshot);
    std::vector<std::string> classIds;
    for (const Json& entry : snapshot.value("classes", Json::array())) {
        classIds.push_back(entry.at("id").get<std::string>());
    }

    // Starts with a few fixed disciplines and the current one, so that some are asked about even
    // when no specification lists them. The limit of 64 bounds the work for inputs with long
    // lists.
    std::set<int> disciplines = {0, 1, 2, ManagedServer::CurrentDiscipline()};
    for (const PlainSpecification& specification : specifications) {
        for (const int discipline : specification.disciplines) {
            if (disciplines.size() < 64) {
                disciplines.insert(discipline);
            }
        }
    }
    for (const int discipline : disciplines) {
        RequireDiscipline(specifications, discipline);
    }
    for (const PlainSpecification& specification : specifications) {
        RequireSpecification(specification);
        RequireTree(specification, classIds);
    }
    // "None" heads the list of every discipline, yet looking it up must fail.
    Specification none;
    Require(!XMLSpecificationsManager::GetSpecificationByName("None", none),
            "None names no specification");
    // The next input starts from an empty server, as this one did.
    ManagedServer::Clear();
    return 0;
}

#pragma once
// The in-memory model of the managed server and of the routing side's reuse-library
// database, as one snapshot describes them. Collections keep the snapshot's order, which is
// the order the server lists things in. The snapshot reader builds a model completely and
// checks every reference before it becomes current, so a model never holds a dangling id.
// A load may instead read the model back from its index (ModelIndex.cpp), which writes every
// field below: a field added here is added there too, with its format version raised.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/core/SharedPtr.h"
#include "host/core/UString.h"
#include "host/managedserver/AttributeDefinition.h"
#include "host/managedserver/ClassificationObject.h"
#include "host/managedserver/IndexedRecords.h"
#include "host/managedserver/ReuseTreeNode.h"
#include "host/reuseutils/ReusoUtils.h"

namespace Vantor::Routing {
class SpecificationContent;
}

namespace Vantor::Reference::Server {

// The name that stands for no specification; never the name of a real one.
inline constexpr const char* NoSpecificationName = "None";

struct ClassRecord {
    UString id;
    std::vector<UString> parents;      // direct parents, in the class's order
    std::vector<UString> children;     // direct children, in the server's class order
    std::vector<std::size_t> objects;  // positions in ServerModel::objects
};

struct DatasetRecord {
    UString kind;
    // Absolute path of the file that holds the content: one text in the model
    // (ServerModel::datasetFiles) for all the datasets of one file.
    std::string_view path;
    std::string modified;  // "YYYY-MM-DDTHH:MM:SSZ", or empty when unknown (oldest)
};

struct ItemRevisionRecord {
    UString partName;  // "ITEM/REVISION"
    UString name;
    std::vector<DatasetRecord> datasets;

    // "@DB/ITEM/REVISION", also its path id.
    UString CliName() const;
};

// An object's attribute values: (attribute id, value) pairs by ascending id, each id once.
class AttributeList {
public:
    using Pair = std::pair<int, UString>;

    // Keeps the pairs sorted by id; false, and nothing added, when the id has a value.
    bool Add(int id, UString value);
    const UString* Find(int id) const;
    const std::vector<Pair>& Pairs() const { return pairs; }

private:
    std::vector<Pair> pairs;
};

struct ObjectRecord {
    ObjectRecord(UString classId, UString objectId)
        : classId(std::move(classId)), objectId(std::move(objectId)) {}

    UString classId;
    UString objectId;
    UString name;
    UString itemRevision;  // part name, or empty for an object without an item revision
    AttributeList attributes;
    // Where the snapshot spells the object's "id" key: the byte offset of its closing quote.
    std::size_t idOffset = 0;

    // The host's one instance of the object, made when it is first asked for (a library's
    // objects are mostly never handed out by a command), the same one afterwards.
    const SharedPtr<ClassificationObject>& Object() const;

private:
    mutable SharedPtr<ClassificationObject> object;
};

struct FolderRecord {
    UString id;
    std::vector<UString> itemRevisions;  // part names
    std::size_t idOffset = 0;            // as ObjectRecord's
};

struct SpecificationRecord {
    UString name;
    UString part;  // part name of the item revision that holds it, or empty
    std::vector<int> disciplines;
    bool marked = false;
    std::vector<UString> relationships;  // library node ids
    std::unique_ptr<ReuseTreeNode> tree;
    // The routing side's shared reading of the fields above, made on its first request
    // (RoutingSide::FindSpecification); a record is not changed once the model is loaded.
    mutable SharedPtr<const Routing::SpecificationContent> content;
};

struct ServerModel {
    using Hash = UString::Hash;

    ServerModel();

    std::array<int, 3> serverVersion{};
    IndexedRecords<UString, ClassRecord, Hash> classes;
    IndexedRecords<UString, ItemRevisionRecord, Hash> itemRevisions;
    IndexedRecords<UString, ObjectRecord, Hash> objects;  // by object id
    IndexedRecords<int, SharedPtr<AttributeDefinition>> attributes;
    IndexedRecords<UString, FolderRecord, Hash> folders;

    IndexedRecords<UString, SpecificationRecord, Hash> specifications;
    // The absolute paths of the dataset files, each once (set nodes do not move).
    std::unordered_set<std::string> datasetFiles;
    UString currentSpecification;
    int currentDiscipline = 1;  // piping, unless the snapshot names another
    UString libraryRootClassId;

    // Adds an object of a class the model has; false when the object id is taken.
    bool AddObject(ObjectRecord record);
    // Derives every class's children from the parents; run once all classes are added.
    void LinkClassChildren();
    // Places every class after its parents (Kahn's algorithm, over the children linked
    // above): for each class, by position, how many of its parents could not be placed. All
    // are nought unless a class lies on, or below, a cycle of parents.
    std::vector<std::size_t> UnplacedParents() const;

    // The object with this id, in this class unless classId is empty; null when none.
    SharedPtr<ClassificationObject> FindObject(const UString& classId,
                                               const UString& objectId) const;
    // The record of an object that a caller holds (of this host or not); null for a null
    // object and for an object this model does not have.
    const ObjectRecord* FindRecord(const Classification::IClassificationObject* object) const;
    // The path id (managed part-file name) of the item revision of an object; empty for an
    // object without one.
    UString ItemRevPathId(const ObjectRecord& record) const;
    // Makes a specification current (the no-specification name included); true when the
    // current name changed, false when it is current already or names no specification.
    bool SetCurrentSpecification(const UString& name);
    // The current specification's tree; a root without members or children when none.
    const ReuseTreeNode& MasterRoot() const;

private:
    std::unique_ptr<ReuseTreeNode> emptyRoot;
};

}  // namespace Vantor::Reference::Server

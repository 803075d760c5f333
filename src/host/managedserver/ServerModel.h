#pragma once
// The in-memory model of the managed server and of the routing side's reuse-library
// database, as one snapshot describes them. Collections keep the snapshot's order, which is
// the order the server lists things in. The snapshot reader builds a model completely and
// checks every reference before it becomes current, so a model never holds a dangling id.

#include <array>
#include <memory>
#include <string>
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
    std::string path;      // absolute path of the file that holds the content
    std::string modified;  // "YYYY-MM-DDTHH:MM:SSZ", or empty when unknown (oldest)
};

struct ItemRevisionRecord {
    UString partName;  // "ITEM/REVISION"
    UString cliName;   // "@DB/ITEM/REVISION", also its path id
    UString name;
    std::vector<DatasetRecord> datasets;
};

struct ObjectRecord {
    SharedPtr<ClassificationObject> object;
    UString name;
    UString itemRevision;  // part name, or empty for an object without an item revision
    Cavel::Core::AttributeValues attributes;
};

struct FolderRecord {
    UString id;
    std::vector<UString> itemRevisions;  // part names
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
    UString currentSpecification;
    int currentDiscipline = 1;  // piping, unless the snapshot names another
    UString libraryRootClassId;

    // Adds an object of a class the model has; false when the object id is taken.
    bool AddObject(ObjectRecord record);
    // Derives every class's children from the parents; run once all classes are added.
    void LinkClassChildren();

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

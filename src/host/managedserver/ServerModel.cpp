/*
 * Holds a snapshot's records and follows the ids between them. Loading has an order: classes come
 * first, then AddObject can enter objects in them, and LinkClassChildren must run before
 * UnplacedParents, which walks the children. Ids stored in records are mostly followed without a
 * null check, relying on every reference having been checked.
 */
#include "host/managedserver/ServerModel.h"

#include <algorithm>

namespace Vantor::Reference::Server {

// The empty root is made at once so that MasterRoot can always return a reference.
ServerModel::ServerModel()
    : currentSpecification(NoSpecificationName), emptyRoot(std::make_unique<ReuseTreeNode>("")) {}

UString ItemRevisionRecord::CliName() const {
    return "@DB/" + partName;
}

bool AttributeList::Add(int id, UString value) {
    // The first pair whose id is not below the wanted one: either the id's own pair or the place
    // to insert it. With ids 2 and 5, adding 4 lands before 5.
    const auto at =
        std::lower_bound(pairs.begin(), pairs.end(), id,
                         [](const Pair& pair, int wanted) { return pair.first < wanted; });
    if (at != pairs.end() && at->first == id) {
        return false;
    }
    pairs.emplace(at, id, std::move(value));
    return true;
}

const UString* AttributeList::Find(int id) const {
    const auto at =
        std::lower_bound(pairs.begin(), pairs.end(), id,
                         [](const Pair& pair, int wanted) { return pair.first < wanted; });
    return at != pairs.end() && at->first == id ? &at->second : nullptr;
}

const SharedPtr<ClassificationObject>& ObjectRecord::Object() const {
    if (object == nullptr) {
        object = std::make_shared<ClassificationObject>(classId, objectId);
    }
    return object;
}

bool ServerModel::AddObject(ObjectRecord record) {
    // Copied because the record is moved away before the class is looked up. The class gets its
    // position only after Add succeeds, so a duplicate id leaves it unchanged.
    const UString classId = record.classId;
    const UString objectId = record.objectId;
    const std::size_t position = objects.All().size();
    if (!objects.Add(objectId, std::move(record))) {
        return false;
    }
    classes.Find(classId)->objects.push_back(position);
    return true;
}

void ServerModel::LinkClassChildren() {
    for (const ClassRecord& child : classes.All()) {
        for (const UString& parent : child.parents) {
            // Appends without looking for an earlier entry, so a second run would list every child
            // twice.
            classes.Find(parent)->children.push_back(child.id);
        }
    }
}

std::vector<std::size_t> ServerModel::UnplacedParents() const {
    const auto& all = classes.All();
    // Counts each class's parents not yet placed. If A has no parents, B has A, C has B and D, and
    // D has C, then A and B are placed and the result is 0, 0, 1, 1.
    std::vector<std::size_t> waiting(all.size());
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < all.size(); ++i) {
        waiting[i] = all[i].parents.size();
        if (waiting[i] == 0) {
            ready.push_back(i);
        }
    }
    while (!ready.empty()) {
        const std::size_t placed = ready.back();
        ready.pop_back();
        for (const UString& child : all[placed].children) {
            // Find points into the array of all classes, so the difference is the class's
            // position.
            const auto childAt = static_cast<std::size_t>(classes.Find(child) - all.data());
            // Nought is reached only with the last parent, so a class becomes ready once.
            if (--waiting[childAt] == 0) {
                ready.push_back(childAt);
            }
        }
    }
    return waiting;
}

SharedPtr<ClassificationObject> ServerModel::FindObject(const UString& classId,
                                                        const UString& objectId) const {
    const ObjectRecord* record = objects.Find(objectId);
    if (record == nullptr || (!classId.empty() && record->classId != classId)) {
        return nullptr;
    }
    return record->Object();
}

const ObjectRecord* ServerModel::FindRecord(
    const Classification::IClassificationObject* object) const {
    if (object == nullptr) {
        return nullptr;
    }
    // The host's own objects are read without counting calls of their interface.
    const auto* own = dynamic_cast<const ClassificationObject*>(object);
    const UString classId = own ? own->ClassId() : object->GetClassId();
    const UString objectId = own ? own->ObjectId() : object->GetObjectId();
    // Matched by ids, not by instance, so another host's object finds its record too; unlike in
    // FindObject, an empty class id is no wildcard.
    const ObjectRecord* record = objects.Find(objectId);
    return record != nullptr && record->classId == classId ? record : nullptr;
}

UString ServerModel::ItemRevPathId(const ObjectRecord& record) const {
    return record.itemRevision.empty() ? UString()
                                       : itemRevisions.Find(record.itemRevision)->CliName();
}

bool ServerModel::SetCurrentSpecification(const UString& name) {
    if (name == currentSpecification ||
        (name != NoSpecificationName && specifications.Find(name) == nullptr)) {
        return false;
    }
    currentSpecification = name;
    return true;
}

const ReuseTreeNode& ServerModel::MasterRoot() const {
    // The no-specification name has no record, which leads to the empty root.
    const SpecificationRecord* current = specifications.Find(currentSpecification);
    return current != nullptr ? *current->tree : *emptyRoot;
}

}  // namespace Vantor::Reference::Server

#include "host/managedserver/ServerModel.h"

namespace Vantor::Reference::Server {

ServerModel::ServerModel()
    : currentSpecification(NoSpecificationName), emptyRoot(std::make_unique<ReuseTreeNode>("")) {}

bool ServerModel::AddObject(ObjectRecord record) {
    const UString classId = record.object->ClassId();
    const UString objectId = record.object->ObjectId();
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
            classes.Find(parent)->children.push_back(child.id);
        }
    }
}

SharedPtr<ClassificationObject> ServerModel::FindObject(const UString& classId,
                                                        const UString& objectId) const {
    const ObjectRecord* record = objects.Find(objectId);
    if (record == nullptr || (!classId.empty() && record->object->ClassId() != classId)) {
        return nullptr;
    }
    return record->object;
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
    return FindObject(classId, objectId) ? objects.Find(objectId) : nullptr;
}

UString ServerModel::ItemRevPathId(const ObjectRecord& record) const {
    return record.itemRevision.empty() ? UString()
                                       : itemRevisions.Find(record.itemRevision)->cliName;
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
    const SpecificationRecord* current = specifications.Find(currentSpecification);
    return current != nullptr ? *current->tree : *emptyRoot;
}

}  // namespace Vantor::Reference::Server

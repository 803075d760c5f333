/*
 * Keeps the two ids given at construction and a changeable member flag, and counts each call made
 * through the interface as a host call.
 */
#include "host/managedserver/ClassificationObject.h"

#include "host/reference/HostCalls.h"

namespace Vantor::Reference::Server {

ClassificationObject::ClassificationObject(UString classId, UString objectId)
    : classId(std::move(classId)), objectId(std::move(objectId)) {}

UString ClassificationObject::GetObjectId() const {
    HostCalls::Count<"IClassificationObject::GetObjectId">();
    return objectId;
}

UString ClassificationObject::GetClassId() const {
    HostCalls::Count<"IClassificationObject::GetClassId">();
    return classId;
}

void ClassificationObject::SetMemberFlag(bool flag) {
    HostCalls::Count<"IClassificationObject::SetMemberFlag">();
    memberFlag = flag;
}

DataManagement::DatabaseIdentifier ClassificationObject::GetDatabaseIdentifier() const {
    HostCalls::Count<"IClassificationObject::GetDatabaseIdentifier">();
    // Built anew at each call from the object id alone; the class id and the member flag have no
    // part in it.
    return DataManagement::DatabaseIdentifier(objectId);
}

}  // namespace Vantor::Reference::Server

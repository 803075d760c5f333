#pragma once
// A classified object of the managed server's classification: one instance of a class, with
// its attribute values kept by the server. The host hands objects out as
// SharedPtr<IClassificationObject> and shares them with every holder; the same server
// object may come back as different pointers from different calls, so callers compare
// objects by their ids, not by address.

#include "host/core/UString.h"
#include "host/datamanagement/DatabaseIdentifier.h"

namespace Vantor::Classification {

class IClassificationObject {
public:
    virtual ~IClassificationObject() = default;

    // The object's own id, unique on the server (the second part of a classified symbol
    // id).
    virtual UString GetObjectId() const = 0;
    // The id of the class the object is classified in (the first part of a classified
    // symbol id).
    virtual UString GetClassId() const = 0;
    // Sets the host's member flag of the object, which the navigator keeps for the item it
    // shows; callers write it and never read it back.
    virtual void SetMemberFlag(bool flag) = 0;
    // The database identifier of the managed object behind this one; every object the host
    // hands out has one that is not null.
    virtual DataManagement::DatabaseIdentifier GetDatabaseIdentifier() const = 0;

protected:
    IClassificationObject() = default;
    IClassificationObject(const IClassificationObject&) = default;
    IClassificationObject& operator=(const IClassificationObject&) = default;
};

}  // namespace Vantor::Classification

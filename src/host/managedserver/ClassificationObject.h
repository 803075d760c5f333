#pragma once
// The reference host's classified object: one object of the managed-server model. The model
// holds one instance per server object and hands out that instance, so a member flag set
// through one pointer is what every holder of the object sees.

#include "host/classification/IClassificationObject.h"
#include "host/core/UString.h"

namespace Vantor::Reference::Server {

class ClassificationObject final : public Classification::IClassificationObject {
public:
    ClassificationObject(UString classId, UString objectId);

    UString GetObjectId() const override;
    UString GetClassId() const override;
    void SetMemberFlag(bool flag) override;
    // The identifier made from the object id, which is unique on the server.
    DataManagement::DatabaseIdentifier GetDatabaseIdentifier() const override;

    // Reads for the host's own use, which count no host call.
    const UString& ClassId() const { return classId; }
    const UString& ObjectId() const { return objectId; }
    bool MemberFlag() const { return memberFlag; }

private:
    UString classId;
    UString objectId;
    bool memberFlag = false;
};

}  // namespace Vantor::Reference::Server

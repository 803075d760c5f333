// Part identifiers of the reference host. A part's server id is the managed part-file name
// of its item revision ("@DB/ITEM/REVISION"), and the part object's name is that same
// text: the schematic side knows a specification by it and can name it from there.

#include "host/datamanagement/PartIdentifier.h"

#include "host/managedserver/CurrentServer.h"
#include "host/managedserver/ManagedPartName.h"
#include "host/reference/HostCalls.h"

namespace Vantor::DataManagement {

namespace {

class PartObject final : public IPartObject {
public:
    explicit PartObject(UString name) : name(std::move(name)) {}

    UString GetName() const override {
        Reference::HostCalls::Count<"IPartObject::GetName">();
        return name;
    }

private:
    UString name;
};

}  // namespace

PartIdentifier::PartIdentifier(UString serverId) : serverId(std::move(serverId)) {}

bool PartIdentifier::IsNull() const {
    Reference::HostCalls::Count<"PartIdentifier::IsNull">();
    return serverId.empty();
}

const UString& PartIdentifier::GetText() const {
    Reference::HostCalls::Count<"PartIdentifier::GetText">();
    return serverId;
}

SharedPtr<IPartObject> PartIdentifier::GetPartObject() const {
    Reference::HostCalls::Count<"PartIdentifier::GetPartObject">();
    const auto partName = Reference::Server::ManagedPartName::Decode(serverId.utf8());
    if (!partName || Reference::Server::Current().itemRevisions.Find(*partName) == nullptr) {
        return nullptr;
    }
    return std::make_shared<PartObject>(serverId);
}

}  // namespace Vantor::DataManagement

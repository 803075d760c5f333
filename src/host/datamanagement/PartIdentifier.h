#pragma once
// The identifier of a managed part, for example the part that holds a pipe specification.
// A value: callers copy it, test IsNull, and ask GetPartObject for the part itself. An
// identifier that is not null may still name a part that the host cannot load; GetPartObject
// then gives null, so callers test both.

#include "host/core/SharedPtr.h"
#include "host/core/UString.h"
#include "host/datamanagement/IPartObject.h"
#include "host/datamanagement/IPlmIdentifier.h"

namespace Vantor::DataManagement {

class PartIdentifier : public IPlmIdentifier {
public:
    // The null identifier: it names no part.
    PartIdentifier() = default;
    // The identifier of the part with this server id; the empty id gives the null identifier.
    explicit PartIdentifier(UString serverId);

    // True when the identifier names no part.
    bool IsNull() const override;
    // The server id of the part; empty for the null identifier.
    const UString& GetText() const;
    // The part, or null when the identifier is null or the host has no such part.
    SharedPtr<IPartObject> GetPartObject() const;

private:
    UString serverId;
};

}  // namespace Vantor::DataManagement

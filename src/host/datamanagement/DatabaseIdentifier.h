#pragma once
// The database identifier of a managed object: a value that callers copy, keep in lists
// and hand back to the host (dataset export, the reuse-library navigator service). Callers
// never look inside; they only test IsNull. The host makes identifiers from the object's
// server id and reads that id back with GetText.

#include "host/core/UString.h"
#include "host/datamanagement/IPlmIdentifier.h"

namespace Vantor::DataManagement {

class DatabaseIdentifier : public IPlmIdentifier {
public:
    // The null identifier: it names no object.
    DatabaseIdentifier() = default;
    // The identifier of the object with this server id; the empty id gives the null identifier.
    explicit DatabaseIdentifier(UString serverId);

    // True when the identifier names no object (its server id is empty).
    bool IsNull() const override;
    // The server id of the object; empty for the null identifier.
    const UString& GetText() const;

private:
    UString serverId;
};

}  // namespace Vantor::DataManagement

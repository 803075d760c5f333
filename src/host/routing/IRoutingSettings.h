#pragma once
// The routing settings of one part.

#include "host/core/UString.h"

namespace Vantor::Routing {

class IRoutingSettings {
public:
    virtual ~IRoutingSettings() = default;

    // The class id of the root class of the routing part library; empty when the settings
    // name none.
    virtual UString GetLibraryRootClassId() const = 0;

protected:
    IRoutingSettings() = default;
    IRoutingSettings(const IRoutingSettings&) = default;
    IRoutingSettings& operator=(const IRoutingSettings&) = default;
};

}  // namespace Vantor::Routing

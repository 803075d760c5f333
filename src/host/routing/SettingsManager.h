#pragma once
// The routing side's settings manager, which keeps the routing settings of each part.

#include "host/part/PartContext.h"
#include "host/routing/IRoutingSettings.h"

namespace Vantor::Routing {

class SettingsManager {
public:
    virtual ~SettingsManager() = default;

    // The one settings manager of the process.
    static SettingsManager& GetInstance();

    // The routing settings of the part with this tag; never null (without a part, tag 0,
    // the session's default settings). Owned by the manager.
    virtual IRoutingSettings* GetRoutingSettings(Part::Tag partTag) const = 0;

protected:
    SettingsManager() = default;
    SettingsManager(const SettingsManager&) = default;
    SettingsManager& operator=(const SettingsManager&) = default;
};

}  // namespace Vantor::Routing

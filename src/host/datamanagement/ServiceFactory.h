#pragma once
// Where callers get the managed server's services. The host keeps every service for the
// life of the process; callers may keep what they get.

#include "host/core/SharedPtr.h"
#include "host/datamanagement/IReuseLibraryNavigatorService.h"
#include "host/datamanagement/ISessionService.h"

namespace Vantor::DataManagement::Services {

class ServiceFactory {
public:
    ServiceFactory() = delete;

    // The reuse-library navigator service; never null, in either mode (without a managed
    // server it accepts the lists and does nothing).
    static SharedPtr<IReuseLibraryNavigatorService> GetReuseLibraryNavigatorService();
    // The session service; never null, in either mode.
    static ISessionService* GetSessionService();
};

}  // namespace Vantor::DataManagement::Services

// Whether instrumentation symbols are handled: only with a managed server of
// version 5.2.7 or later. The server's version is asked once per process; once
// found recent enough the switch stays on.

#include "host/application/APP.h"
#include "host/datamanagement/ISessionService.h"
#include "host/datamanagement/ServerVersion.h"
#include "host/datamanagement/ServiceFactory.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace Vantor::SchematicReuso {

namespace {
bool instrumentationEnabled = false;
}  // namespace

bool IsInstrumentationEnabled() {
    using DataManagement::Session::MajorVersion;
    using DataManagement::Session::ServerVersion;
    if (RTENV_ask_brixmanager_active()) {
        DataManagement::Services::ISessionService* session =
            DataManagement::Services::ServiceFactory::GetSessionService();
        static const ServerVersion serverVersion = session->GetServerVersion();
        if (serverVersion >= ServerVersion(MajorVersion::V5, 2, 7)) {
            instrumentationEnabled = true;
        }
    }
    return instrumentationEnabled;
}

}  // namespace Vantor::SchematicReuso

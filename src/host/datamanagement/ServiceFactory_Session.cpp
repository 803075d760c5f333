// The session service of the reference host, which reports the version of the loaded
// managed-server snapshot.

#include "host/datamanagement/ServiceFactory.h"
#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"

namespace Vantor::DataManagement::Services {

namespace {

class SessionService final : public ISessionService {
public:
    Session::ServerVersion GetServerVersion() const override {
        Reference::HostCalls::Count<"ISessionService::GetServerVersion">();
        const auto& [major, minor, patch] = Reference::Server::Current().serverVersion;
        return Session::ServerVersion(static_cast<Session::MajorVersion>(major), minor, patch);
    }
};

}  // namespace

ISessionService* ServiceFactory::GetSessionService() {
    Reference::HostCalls::Count<"ServiceFactory::GetSessionService">();
    static auto* service = new SessionService();
    return service;
}

}  // namespace Vantor::DataManagement::Services

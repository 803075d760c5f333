#pragma once
// The managed server's session service: what the host knows about the session with the
// server. The host owns the service for the life of the process.

#include "host/datamanagement/ServerVersion.h"

namespace Vantor::DataManagement::Services {

class ISessionService {
public:
    virtual ~ISessionService() = default;

    // The version of the session's server; 0.0.0 when the host knows no server.
    virtual Session::ServerVersion GetServerVersion() const = 0;

protected:
    ISessionService() = default;
    ISessionService(const ISessionService&) = default;
    ISessionService& operator=(const ISessionService&) = default;
};

}  // namespace Vantor::DataManagement::Services

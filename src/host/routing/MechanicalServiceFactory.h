#pragma once
// The mechanical routing services. The host registers its ServiceFactory in the
// library-callback registry; callers find it with MechanicalRoutingLibraryName and the
// run-time type name of ServiceFactory. Factory and services belong to the host and live
// as long as the process.

namespace Vantor::Routing::Mechanical {

// The name under which the host registers its mechanical routing interfaces.
extern const char* const MechanicalRoutingLibraryName;

// The mechanical routing services of the session.
class IServices {
public:
    virtual ~IServices() = default;

    // The discipline (a number of the routing side) the user is routing in.
    virtual int GetCurrentDiscipline() const = 0;

protected:
    IServices() = default;
    IServices(const IServices&) = default;
    IServices& operator=(const IServices&) = default;
};

class ServiceFactory {
public:
    virtual ~ServiceFactory() = default;

    // The mechanical routing services; never null.
    virtual IServices* GetServices() = 0;

protected:
    ServiceFactory() = default;
    ServiceFactory(const ServiceFactory&) = default;
    ServiceFactory& operator=(const ServiceFactory&) = default;
};

}  // namespace Vantor::Routing::Mechanical

// The reference host's mechanical routing services: one factory and one set of services for
// the process, registered under MechanicalRoutingLibraryName from the start (entered in the
// registry when it is first asked for that library) until the set-up withdraws them.

#include "host/routing/MechanicalServiceFactory.h"

#include <optional>
#include <typeinfo>

#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"
#include "host/reference/RoutingDatabase.h"
#include "host/system/HostRegistrations.h"

namespace Vantor::Routing::Mechanical {

const char* const MechanicalRoutingLibraryName = "libmechanicalrouting";

namespace {

using Reference::HostCalls;

struct MechanicalState {
    std::optional<int> discipline;  // set up explicitly; else the snapshot's
    bool registered = false;        // entered in the registry
    bool withdrawn = false;         // by the set-up; a pending registration is not entered
};

MechanicalState& State() {
    static auto* state = new MechanicalState();
    return *state;
}

class ReferenceServices final : public IServices {
public:
    int GetCurrentDiscipline() const override {
        HostCalls::Count<"Mechanical::IServices::GetCurrentDiscipline">();
        return State().discipline.value_or(Reference::Server::Current().currentDiscipline);
    }
};

class ReferenceFactory final : public ServiceFactory {
public:
    IServices* GetServices() override {
        HostCalls::Count<"Mechanical::ServiceFactory::GetServices">();
        return &services;
    }

private:
    ReferenceServices services;
};

ServiceFactory* Factory() {
    static auto* factory = new ReferenceFactory();
    return factory;
}

void Enter() {
    if (!State().registered) {
        System::HostRegistrations::Add(MechanicalRoutingLibraryName, typeid(ServiceFactory).name(),
                                       Factory());
        State().registered = true;
    }
}

void EnterUnlessWithdrawn() {
    if (!State().withdrawn) {
        Enter();
    }
}

[[maybe_unused]] const bool declared =
    System::HostRegistrations::Declare(MechanicalRoutingLibraryName, &EnterUnlessWithdrawn);

}  // namespace

}  // namespace Vantor::Routing::Mechanical

namespace Vantor::Reference {

namespace Mechanical = Routing::Mechanical;

void RoutingDatabase::SetMechanicalServicesInstalled(bool installed) {
    Mechanical::MechanicalState& state = Mechanical::State();
    state.withdrawn = !installed;
    if (installed) {
        Mechanical::Enter();
    } else if (state.registered) {
        System::HostRegistrations::Remove(Mechanical::MechanicalRoutingLibraryName,
                                          typeid(Mechanical::ServiceFactory).name(),
                                          Mechanical::Factory());
        state.registered = false;
    }
}

bool RoutingDatabase::MechanicalServicesInstalled() {
    return !Mechanical::State().withdrawn;
}

void RoutingDatabase::SetCurrentDiscipline(int discipline) {
    Mechanical::State().discipline = discipline;
}

void RoutingDatabase::Reset() {
    SetMechanicalServicesInstalled(true);
    Mechanical::State().discipline.reset();
    RefuseSpecificationChanges(false);
    FailNextSpecificationNameRead(0);
}

}  // namespace Vantor::Reference

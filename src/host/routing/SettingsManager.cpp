// The reference host's routing settings manager: every part, and the session without a
// part, has the same settings, whose library root class is the snapshot's
// routing.libraryRootClassId.

#include "host/routing/SettingsManager.h"

#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"

namespace Vantor::Routing {

namespace {

using Reference::HostCalls;

class ReferenceSettings final : public IRoutingSettings {
public:
    UString GetLibraryRootClassId() const override {
        HostCalls::Count<"IRoutingSettings::GetLibraryRootClassId">();
        return Reference::Server::Current().libraryRootClassId;
    }
};

class ReferenceSettingsManager final : public SettingsManager {
public:
    IRoutingSettings* GetRoutingSettings(Part::Tag /*partTag*/) const override {
        HostCalls::Count<"SettingsManager::GetRoutingSettings">();
        return &settings;
    }

private:
    mutable ReferenceSettings settings;
};

}  // namespace

SettingsManager& SettingsManager::GetInstance() {
    HostCalls::Count<"SettingsManager::GetInstance">();
    static auto* manager = new ReferenceSettingsManager();
    return *manager;
}

}  // namespace Vantor::Routing

// The reuse-library navigator service of the reference host: it prepares nothing, since the
// model's objects are always ready, and records what it was handed.

#include <algorithm>

#include "host/datamanagement/ServiceFactory.h"
#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ReuseLibraryNavigatorService.h"

namespace Vantor::DataManagement::Services {

namespace {

using Lists = std::vector<std::vector<DatabaseIdentifier>>;

Lists& Processed() {
    static auto* lists = new Lists();
    return *lists;
}

class NavigatorService final : public IReuseLibraryNavigatorService {
public:
    // True when every identifier names an object of the connected server.
    bool ProcessObjectList(std::vector<DatabaseIdentifier> objects) override {
        Reference::HostCalls::Count<"IReuseLibraryNavigatorService::ProcessObjectList">();
        Processed().push_back(objects);
        return std::all_of(objects.begin(), objects.end(), [](const DatabaseIdentifier& object) {
            return Reference::Server::Visible().objects.Find(object.GetText()) != nullptr;
        });
    }
};

}  // namespace

SharedPtr<IReuseLibraryNavigatorService> ServiceFactory::GetReuseLibraryNavigatorService() {
    Reference::HostCalls::Count<"ServiceFactory::GetReuseLibraryNavigatorService">();
    // Never destroyed: callers may keep the service beyond static destruction.
    static auto* service =
        new SharedPtr<IReuseLibraryNavigatorService>(std::make_shared<NavigatorService>());
    return *service;
}

}  // namespace Vantor::DataManagement::Services

namespace Vantor::Reference {

const std::vector<std::vector<DataManagement::DatabaseIdentifier>>&
ReuseLibraryNavigatorService::ProcessedLists() {
    return DataManagement::Services::Processed();
}

void ReuseLibraryNavigatorService::Reset() {
    DataManagement::Services::Processed().clear();
}

}  // namespace Vantor::Reference

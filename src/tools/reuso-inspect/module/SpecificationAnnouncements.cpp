#include "SpecificationAnnouncements.h"

#include "host/cavelreuso/IApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/routing/ReuseLibraryDatabase.h"

namespace ReusoInspect {

namespace {

// The navigator call through which a filter narrows the tree to a specification.
constexpr const char* kNavigatorFilterCall = "REUSONAV_set_filter_to_classification_node";

}  // namespace

void SpecificationAnnouncements::Listen(Vantor::CavelReuso::IApplication& application) {
    if (routingSide != nullptr) {
        return;
    }
    routingSide = &application;
    Vantor::Reference::ManagedServer::AddSpecificationChangedListener([this] { Hear(); });
}

void SpecificationAnnouncements::Forget() {
    heard.clear();
}

// The filter's effect is measured, not assumed: the navigator counts its own calls.
void SpecificationAnnouncements::Hear() {
    using Vantor::Reference::HostCalls;
    const auto filterCallsBefore = HostCalls::Of(kNavigatorFilterCall);
    Announcement announcement;
    announcement.specification =
        Vantor::Routing::ReuseLibraryDatabase::Get()->GetSpecificationName().utf8();
    routingSide->ApplyFilter();
    announcement.navigatorFiltered = HostCalls::Of(kNavigatorFilterCall) > filterCallsBefore;
    heard.push_back(std::move(announcement));
}

nlohmann::ordered_json SpecificationAnnouncements::Heard() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Announcement& announcement : heard) {
        list.push_back({{"specification", announcement.specification},
                        {"navigatorFiltered", announcement.navigatorFiltered}});
    }
    return list;
}

}  // namespace ReusoInspect

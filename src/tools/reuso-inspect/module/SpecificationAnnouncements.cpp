/*
 * Turns each specification change into one record: the listener added by Listen calls Hear, which
 * appends to heard, and Heard copies the records out as JSON. Nothing is recorded before Listen.
 */
#include "SpecificationAnnouncements.h"

#include "host/cavelreuso/IApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Navigator.h"
#include "host/routing/ReuseLibraryDatabase.h"

namespace ReusoInspect {

void SpecificationAnnouncements::Listen(Vantor::CavelReuso::IApplication& application) {
    if (routingSide != nullptr) {
        return;
    }
    // The lambda holds this, so the object must stay alive and in place while the listener can be
    // called.
    routingSide = &application;
    Vantor::Reference::ManagedServer::AddSpecificationChangedListener([this] { Hear(); });
}

void SpecificationAnnouncements::Forget() {
    // The listener stays registered, so later changes are still recorded.
    heard.clear();
}

// The filter's effect is measured, not assumed: the navigator records every tree it
// filtered (asking an application's predicates), not merely being asked to.
void SpecificationAnnouncements::Hear() {
    using Vantor::Reference::Navigator;
    // Only growth across ApplyFilter counts: 3 runs before and 4 after gives true, 3 and 3 false.
    const std::size_t filterRunsBefore = Navigator::FilterRuns().size();
    Announcement announcement;
    announcement.specification =
        Vantor::Routing::ReuseLibraryDatabase::Get()->GetSpecificationName().utf8();
    routingSide->ApplyFilter();
    announcement.navigatorFiltered = Navigator::FilterRuns().size() > filterRunsBefore;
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

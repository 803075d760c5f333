#include "host/navigator/ReuseSpecificationRules.h"

#include "host/reference/HostCalls.h"
#include "host/reference/Navigator.h"

namespace Vantor::RoutingUI {

// The rules themselves are the routing side's; the reference host records that they were
// made known, as often as that happened.
void ReuseSpecificationRules::RegisterRulesWithREUSONAV() {
    Reference::HostCalls::Count("ReuseSpecificationRules::RegisterRulesWithREUSONAV");
    Reference::Navigator::RecordRulesRegistration();
}

}  // namespace Vantor::RoutingUI

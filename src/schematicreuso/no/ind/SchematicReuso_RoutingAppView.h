#pragma once
// The routing application-view record of this library: null until the first
// managed-mode activation, then kept for the life of the process (an activation
// error sets it back to null). A non-null value means that the routing
// application was activated in managed mode.

#include "host/routing/ApplicationView.h"

namespace Vantor::SchematicReuso {

extern ROUTE_application_view_s* routingAppView;

}  // namespace Vantor::SchematicReuso

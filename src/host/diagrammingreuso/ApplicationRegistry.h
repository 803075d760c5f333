#pragma once
// The navigator's registry of applications: application name (exact
// comparison) to the application's navigator interface. The host owns it and
// hands it to an application's registration by pointer.

#include <unordered_map>

#include "host/core/UString.h"
#include "host/diagrammingreuso/IApplication.h"

namespace Vantor::DiagrammingReuso {

using ApplicationRegistry = std::unordered_map<UString, IApplication*, UString::Hash>;

}  // namespace Vantor::DiagrammingReuso

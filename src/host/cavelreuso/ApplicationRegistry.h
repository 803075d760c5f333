#pragma once
// The schematic and routing side's registry of applications: application name
// (exact comparison) to the application's routing interface. The host owns it
// and hands it to an application's registration by pointer.

#include <unordered_map>

#include "host/cavelreuso/IApplication.h"
#include "host/core/UString.h"

namespace Vantor::CavelReuso {

using ApplicationRegistry = std::unordered_map<UString, IApplication*, UString::Hash>;

}  // namespace Vantor::CavelReuso

#pragma once
// The routing side's store of pipe specifications, which finds a specification's content by
// its name.

#include "host/core/UString.h"
#include "host/routing/Specification.h"

namespace Vantor::Routing {

class XMLSpecificationsManager {
public:
    XMLSpecificationsManager() = delete;

    // Fills specification with the specification of this name (exact comparison) and
    // returns true; returns false and leaves specification unchanged when there is none
    // (the no-specification name included).
    static bool GetSpecificationByName(const UString& name, Specification& specification);
};

}  // namespace Vantor::Routing

#pragma once
// The routing side's pipe-specification rules in the reuse-library navigator: the rules
// that show the current specification's content, and the navigator node they hang below.

#include "host/navigator/ReuseSpecRootNode.h"

namespace Vantor::RoutingUI {

class ReuseSpecificationRules {
public:
    ReuseSpecificationRules() = delete;

    // Makes the specification rules known to the navigator; registering them again
    // changes nothing.
    static void RegisterRulesWithREUSONAV();
    // The navigator node of the specification rules, or null while the navigator shows
    // none (before the rules are registered, or without a navigator).
    static ReuseSpecRootNode* GetRoutingRootNode();
};

}  // namespace Vantor::RoutingUI

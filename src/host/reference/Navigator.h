#pragma once
// Set-up and records of the reference host's reuse-library navigator: one navigator, shown
// from the start, with its run-filter flag (off at start), the application changes it was
// told about and the registrations of the routing side's specification rules.

#include <vector>

#include "host/navigator/ReuseNavigator.h"

namespace Vantor::Reference {

class Navigator {
public:
    // The navigator while it is shown, null while it is hidden.
    static ToolingUI::REUSONAVNav* Current();
    // Hiding the navigator makes a host that shows none; the navigator keeps its flag.
    static void SetShown(bool shown);

    static bool RunFilterFlag();
    static void SetRunFilterFlag(bool flag);

    // Application ids passed to REUSONAV_on_application_change, in order.
    static void RecordApplicationChange(int applicationId);
    static const std::vector<int>& ApplicationChanges();

    // How often the specification rules were registered.
    static void RecordRulesRegistration();
    static int RulesRegistrations();

    // Back to the start: shown, flag off, nothing recorded.
    static void Reset();
};

}  // namespace Vantor::Reference

// The reference host's navigator: one navigator object whose run-filter flag the REUSONAV_
// functions read and set, and the record of what applications told it.

#include "host/navigator/ReuseNavigator.h"

#include "host/reference/HostCalls.h"
#include "host/reference/Navigator.h"

using Vantor::Reference::HostCalls;
using Vantor::Reference::Navigator;
using Vantor::ToolingUI::REUSONAVNav;
using Vantor::ToolingUI::REUSONAVNavBase;

namespace {

class ReferenceNavigator : public REUSONAVNav {
public:
    bool runFilterFlag = false;
};

struct NavigatorState {
    ReferenceNavigator navigator;
    bool shown = true;
    std::vector<int> applicationChanges;
    int rulesRegistrations = 0;
};

NavigatorState& State() {
    static auto* state = new NavigatorState();
    return *state;
}

// The reference navigator that a caller's argument stands for: null for the current one;
// null when there is none or the argument is no navigator of this host.
ReferenceNavigator* Resolve(REUSONAVNavBase* navigator) {
    REUSONAVNavBase* wanted = navigator != nullptr ? navigator : Navigator::Current();
    return wanted == &State().navigator ? &State().navigator : nullptr;
}

}  // namespace

namespace Vantor::Reference {

ToolingUI::REUSONAVNav* Navigator::Current() {
    return State().shown ? &State().navigator : nullptr;
}

void Navigator::SetShown(bool shown) {
    State().shown = shown;
}

bool Navigator::RunFilterFlag() {
    return State().navigator.runFilterFlag;
}

void Navigator::SetRunFilterFlag(bool flag) {
    State().navigator.runFilterFlag = flag;
}

void Navigator::RecordApplicationChange(int applicationId) {
    State().applicationChanges.push_back(applicationId);
}

const std::vector<int>& Navigator::ApplicationChanges() {
    return State().applicationChanges;
}

void Navigator::RecordRulesRegistration() {
    ++State().rulesRegistrations;
}

int Navigator::RulesRegistrations() {
    return State().rulesRegistrations;
}

void Navigator::Reset() {
    State().navigator.runFilterFlag = false;
    State().shown = true;
    State().applicationChanges.clear();
    State().rulesRegistrations = 0;
}

}  // namespace Vantor::Reference

REUSONAVNav* REUSONAV__get_current_navigator() {
    HostCalls::Count("REUSONAV__get_current_navigator");
    return Navigator::Current();
}

bool REUSONAV_get_run_filter_flag(REUSONAVNavBase* navigator) {
    HostCalls::Count("REUSONAV_get_run_filter_flag");
    const ReferenceNavigator* resolved = Resolve(navigator);
    return resolved != nullptr && resolved->runFilterFlag;
}

void REUSONAV_set_run_filter_flag(bool flag, REUSONAVNavBase* navigator) {
    HostCalls::Count("REUSONAV_set_run_filter_flag");
    if (ReferenceNavigator* resolved = Resolve(navigator)) {
        resolved->runFilterFlag = flag;
    }
}

void REUSONAV_on_application_change(int applicationId) {
    HostCalls::Count("REUSONAV_on_application_change");
    Navigator::RecordApplicationChange(applicationId);
}

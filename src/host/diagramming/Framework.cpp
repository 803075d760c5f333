// The reference host's diagram framework: one open sheet, active or not.

#include "host/diagramming/Framework.h"

#include "host/reference/DiagramFramework.h"
#include "host/reference/HostCalls.h"

namespace Vantor::Diagramming {

// The header only declares this type; it must be complete here because FrameworkState holds one by
// value.
class Sheet {};

namespace {

struct FrameworkState {
    Framework framework;
    Sheet sheet;
    bool sheetActive = true;
};

// Built on first use and never deleted, so the framework and sheet pointers handed out stay valid
// even during static destruction.
FrameworkState& State() {
    static auto* state = new FrameworkState();
    return *state;
}

}  // namespace

Framework* Framework::GetFramework() {
    Reference::HostCalls::Count<"Framework::GetFramework">();
    return &State().framework;
}

// An active sheet has the same address on every call; switching the flag off and on does not
// create a new one.
Sheet* Framework::GetActiveSheet() const {
    Reference::HostCalls::Count<"Framework::GetActiveSheet">();
    return State().sheetActive ? &State().sheet : nullptr;
}

}  // namespace Vantor::Diagramming

namespace Vantor::Reference {

void DiagramFramework::SetSheetActive(bool active) {
    Diagramming::State().sheetActive = active;
}

bool DiagramFramework::HasActiveSheet() {
    return Diagramming::State().sheetActive;
}

// Must match the initial value of sheetActive.
void DiagramFramework::Reset() {
    SetSheetActive(true);
}

}  // namespace Vantor::Reference

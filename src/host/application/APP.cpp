/*
 * Answers the host's questions about the current application from one process-wide record, which
 * the HostApplication setters change. The free functions at the end count the call first, then
 * read that record. No lock guards it, so threads that share it must order their own access.
 */
#include "host/application/APP.h"

#include <map>
#include <string>

#include "host/application/ApplicationIds.h"
#include "host/error/ERROR.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"

namespace Vantor::Reference {

namespace {
struct ApplicationState {
    std::string currentName = HostApplication::DefaultApplicationName;
    bool managed = false;
    bool nameUnavailable = false;
    bool inSymbolDesigner = false;
    std::map<std::string, int> ids;
};
// Built on first use and never deleted, so it stays usable while other static objects are being
// destroyed.
ApplicationState& State() {
    static auto* state = new ApplicationState();
    return *state;
}
}  // namespace

void HostApplication::SetCurrentApplicationName(const std::string& name) {
    State().currentName = name;
}
const std::string& HostApplication::CurrentApplicationName() {
    return State().currentName;
}
void HostApplication::SetManagedMode(bool managed) {
    State().managed = managed;
}
bool HostApplication::ManagedMode() {
    return State().managed;
}

void HostApplication::SetCurrentApplicationUnavailable(bool unavailable) {
    State().nameUnavailable = unavailable;
}

void HostApplication::SetInSymbolDesigner(bool inDesigner) {
    State().inSymbolDesigner = inDesigner;
}
bool HostApplication::InSymbolDesigner() {
    return State().inSymbolDesigner;
}

int Applications::IdOf(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    auto& ids = State().ids;
    // The size is read before the insertion, and entries are never erased, so new names get 1, 2,
    // 3 and so on. A known name keeps its entry: after "A" and "B", asking for "A" again still
    // gives 1.
    const auto [entry, inserted] = ids.emplace(name, static_cast<int>(ids.size()) + 1);
    return entry->second;
}

int Applications::TaskEnvironmentId() {
    if (State().inSymbolDesigner) {
        return IdOf(HostApplication::SymbolDesignerApplicationName);
    }
    // The symbol designer was handled above, so it has an id even while the current name is
    // unavailable.
    return State().nameUnavailable ? 0 : IdOf(State().currentName);
}

}  // namespace Vantor::Reference

Vantor::UString APP_ask_current_app_name() {
    Vantor::Reference::HostCalls::Count<"APP_ask_current_app_name">();
    if (Vantor::Reference::State().nameUnavailable) {
        ERROR_raise(__FILE__, __LINE__, Vantor::Reference::HostApplication::UnavailableCode);
    }
    return Vantor::UString(Vantor::Reference::HostApplication::CurrentApplicationName());
}

int APP_get_id(const char* applicationName) {
    Vantor::Reference::HostCalls::Count<"APP_get_id">();
    // Null must be caught here, because IdOf takes a std::string, which cannot be built from a
    // null pointer.
    return applicationName != nullptr ? Vantor::Reference::Applications::IdOf(applicationName) : 0;
}

bool RTENV_ask_brixmanager_active() {
    Vantor::Reference::HostCalls::Count<"RTENV_ask_brixmanager_active">();
    return Vantor::Reference::HostApplication::ManagedMode();
}

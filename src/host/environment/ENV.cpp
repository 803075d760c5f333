/*
 * Sets variables in the real process environment and logs each successful setting in call order;
 * ProcessEnvironment reads and clears that log.
 */
#include "host/environment/ENV.h"

#include <cstdlib>
#include <cstring>

#include "host/reference/HostCalls.h"
#include "host/reference/ProcessEnvironment.h"

namespace Vantor::Reference {

namespace {
// Allocated once and not deleted, so the log can still be used while other static objects are
// destroyed at exit.
std::vector<std::pair<std::string, std::string>>& Assignments() {
    static auto* assignments = new std::vector<std::pair<std::string, std::string>>();
    return *assignments;
}
}  // namespace

const std::vector<std::pair<std::string, std::string>>& ProcessEnvironment::Assignments() {
    return Reference::Assignments();
}

// Empties the log only; the variables keep their values.
void ProcessEnvironment::ClearAssignments() {
    Reference::Assignments().clear();
}

}  // namespace Vantor::Reference

int ENV_set_variable(const char* name, const char* value) {
    Vantor::Reference::HostCalls::Count<"ENV_set_variable">();
    if (name == nullptr || *name == '\0' || std::strchr(name, '=') != nullptr) {
        return 1;
    }
    if (setenv(name, value ? value : "", 1) != 0) {
        return 1;
    }
    // Reached only after setenv succeeded. Setting one name twice leaves two entries.
    Vantor::Reference::Assignments().emplace_back(name, value ? value : "");
    return 0;
}

#pragma once
// Set-up of the reference host's application state: the current application
// name and whether the host runs in managed mode.

#include <string>

namespace Vantor::Reference {

class HostApplication {
public:
    static constexpr const char* DefaultApplicationName = "SCHEMATIC";

    static void SetCurrentApplicationName(const std::string& name);
    static const std::string& CurrentApplicationName();
    static void SetManagedMode(bool managed);
    static bool ManagedMode();
    // While set, asking for the current application name raises a host error
    // (HostApplication::UnavailableCode), as a host does before its session is up.
    static void SetCurrentApplicationUnavailable(bool unavailable);

    static constexpr int UnavailableCode = 4700002;
};

}  // namespace Vantor::Reference

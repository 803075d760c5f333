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
};

}  // namespace Vantor::Reference

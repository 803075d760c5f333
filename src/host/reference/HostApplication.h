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

    // The application name of the symbol designer's task environment.
    static constexpr const char* SymbolDesignerApplicationName = "BRIX_APP_SYMBOL_DESIGNER";
    // Puts the user in the symbol designer (or back in the current application, the start):
    // UI_APP_ask_task_environment_id gives APP_get_id of SymbolDesignerApplicationName, else
    // APP_get_id of the current application name.
    static void SetInSymbolDesigner(bool inDesigner);
    static bool InSymbolDesigner();
};

}  // namespace Vantor::Reference

#pragma once
// Set-up and records of the reference host's main menu bar. It starts with the two
// invisible buttons the schematic application provides and with every UI state off; each
// activation is recorded by button name, in order. A button keeps its id while it exists;
// ids are never reused, so a removed button's id names nothing afterwards.

#include <string>
#include <vector>

namespace Vantor::Reference {

class Menus {
public:
    Menus() = delete;

    static constexpr const char* NodeItemButton = "SCHEMATIC_INVISIBLE_BUTTON_Select_NodeItem";
    static constexpr const char* PortItemButton = "SCHEMATIC_INVISIBLE_BUTTON_Select_PortItem";

    // Adds a button to the main menu bar and gives its id; a name that is there keeps its id.
    static int AddButton(const std::string& name);
    // Removes the button of that name, if there is one.
    static void RemoveButton(const std::string& name);

    static void SetUiState(int stateCode, bool on);
    static bool AnyUiStateOn();

    // The names of the buttons activated, oldest first.
    static const std::vector<std::string>& Activations();

    // Back to the start: the two schematic buttons, no state on, nothing activated.
    static void Reset();
};

}  // namespace Vantor::Reference

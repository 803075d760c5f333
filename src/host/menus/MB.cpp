// The reference host's main menu bar: named buttons with ids, the UI states the host is
// in, and the record of activations.

#include "host/menus/MB.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/reference/HostCalls.h"
#include "host/reference/Menus.h"

// Keeps one menu bar for the whole process, on which both the host calls and the Menus controls
// work, so a button added or a state set through Menus shows in the next host call. A caller turns
// a name into an id and passes the id to the activation call, which turns it back into a name and
// records that name. Menu bar arguments go through Resolve first, and a foreign pointer gives the
// same answer as a missing button or a state that is off.
struct MB_menubar_s {
    std::map<std::string, int> buttons;  // by name
    std::set<int> statesOn;
    std::vector<std::string> activations;
    int lastId = 0;  // ids are handed out in increasing order and never reused

    MB_menubar_s() { AddDefaultButtons(); }

    // A name already present keeps its id, but the counter advances before the lookup: with the
    // defaults at 1 and 2, adding one of them again returns its old id and the next new name gets
    // 4. Ids start at 1, which leaves 0 free to mean no button.
    int Add(const std::string& name) { return buttons.try_emplace(name, ++lastId).first->second; }
    void AddDefaultButtons() {
        Add(Vantor::Reference::Menus::NodeItemButton);
        Add(Vantor::Reference::Menus::PortItemButton);
    }
    // The map is keyed by name, so an id needs a scan. The result points at the map's own key and
    // is valid only until that button is removed.
    const std::string* NameOf(int id) const {
        for (const auto& [name, buttonId] : buttons) {
            if (buttonId == id) {
                return &name;
            }
        }
        return nullptr;
    }
};

namespace {

using Vantor::Reference::HostCalls;

MB_menubar_s& MainMenubar() {
    static auto* menubar = new MB_menubar_s();
    return *menubar;
}

// The main menu bar for null or the main one itself; null for anything else.
MB_menubar_s* Resolve(MB_menubar_t menubar) {
    // Only addresses are compared, so a foreign pointer is never dereferenced.
    return menubar == nullptr || menubar == &MainMenubar() ? &MainMenubar() : nullptr;
}

}  // namespace

MB_menubar_t MB_ask_main_menubar() {
    HostCalls::Count<"MB_ask_main_menubar">();
    return &MainMenubar();
}

int MB_ask_button_by_name(MB_menubar_t menubar, const char* buttonName) {
    HostCalls::Count<"MB_ask_button_by_name">();
    const MB_menubar_s* resolved = Resolve(menubar);
    if (resolved == nullptr || buttonName == nullptr) {
        return 0;
    }
    const auto found = resolved->buttons.find(buttonName);
    return found == resolved->buttons.end() ? 0 : found->second;
}

int MB_main_activate_button_from_event_loop(int buttonId) {
    HostCalls::Count<"MB_main_activate_button_from_event_loop">();
    const std::string* name = MainMenubar().NameOf(buttonId);
    if (name == nullptr) {
        return 1;
    }
    // The name is copied, so the record survives removal of the button.
    MainMenubar().activations.push_back(*name);
    return 0;
}

bool smUIinState(MB_menubar_t menubar, int stateCode) {
    HostCalls::Count<"smUIinState">();
    const MB_menubar_s* resolved = Resolve(menubar);
    return resolved != nullptr && resolved->statesOn.contains(stateCode);
}

namespace Vantor::Reference {

int Menus::AddButton(const std::string& name) {
    return MainMenubar().Add(name);
}

void Menus::RemoveButton(const std::string& name) {
    MainMenubar().buttons.erase(name);
}

void Menus::SetUiState(int stateCode, bool on) {
    if (on) {
        MainMenubar().statesOn.insert(stateCode);
    } else {
        MainMenubar().statesOn.erase(stateCode);
    }
}

bool Menus::AnyUiStateOn() {
    return !MainMenubar().statesOn.empty();
}

const std::vector<std::string>& Menus::Activations() {
    return MainMenubar().activations;
}

void Menus::Reset() {
    MB_menubar_s& menubar = MainMenubar();
    menubar.buttons.clear();
    menubar.statesOn.clear();
    menubar.activations.clear();
    // The id counter is not reset, so the default buttons come back with new ids, for example 3
    // and 4 after 1 and 2, and an id kept from before names no button.
    menubar.AddDefaultButtons();
}

}  // namespace Vantor::Reference

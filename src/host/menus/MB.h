#pragma once
// The host's menu bar as applications use it: look a button up by name and
// activate it as the event loop would, and ask which UI state the host is in.

struct MB_menubar_s;
using MB_menubar_t = MB_menubar_s*;

// The main menu bar; never null.
MB_menubar_t MB_ask_main_menubar();
// The id of the button with this name (exact comparison), 0 when there is none.
// A null menu bar means the main one.
int MB_ask_button_by_name(MB_menubar_t menubar, const char* buttonName);
// Activates a button of the main menu bar as the host's event loop would; 0 on
// success, non-zero for an id that names no button.
int MB_main_activate_button_from_event_loop(int buttonId);
// True when the host is in the UI state of this code (a dialog or a command that
// blocks others is running). A null menu bar means the main one.
bool smUIinState(MB_menubar_t menubar, int stateCode);

#pragma once
// The host's user-interface application: which task environment the user works in (the
// schematic editor, the symbol designer, ...). A task environment is known by the numeric
// application id that APP_get_id gives for its application name; the symbol designer's is
// APP_get_id("BRIX_APP_SYMBOL_DESIGNER").

// The numeric application id of the current task environment; 0 when there is none.
int UI_APP_ask_task_environment_id();

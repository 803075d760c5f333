#pragma once
// The host's applications: which one is current, their numeric ids, and
// whether the host runs with the managed product-data server.

#include "host/core/UString.h"

// Name of the host application that is current now.
Vantor::UString APP_ask_current_app_name();
// The host's numeric id of an application name: stable for the process, distinct
// for distinct names, never 0; 0 for a null or empty name.
int APP_get_id(const char* applicationName);
// True when the host runs in managed mode (the product-data server is active).
bool RTENV_ask_brixmanager_active();

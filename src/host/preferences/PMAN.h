#pragma once
// The host's preferences: named integer and text values that an administrator
// may define. A preference that is not defined reads as 0 or the empty text.

#include "host/core/UString.h"

// True when the preference is defined (with either kind of value).
bool PMAN_is_known_default(const char* name);
// The integer value; 0 when undefined or when the value is a text that is not an integer.
int PMAN_ask_int(const char* name);
// The text value (an integer preference reads as its decimal text); empty when undefined.
Vantor::UString PMAN_get_string(const char* name);

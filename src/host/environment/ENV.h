#pragma once
// The process environment as the host exposes it.

// Sets a process environment variable, replacing its value; a null value sets
// the empty text. Returns 0 on success, non-zero for a name that cannot be a
// variable name (null, empty, or holding '=').
int ENV_set_variable(const char* name, const char* value);

#pragma once
// The host's own reads of its applications (no host call is counted): the numeric id of an
// application name, as APP_get_id gives it, and the current task environment's application.

#include <string>

namespace Vantor::Reference::Applications {

// APP_get_id's answer for a name: stable for the process, distinct, never 0; 0 for "".
int IdOf(const std::string& name);
// The id of the task environment the user works in: the symbol designer's while the user is
// in it, else the current application's; 0 while the current application is unavailable.
int TaskEnvironmentId();

}  // namespace Vantor::Reference::Applications

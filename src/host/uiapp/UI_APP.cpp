/*
 * Counts the host call and passes on the task environment id that Applications reports.
 */
#include "host/uiapp/UI_APP.h"

#include "host/application/ApplicationIds.h"
#include "host/reference/HostCalls.h"

int UI_APP_ask_task_environment_id() {
    Vantor::Reference::HostCalls::Count<"UI_APP_ask_task_environment_id">();
    return Vantor::Reference::Applications::TaskEnvironmentId();
}

#include "host/environment/ENV.h"

#include <cstdlib>
#include <cstring>

#include "host/reference/HostCalls.h"

int ENV_set_variable(const char* name, const char* value) {
    Vantor::Reference::HostCalls::Count("ENV_set_variable");
    if (name == nullptr || *name == '\0' || std::strchr(name, '=') != nullptr) {
        return 1;
    }
    return setenv(name, value ? value : "", 1) == 0 ? 0 : 1;
}

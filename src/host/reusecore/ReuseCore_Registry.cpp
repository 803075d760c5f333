// The registry of applications' library configuration files.

#include <unordered_map>

#include "host/reference/HostCalls.h"
#include "host/reusecore/ReuseCore.h"

namespace {

using Registry = std::unordered_map<Vantor::UString, Vantor::UString, Vantor::UString::Hash>;

Registry& Files() {
    // Made on the first call and never deleted, so that code running during static destruction at
    // exit can still use the registry.
    static auto* files = new Registry();
    return *files;
}

}  // namespace

Vantor::UString REUSO_get_register_application_lbf_file(const Vantor::UString& applicationName) {
    Vantor::Reference::HostCalls::Count<"REUSO_get_register_application_lbf_file">();
    const auto found = Files().find(applicationName);
    return found == Files().end() ? Vantor::UString() : found->second;
}

void REUSO_add_register_application_lbf_file(const Vantor::UString& applicationName,
                                             const Vantor::UString& file) {
    Vantor::Reference::HostCalls::Count<"REUSO_add_register_application_lbf_file">();
    // Unlike emplace, which keeps an existing entry, this overwrites: registering one name with
    // file A and then with B leaves B.
    Files().insert_or_assign(applicationName, file);
}

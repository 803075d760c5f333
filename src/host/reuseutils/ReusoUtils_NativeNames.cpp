// Display names of native library files.

#include <string>

#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"

namespace Vantor::Cavel::Core {

UString ReusoUtils::GetNativeDisplayName(const UString& path) {
    Reference::HostCalls::Count("ReusoUtils::GetNativeDisplayName");
    const std::string& text = path.utf8();
    std::string name = text.substr(text.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return UString(std::move(name));
}

}  // namespace Vantor::Cavel::Core

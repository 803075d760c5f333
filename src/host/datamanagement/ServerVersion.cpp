/*
 * A three-part version whose order is decided by major, then minor, then patch. Each accessor and
 * the comparison counts itself as one host call.
 */
#include "host/datamanagement/ServerVersion.h"

#include <tuple>

#include "host/reference/HostCalls.h"

namespace Vantor::DataManagement::Session {

using Reference::HostCalls;

ServerVersion::ServerVersion(MajorVersion major, int minor, int patch)
    : major(major), minor(minor), patch(patch) {}

MajorVersion ServerVersion::GetMajorVersion() const {
    HostCalls::Count<"ServerVersion::GetMajorVersion">();
    return major;
}

int ServerVersion::GetMinorVersion() const {
    HostCalls::Count<"ServerVersion::GetMinorVersion">();
    return minor;
}

int ServerVersion::GetPatchVersion() const {
    HostCalls::Count<"ServerVersion::GetPatchVersion">();
    return patch;
}

bool ServerVersion::operator>=(const ServerVersion& other) const {
    HostCalls::Count<"ServerVersion::operator>=">();
    // The fields are read directly, so a comparison counts once. The tuples compare left to right:
    // 5.0.0 is >= 4.9.9 because 5 > 4 settles it.
    return std::tie(major, minor, patch) >= std::tie(other.major, other.minor, other.patch);
}

}  // namespace Vantor::DataManagement::Session

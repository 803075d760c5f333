/*
 * Wraps a server id, where an empty id is the null identifier, and counts each read.
 */
#include "host/datamanagement/DatabaseIdentifier.h"

#include "host/reference/HostCalls.h"

namespace Vantor::DataManagement {

DatabaseIdentifier::DatabaseIdentifier(UString serverId) : serverId(std::move(serverId)) {}

bool DatabaseIdentifier::IsNull() const {
    Reference::HostCalls::Count<"DatabaseIdentifier::IsNull">();
    return serverId.empty();
}

// The reference is to the member, so it must not outlive this identifier.
const UString& DatabaseIdentifier::GetText() const {
    Reference::HostCalls::Count<"DatabaseIdentifier::GetText">();
    return serverId;
}

}  // namespace Vantor::DataManagement

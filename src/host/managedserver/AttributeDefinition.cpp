/*
 * Answers the id and name the attribute was constructed with, counting every such read as a host
 * call.
 */
#include "host/managedserver/AttributeDefinition.h"

#include "host/reference/HostCalls.h"

namespace Vantor::Reference::Server {

int AttributeDefinition::GetId() const {
    HostCalls::Count<"ClassificationAttribute::GetId">();
    return id;
}

UString AttributeDefinition::GetName() const {
    HostCalls::Count<"ClassificationAttribute::GetName">();
    return name;
}

}  // namespace Vantor::Reference::Server

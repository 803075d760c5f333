// Pipe specifications of the reference host's routing side, found by name among those of the
// managed-server snapshot's routing section and of the native specification folder. A
// specification shares the routing side's content (SpecificationContent) instead of copying it.

#include "host/routing/Specification.h"

#include "host/reference/HostCalls.h"
#include "host/routing/SpecificationCatalogue.h"
#include "host/routing/SpecificationContent.h"
#include "host/routing/XMLSpecificationsManager.h"

namespace Vantor::Routing {

using Reference::HostCalls;

namespace {
// One lasting empty list, so that GetAttributeRelationships has something to return by reference
// when there is no content.
const std::vector<AttributeRelationship>& NoRelationships() {
    static const auto* none = new std::vector<AttributeRelationship>();
    return *none;
}
}  // namespace

AttributeRelationship::AttributeRelationship(UString libraryNodeId)
    : libraryNodeId(std::move(libraryNodeId)) {}

UString AttributeRelationship::GetLibraryNodeId() const {
    HostCalls::Count<"AttributeRelationship::GetLibraryNodeId">();
    return libraryNodeId;
}

// A list taken from the content must not be used after that content is gone; copy it to keep it
// longer.
const std::vector<AttributeRelationship>& Specification::GetAttributeRelationships() const {
    HostCalls::Count<"Specification::GetAttributeRelationships">();
    return content ? content->Relationships() : NoRelationships();
}

// Clears nothing itself, so the caller empties the list first if it wants only this node's
// entries. Without content the list is left untouched.
void Specification::GetAttributeRelationshipsAtNode(
    const UString& nodeId, std::vector<AttributeRelationship>& relationships) const {
    HostCalls::Count<"Specification::GetAttributeRelationshipsAtNode">();
    if (content) {
        content->AppendRelationshipsAt(nodeId, relationships);
    }
}

// False also when the specification has no content, so it does not tell the two cases apart.
bool Specification::HasAttributeRelationship(const UString& nodeId) const {
    HostCalls::Count<"Specification::HasAttributeRelationship">();
    return content && content->HasRelationshipAt(nodeId);
}

// Without content the result is a default-constructed identifier, not an error.
DataManagement::PartIdentifier Specification::GetPartIdentifier() const {
    HostCalls::Count<"Specification::GetPartIdentifier">();
    return content ? content->Part() : DataManagement::PartIdentifier();
}

// On a miss the output keeps its former content: a specification holding A still holds A after a
// failed lookup of B, so callers must check the result.
bool XMLSpecificationsManager::GetSpecificationByName(const UString& name,
                                                      Specification& specification) {
    HostCalls::Count<"XMLSpecificationsManager::GetSpecificationByName">();
    SharedSpecificationContent found = Reference::RoutingSide::FindSpecification(name);
    if (!found) {
        return false;
    }
    // Only this object's share is replaced; other holders of the former content keep theirs.
    specification.content = std::move(found);
    return true;
}

}  // namespace Vantor::Routing

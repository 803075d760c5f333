// Pipe specifications of the reference host's routing side, found by name among those of the
// managed-server snapshot's routing section and of the native specification folder.

#include "host/routing/Specification.h"

#include <algorithm>

#include "host/managedserver/ManagedPartName.h"
#include "host/reference/HostCalls.h"
#include "host/routing/SpecificationCatalogue.h"
#include "host/routing/XMLSpecificationsManager.h"

namespace Vantor::Routing {

using Reference::HostCalls;

struct Specification::Content {
    std::vector<AttributeRelationship> relationships;
    std::vector<UString> nodeIds;  // of each relationship, read without counting host calls
    DataManagement::PartIdentifier part;
};

namespace {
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

const std::vector<AttributeRelationship>& Specification::GetAttributeRelationships() const {
    HostCalls::Count<"Specification::GetAttributeRelationships">();
    return content ? content->relationships : NoRelationships();
}

void Specification::GetAttributeRelationshipsAtNode(
    const UString& nodeId, std::vector<AttributeRelationship>& relationships) const {
    HostCalls::Count<"Specification::GetAttributeRelationshipsAtNode">();
    if (!content) {
        return;
    }
    for (std::size_t i = 0; i < content->nodeIds.size(); ++i) {
        if (content->nodeIds[i] == nodeId) {
            relationships.push_back(content->relationships[i]);
        }
    }
}

bool Specification::HasAttributeRelationship(const UString& nodeId) const {
    HostCalls::Count<"Specification::HasAttributeRelationship">();
    return content && std::find(content->nodeIds.begin(), content->nodeIds.end(), nodeId) !=
                          content->nodeIds.end();
}

DataManagement::PartIdentifier Specification::GetPartIdentifier() const {
    HostCalls::Count<"Specification::GetPartIdentifier">();
    return content ? content->part : DataManagement::PartIdentifier();
}

bool XMLSpecificationsManager::GetSpecificationByName(const UString& name,
                                                      Specification& specification) {
    HostCalls::Count<"XMLSpecificationsManager::GetSpecificationByName">();
    const std::optional<Reference::RoutingSide::SpecificationEntry> record =
        Reference::RoutingSide::FindSpecification(name);
    if (!record) {
        return false;
    }
    auto content = std::make_shared<Specification::Content>();
    for (const UString& nodeId : record->relationships) {
        content->relationships.emplace_back(nodeId);
        content->nodeIds.push_back(nodeId);
    }
    if (!record->part.empty()) {
        const auto cliName = Reference::Server::ManagedPartName::Encode(record->part.utf8());
        content->part = DataManagement::PartIdentifier(UString(*cliName));
    }
    specification.content = std::move(content);
    return true;
}

}  // namespace Vantor::Routing

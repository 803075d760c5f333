/*
 * Turns a specification's raw values into their fixed form: the constructor resolves the part name
 * and fills the relationship list together with an index of positions by node id. The node queries
 * go through that index instead of scanning the list, so the two must stay in step.
 */
#include "host/routing/SpecificationContent.h"

#include <algorithm>
#include <utility>

#include "host/managedserver/ManagedPartName.h"

namespace Vantor::Routing {

namespace {

DataManagement::PartIdentifier PartOf(const UString& partName) {
    if (partName.empty()) {
        return {};
    }
    const auto cliName = Reference::Server::ManagedPartName::Encode(partName.utf8());
    // A name that cannot be encoded gives the null identifier, the same as no name at all.
    return cliName ? DataManagement::PartIdentifier(UString(*cliName))
                   : DataManagement::PartIdentifier();
}

}  // namespace

SpecificationContent::SpecificationContent(UString name,
                                           std::optional<std::vector<int>> disciplines, bool marked,
                                           const std::vector<UString>& nodeIds,
                                           const UString& partName)
    : name(std::move(name)),
      disciplines(std::move(disciplines)),
      marked(marked),
      part(PartOf(partName)) {
    relationships.reserve(nodeIds.size());
    for (const UString& nodeId : nodeIds) {
        // The list's size before the append is the new element's position, so this line must come
        // first; nodes A, B, A give A the positions 0 and 2, and B position 1.
        positionsAtNode[nodeId].push_back(relationships.size());
        relationships.emplace_back(nodeId);
    }
}

bool SpecificationContent::BelongsTo(int discipline) const {
    return !disciplines ||
           std::find(disciplines->begin(), disciplines->end(), discipline) != disciplines->end();
}

void SpecificationContent::AppendRelationshipsAt(const UString& nodeId,
                                                 std::vector<AttributeRelationship>& list) const {
    const auto found = positionsAtNode.find(nodeId);
    if (found == positionsAtNode.end()) {
        return;
    }
    for (const std::size_t position : found->second) {
        list.push_back(relationships[position]);
    }
}

bool SpecificationContent::HasRelationshipAt(const UString& nodeId) const {
    return positionsAtNode.count(nodeId) != 0;
}

}  // namespace Vantor::Routing

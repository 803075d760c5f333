#pragma once
// What the routing side knows of one pipe specification: its name, disciplines and mark, its
// attribute relationships in order, and the managed part that holds it. Made once from the
// snapshot's record or a native file and then shared, never changed, by every Specification
// filled from it, so handing a specification out copies nothing. The relationships at a
// node are found through an index by node id.
//
// Nothing here counts a host call: the routing services that read it count themselves.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/core/SharedPtr.h"
#include "host/core/UString.h"
#include "host/datamanagement/PartIdentifier.h"
#include "host/routing/AttributeRelationship.h"

namespace Vantor::Routing {

class SpecificationContent {
public:
    // disciplines: nothing for every discipline. nodeIds: the library node of each
    // relationship, in the specification's order. partName: "ITEM/REVISION" of the item
    // revision that holds it, empty for none.
    SpecificationContent(UString name, std::optional<std::vector<int>> disciplines, bool marked,
                         const std::vector<UString>& nodeIds, const UString& partName);

    const UString& Name() const { return name; }
    bool Marked() const { return marked; }
    bool BelongsTo(int discipline) const;
    const std::vector<AttributeRelationship>& Relationships() const { return relationships; }
    // Appends the relationships held at the node (exact comparison), in order.
    void AppendRelationshipsAt(const UString& nodeId,
                               std::vector<AttributeRelationship>& list) const;
    bool HasRelationshipAt(const UString& nodeId) const;
    // Null when no part holds the specification.
    const DataManagement::PartIdentifier& Part() const { return part; }

private:
    UString name;
    std::optional<std::vector<int>> disciplines;
    bool marked;
    std::vector<AttributeRelationship> relationships;
    // Positions in relationships, per node id, in order.
    std::unordered_map<UString, std::vector<std::size_t>, UString::Hash> positionsAtNode;
    DataManagement::PartIdentifier part;
};

using SharedSpecificationContent = SharedPtr<const SpecificationContent>;

}  // namespace Vantor::Routing

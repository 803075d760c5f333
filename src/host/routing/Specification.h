#pragma once
// A pipe specification of the routing side, as XMLSpecificationsManager fills it: its
// attribute relationships and the managed part that holds it. Callers default-construct
// one, have the manager fill it by name and then only read it. A default-constructed
// specification is empty: no relationships and a null part identifier.

#include <vector>

#include "host/core/SharedPtr.h"
#include "host/core/UString.h"
#include "host/datamanagement/PartIdentifier.h"
#include "host/routing/AttributeRelationship.h"

namespace Vantor::Routing {

class SpecificationContent;
class XMLSpecificationsManager;

class Specification {
public:
    Specification() = default;

    // Every attribute relationship of the specification, in the specification's order.
    // Callers copy the list before they walk it.
    const std::vector<AttributeRelationship>& GetAttributeRelationships() const;
    // Appends to relationships those held at the library node nodeId (exact comparison), in
    // the specification's order; appends nothing for a node without any.
    void GetAttributeRelationshipsAtNode(const UString& nodeId,
                                         std::vector<AttributeRelationship>& relationships) const;
    // True when the specification holds an attribute relationship at the library node
    // nodeId (exact comparison).
    bool HasAttributeRelationship(const UString& nodeId) const;
    // The identifier of the managed part that holds the specification; null when no part
    // holds it. The part object's name is the specification's id on the schematic side.
    DataManagement::PartIdentifier GetPartIdentifier() const;

private:
    friend class XMLSpecificationsManager;
    // What the routing side keeps for the specification; shared, never changed once made.
    SharedPtr<const SpecificationContent> content;
};

}  // namespace Vantor::Routing

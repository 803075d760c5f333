#pragma once
// What the application gathered for one pipe specification id. A record is
// created with every field empty on first use of its id and is never removed.

#include "host/core/UString.h"
#include "host/core/UStringContainers.h"
#include "schematicreuso/no/ind/SchematicReuso_HashMap.h"
#include "schematicreuso/no/ind/SchematicReuso_RelationshipNodes.h"

namespace Vantor::SchematicReuso {

struct SpecificationData {
    SpecificationData() : pipeStocksByDiscipline(MakeHashMap<decltype(pipeStocksByDiscipline)>()) {}

    // Library nodes (classes) at which the specification holds attribute
    // relationships: first-seen order, no duplicates, never the library root.
    RelationshipNodes libraryNodeIds;
    // Every pipe stock the specification allows: symbol id to display name.
    UStringNoCaseMap pipeStocks;
    // Per discipline name (exact), its pipe stocks plus the entry "" -> "None".
    HashMap<UString, UStringNoCaseMap> pipeStocksByDiscipline;
    // The over stocks plus the entry "" -> "None".
    UStringNoCaseMap overStocks;
    UStringNoCaseMap portEquipments;
    UStringNoCaseMap instrumentations;
};

}  // namespace Vantor::SchematicReuso

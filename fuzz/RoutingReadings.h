#pragma once
// What the routing side answers, read back for the invariants of the routing targets.

#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "host/core/UString.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/Specification.h"

namespace ReusoFuzz::RoutingReadings {

// Requires the database's specification names of the discipline, and its marked name, to be
// these.
inline void RequireDiscipline(int discipline, const std::vector<Vantor::UString>& names,
                              const Vantor::UString& marked) {
    using Vantor::Routing::ReuseLibraryDatabase;
    Vantor::UString markedName = "(unset)";
    const std::vector<Vantor::UString> listed =
        ReuseLibraryDatabase::Get()->GetSpecificationNamesForDiscipline(
            discipline, markedName, Vantor::Routing::RaiseLoadSpecErrorOption::DoNotRaise);
    Require(listed == names, "names of discipline " + std::to_string(discipline));
    Require(markedName == marked, "marked name of discipline " + std::to_string(discipline));
}

// The library node of each of the specification's relationships, in order.
inline std::vector<std::string> NodesOf(const Vantor::Routing::Specification& specification) {
    std::vector<std::string> nodes;
    for (const auto& relationship : specification.GetAttributeRelationships()) {
        nodes.push_back(relationship.GetLibraryNodeId().utf8());
    }
    return nodes;
}

}  // namespace ReusoFuzz::RoutingReadings

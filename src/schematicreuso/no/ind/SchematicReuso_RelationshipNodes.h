#pragma once
// The library nodes (classes) at which a pipe specification holds attribute relationships:
// a list in first-seen order, each id once (exact comparison). Where an id stands in the list
// is a hash look-up, and which classes lie above some listed node is worked out once for the
// list, from the parent classes its caller knows, so that asking it for every class of a
// library costs the library's size, not its square.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/core/UString.h"
#include "host/core/UStringContainers.h"

namespace Vantor::SchematicReuso {

class RelationshipNodes {
public:
    using value_type = UString;
    using const_iterator = UStringList::const_iterator;

    RelationshipNodes() = default;
    RelationshipNodes(std::initializer_list<UString> nodeIds) {
        for (const UString& nodeId : nodeIds) {
            Add(nodeId);
        }
    }

    // Appends the id unless it is listed already.
    void Add(UString nodeId) {
        if (positions.try_emplace(nodeId, ids.size()).second) {
            ids.push_back(std::move(nodeId));
            parentsOfListed.reset();
        }
    }

    const_iterator begin() const { return ids.begin(); }
    const_iterator end() const { return ids.end(); }
    std::size_t size() const { return ids.size(); }
    bool empty() const { return ids.empty(); }

    // The listed ids among the given ones, in list order.
    UStringList ListedAmong(const UStringList& candidates) const {
        std::vector<std::size_t> found;
        for (const UString& candidate : candidates) {
            if (const auto position = positions.find(candidate); position != positions.end()) {
                found.push_back(position->second);
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        UStringList listed;
        listed.reserve(found.size());
        for (const std::size_t position : found) {
            listed.push_back(ids[position]);
        }
        return listed;
    }

    // True when classId is one of the parent classes of a listed node. parentsOf(nodeId)
    // gives a node's parent classes; it is asked for every node once per list, and an
    // exception it throws leaves nothing worked out.
    template <typename ParentsOf>
    bool IsParentOfListed(const UString& classId, ParentsOf&& parentsOf) {
        if (!parentsOfListed) {
            std::unordered_set<UString, UString::Hash> parents;
            for (const UString& nodeId : ids) {
                for (UString& parent : parentsOf(nodeId)) {
                    parents.insert(std::move(parent));
                }
            }
            parentsOfListed = std::move(parents);
        }
        return parentsOfListed->count(classId) != 0;
    }

private:
    UStringList ids;
    std::unordered_map<UString, std::size_t, UString::Hash> positions;
    std::optional<std::unordered_set<UString, UString::Hash>> parentsOfListed;
};

}  // namespace Vantor::SchematicReuso

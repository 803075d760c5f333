/*
 * Collects unmatched names as JSON entries, working out the nearest existing names as each one is
 * added.
 */
#include "UnknownNames.h"

#include "NearestNames.h"

namespace ReusoInspect {

void UnknownNames::Add(const std::string& kind, const std::string& typed,
                       const std::vector<std::string>& existing) {
    list.push_back(
        {{"kind", kind}, {"name", typed}, {"nearest", NearestNames::Of(typed, existing)}});
}

}  // namespace ReusoInspect

#include "SnapshotPlaces.h"

namespace ReusoInspect {

SnapshotPlaces::SnapshotPlaces(LintContext& context, std::string snapshotPath)
    : context(context), path(std::move(snapshotPath)) {}

Place SnapshotPlaces::Member(const std::string& list, const std::string& id) const {
    if (lines == nullptr) {
        lines = std::make_unique<const ListIdLines>(
            IdLinesOfLists(context.files.Text(path).Lines().Text(), {"objects", "folders"}));
    }
    const auto ids = lines->find(list);
    if (ids == lines->end()) {
        return {path, std::nullopt};
    }
    const auto found = ids->second.find(id);
    return {path, found == ids->second.end() ? std::nullopt : std::optional<int>(found->second)};
}

}  // namespace ReusoInspect

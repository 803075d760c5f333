#include "SnapshotPlaces.h"

namespace ReusoInspect {

SnapshotPlaces::SnapshotPlaces(LintContext& context, std::string snapshotPath)
    : path(std::move(snapshotPath)), lines(context.files.Text(path).Lines()) {}

Place SnapshotPlaces::Member(const std::string& list, const std::string& id) const {
    const std::size_t listAt = lines.OffsetOfKey(list);
    if (listAt == std::string::npos) {
        return {path, std::nullopt};
    }
    return {path, lines.LineOfMember("id", id, listAt)};
}

}  // namespace ReusoInspect

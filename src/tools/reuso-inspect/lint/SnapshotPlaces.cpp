/*
 * Turns the byte offset the server's model holds for an id into a line of the snapshot's text.
 */
#include "SnapshotPlaces.h"

namespace ReusoInspect {

SnapshotPlaces::SnapshotPlaces(LintContext& context, const ServerView& server)
    : context(context), server(server) {}

Place SnapshotPlaces::Object(const std::string& objectId) const {
    return At(server.ObjectIdOffset(objectId));
}

Place SnapshotPlaces::Folder(const std::string& folderId) const {
    return At(server.FolderIdOffset(folderId));
}

Place SnapshotPlaces::At(std::optional<std::size_t> idOffset) const {
    const std::string& path = server.SnapshotPath();
    const TextLines& text = context.files.Text(path).Lines();
    // In a text of 100 bytes, offset 99 is the last with a line; 100 gives the snapshot alone.
    if (!idOffset || *idOffset >= text.Text().size()) {
        return {path, std::nullopt};
    }
    return {path, text.LineAt(*idOffset)};
}

}  // namespace ReusoInspect

#pragma once
// Where the managed-server snapshot (the file a person edits for the server's content)
// describes an object or a folder: the snapshot and the line of its "id" in the "objects"
// or "folders" list, which the server's model recorded as it loaded the snapshot. The
// snapshot's text is read, through the check's files, only when a place is first asked for;
// a check that finds nothing about objects or folders does not read it. An id the model has
// not has no line.

#include <cstddef>
#include <optional>
#include <string>

#include "LintContext.h"
#include "ServerView.h"

namespace ReusoInspect {

class SnapshotPlaces {
public:
    SnapshotPlaces(LintContext& context, const ServerView& server);

    Place Object(const std::string& objectId) const;
    Place Folder(const std::string& folderId) const;

private:
    // The place of a record's "id", from the byte offset the model keeps.
    Place At(std::optional<std::size_t> idOffset) const;

    LintContext& context;
    const ServerView& server;
};

}  // namespace ReusoInspect

#pragma once
// Where the managed-server snapshot (the file a person edits for the server's content)
// describes an object or a folder: the snapshot and the line of its "id" in the "objects"
// or "folders" list. The snapshot is read once, through the check's files.

#include <string>

#include "LintContext.h"

namespace ReusoInspect {

class SnapshotPlaces {
public:
    SnapshotPlaces(LintContext& context, std::string snapshotPath);

    Place Object(const std::string& objectId) const { return Member("objects", objectId); }
    Place Folder(const std::string& folderId) const { return Member("folders", folderId); }

private:
    Place Member(const std::string& list, const std::string& id) const;

    std::string path;
    const TextLines& lines;
};

}  // namespace ReusoInspect

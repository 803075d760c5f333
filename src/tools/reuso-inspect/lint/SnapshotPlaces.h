#pragma once
// Where the managed-server snapshot (the file a person edits for the server's content)
// describes an object or a folder: the snapshot and the line of its "id" in the "objects"
// or "folders" list. The snapshot is read, through the check's files, only when a place is
// first asked for, and then indexed in one pass; a check that finds nothing about objects
// or folders does not read it.

#include <memory>
#include <string>

#include "JsonListIds.h"
#include "LintContext.h"

namespace ReusoInspect {

class SnapshotPlaces {
public:
    SnapshotPlaces(LintContext& context, std::string snapshotPath);

    Place Object(const std::string& objectId) const { return Member("objects", objectId); }
    Place Folder(const std::string& folderId) const { return Member("folders", folderId); }

private:
    Place Member(const std::string& list, const std::string& id) const;

    LintContext& context;
    std::string path;
    mutable std::unique_ptr<const ListIdLines> lines;  // made by the first Member
};

}  // namespace ReusoInspect

#pragma once
// The managed library's symbols: for every object of the server, its proxy (when the
// configuration names a proxy attribute and the object has it) must be an object of the
// server (unknown-proxy), and the object that gives the symbol its files (the proxy, else
// the object) must have an item revision (missing-item) with a "Text" dataset
// (missing-dataset), which is checked as a symbol file with the item's preview dataset. The
// items of the line-type folders are checked the same way as line types. Datasets several
// objects share are read and checked once. The snapshot's line of an object or folder is
// looked up only for a finding about it.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "LintContext.h"
#include "ManagedConfigurationCheck.h"
#include "Progress.h"
#include "ServerView.h"
#include "SnapshotPlaces.h"

namespace ReusoInspect {

class ManagedLibraryCheck {
public:
    ManagedLibraryCheck(LintContext& context, ManagedConfiguration configuration);

    void Run(Progress& progress);

private:
    // What a finding is about: an object, or a folder of line types, of the snapshot.
    struct Subject {
        bool folder = false;
        std::string id;
    };

    void CheckObject(const ServerView::Object& object);
    void CheckDisplayName(const ServerView::Object& object, const Subject& subject);
    // The object whose item gives the symbol's files: the proxy, else the object itself;
    // null when the proxy names no object (a finding: the object's own item, which the
    // application falls back on, is then not judged, as the person meant the proxy's).
    const ServerView::Object* SourceOf(const ServerView::Object& object, const Subject& subject,
                                       const std::string& label);
    void CheckItem(const std::string& partName, const std::set<FolderUse>& uses,
                   const Subject& subject, const std::string& label);
    void Error(const std::string& code, const Subject& subject, const std::string& message);
    // Where the subject stands in the snapshot; asked only for a finding.
    Place PlaceOf(const Subject& subject) const;

    LintContext& context;
    const ManagedConfiguration configuration;
    const ServerView server;
    const SnapshotPlaces snapshot;
    // Class id to display name to the first object of that name.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> displayNames;
    // The definition files checked, with their uses and preview: a symbol file's findings
    // name the file and never the object that uses it, so checking it again for the same
    // uses and preview (a family's items share one file) would tell nothing new.
    std::set<std::tuple<std::string, std::set<FolderUse>, std::string>> checkedDefinitions;
};

}  // namespace ReusoInspect

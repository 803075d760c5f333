#pragma once
// Set-up of the reference host's managed server and routing database: both load from one
// JSON snapshot (classes, items with datasets, classified objects, attribute definitions,
// folders and the routing section). Dataset files are taken relative to the snapshot's
// folder. Loading checks the whole snapshot first: an unknown key, a wrong type, a duplicate
// id or a reference to an id that does not exist throws SnapshotError, whose message names
// the file and the JSON pointer of the value, and leaves the previous model as it was.
// Until a snapshot is loaded, and after Clear, the server is empty: version 0.0.0, no
// classes, and no specification besides "None".

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace Vantor::Reference {

class SnapshotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ManagedServer {
public:
    ManagedServer() = delete;

    // Replaces the whole model with the snapshot's, or throws SnapshotError.
    static void LoadSnapshot(const std::string& path);
    // Empties the model (the current specification becomes "None"), forgets the listeners
    // and has every export written again (ReportUnwrittenExports). The routing set-up of
    // RoutingDatabase (mechanical services, discipline, refusal of changes) is not touched.
    static void Clear();

    // The path of the snapshot the model came from; empty when none is loaded.
    static std::string SnapshotPath();
    // The routing section's current discipline number (1, piping, when it names none) and
    // library root class id.
    static int CurrentDiscipline();
    static std::string LibraryRootClassId();
    // The member flag last set on an object (false until set); nothing for an unknown id.
    static std::optional<bool> MemberFlag(const std::string& objectId);

    // Called by ReuseLibraryDatabase::UpdateSpecificationChanged, in the order added; stands
    // in for the routing side's own listeners. A listener that throws ends the announcement:
    // the later listeners are not called and the exception reaches the caller of
    // UpdateSpecificationChanged.
    static void AddSpecificationChangedListener(std::function<void()> listener);
    // Forgets the listeners and keeps the model.
    static void ClearSpecificationChangedListeners();

    // While set for a dataset kind (exact comparison), both forms of
    // REUSO_ask_exported_dataset answer for a dataset of that kind a path in the export
    // directory as usual but write no file there: the path is the first of the export's
    // candidate names that nothing in the directory takes, so the caller finds no file. The
    // export is not recorded as one the host wrote. REUSO_exported_last_modified_dataset
    // (how a library configuration is fetched) is not affected. Off for every kind at the
    // start and after Clear; LoadSnapshot keeps it.
    static void ReportUnwrittenExports(const std::string& datasetKind, bool unwritten);
};

}  // namespace Vantor::Reference

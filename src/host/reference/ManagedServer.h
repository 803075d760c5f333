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
    // Empties the model (the current specification becomes "None") and forgets the
    // listeners. The routing set-up of RoutingDatabase (mechanical services, discipline,
    // refusal of changes) is not touched.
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
};

}  // namespace Vantor::Reference

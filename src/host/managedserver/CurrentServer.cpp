/*
 * Holds the process-wide state behind the managed server: the current model with its snapshot
 * path, the change listeners and the dataset kinds reported as unwritten. Loading a snapshot
 * replaces only the model and path, while Clear also drops the listeners and the kinds. Neither
 * calls the listeners; that happens only through AnnounceSpecificationChanged.
 */
#include "host/managedserver/CurrentServer.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/managedserver/SnapshotIndex.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"

namespace Vantor::Reference::Server {

namespace {

// Never destroyed: objects handed out by the model may outlive static destruction.
struct ServerState {
    // Starts as an empty model rather than null, because Current dereferences it without a check.
    std::unique_ptr<ServerModel> model = std::make_unique<ServerModel>();
    std::string snapshotPath;
    std::vector<std::function<void()>> listeners;
    std::set<UString, UString::BytewiseComparator> unwrittenExportKinds;
};

ServerState& State() {
    static auto* state = new ServerState();
    return *state;
}

}  // namespace

ServerModel& Current() {
    return *State().model;
}

// The mode is asked at each call, so a reference kept from an earlier call does not follow a later
// change of mode.
const ServerModel& Visible() {
    static const auto* empty = new ServerModel();
    return HostApplication::ManagedMode() ? Current() : *empty;
}

void Replace(std::unique_ptr<ServerModel> model, std::string snapshotPath) {
    // The old model dies here, so references obtained from Current before this point must not be
    // used afterwards.
    State().model = std::move(model);
    State().snapshotPath = std::move(snapshotPath);
}

void AnnounceSpecificationChanged() {
    // A copy: a listener may add listeners, which hear only later changes. An exception of a
    // listener passes to the announcer's caller; the later listeners do not hear this change.
    const auto listeners = State().listeners;
    for (const auto& listener : listeners) {
        listener();
    }
}

bool ExportsReportedUnwritten(const UString& datasetKind) {
    return State().unwrittenExportKinds.count(datasetKind) != 0;
}

}  // namespace Vantor::Reference::Server

namespace Vantor::Reference {

void ManagedServer::LoadSnapshot(const std::string& path) {
    // Load finishes before Replace is entered, so if it throws, the previous model and path stay
    // current.
    Server::Replace(Server::SnapshotIndex::Load(path), path);
}

void ManagedServer::Clear() {
    Server::Replace(std::make_unique<Server::ServerModel>(), std::string());
    ClearSpecificationChangedListeners();
    Server::State().unwrittenExportKinds.clear();
}

std::string ManagedServer::SnapshotPath() {
    return Server::State().snapshotPath;
}

int ManagedServer::CurrentDiscipline() {
    return Server::Current().currentDiscipline;
}

std::string ManagedServer::LibraryRootClassId() {
    return Server::Current().libraryRootClassId.utf8();
}

std::optional<bool> ManagedServer::MemberFlag(const std::string& objectId) {
    const auto object = Server::Current().FindObject(UString(), objectId);
    return object ? std::optional<bool>(object->MemberFlag()) : std::nullopt;
}

// Listeners are called in the order they were added, and one added twice is called twice.
void ManagedServer::AddSpecificationChangedListener(std::function<void()> listener) {
    Server::State().listeners.push_back(std::move(listener));
}

void ManagedServer::ClearSpecificationChangedListeners() {
    Server::State().listeners.clear();
}

// A kind is held once however often it is reported, so a single call with false withdraws it.
void ManagedServer::ReportUnwrittenExports(const std::string& datasetKind, bool unwritten) {
    auto& kinds = Server::State().unwrittenExportKinds;
    if (unwritten) {
        kinds.insert(UString(datasetKind));
    } else {
        kinds.erase(UString(datasetKind));
    }
}

}  // namespace Vantor::Reference

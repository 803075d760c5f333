// Names and path ids of classified objects and item revisions on the managed server.

#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"

namespace Vantor::Cavel::Core {

namespace Server = Reference::Server;
using Reference::HostCalls;

// Looks up display names and item revision path ids in the model that Server::Visible() returns.
// Classified objects are found by their raw pointer, item revisions by part name; when no record
// is found the result is an empty UString, not an error.
UString ReusoUtils::GetICODisplayName(
    const SharedPtr<Classification::IClassificationObject>& object) {
    HostCalls::Count<"ReusoUtils::GetICODisplayName">();
    const Server::ObjectRecord* record = Server::Visible().FindRecord(object.get());
    return record ? record->name : UString();
}

UString ReusoUtils::GetICOItemRevPathId(
    const SharedPtr<Classification::IClassificationObject>& object) {
    HostCalls::Count<"ReusoUtils::GetICOItemRevPathId">();
    const Server::ObjectRecord* record = Server::Visible().FindRecord(object.get());
    // The path id is not read from a field like the name: the model works it out from the object's
    // record.
    return record ? Server::Visible().ItemRevPathId(*record) : UString();
}

UString ReusoUtils::GetItemRevDisplayName(const UString& partName) {
    HostCalls::Count<"ReusoUtils::GetItemRevDisplayName">();
    const Server::ItemRevisionRecord* record = Server::Visible().itemRevisions.Find(partName);
    return record ? record->name : UString();
}

}  // namespace Vantor::Cavel::Core

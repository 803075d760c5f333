// Managed folders: their check against the server and their listings.

#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"

namespace Vantor::Cavel::Core {

namespace Server = Reference::Server;
using Reference::HostCalls;

namespace {
bool IsKnownFolder(const UString& folderId) {
    return Server::Visible().folders.Find(folderId) != nullptr;
}
}  // namespace

// Both output lists are cleared before the loop, so folderIds must not be the same vector as
// acceptedFolderIds. Flags follow the order of the request, and a repeated id is repeated in the
// output: for A, X, B with X unknown the flags are true, false, true and the accepted ids A, B.
bool ReusoUtils::ValidateQuarnFolderList(const std::vector<UString>& folderIds,
                                         std::vector<bool>& knownFlags,
                                         std::vector<UString>& acceptedFolderIds) {
    HostCalls::Count<"ReusoUtils::ValidateQuarnFolderList">();
    knownFlags.clear();
    acceptedFolderIds.clear();
    for (const UString& folderId : folderIds) {
        knownFlags.push_back(IsKnownFolder(folderId));
        if (knownFlags.back()) {
            acceptedFolderIds.push_back(folderId);
        }
    }
    // One known id is enough, so true does not mean that each id is known; an empty request also
    // passes.
    return folderIds.empty() || !acceptedFolderIds.empty();
}

bool ReusoUtils::ValidateQuarnFolder(const UString& folderId) {
    HostCalls::Count<"ReusoUtils::ValidateQuarnFolder">();
    return IsKnownFolder(folderId);
}

// Adds to the listing without clearing it; an unknown folder id is skipped silently.
void ReusoUtils::AskQuarnFolderContents(const std::vector<UString>& folderIds, Listing& listing) {
    HostCalls::Count<"ReusoUtils::AskQuarnFolderContents">();
    const Server::ServerModel& model = Server::Visible();
    for (const UString& folderId : folderIds) {
        const Server::FolderRecord* folder = model.folders.Find(folderId);
        if (folder == nullptr) {
            continue;
        }
        for (const UString& partName : folder->itemRevisions) {
            const Server::ItemRevisionRecord* item = model.itemRevisions.Find(partName);
            // An entry already under this key stays, so an item found in two folders is listed
            // once.
            listing.try_emplace(item->CliName(), item->name);
        }
    }
}

}  // namespace Vantor::Cavel::Core

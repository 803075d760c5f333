#pragma once
// Loads a snapshot through its index kept in the user's cache folder
// ($XDG_CACHE_HOME/reuso/snapshots, else $HOME/.cache/reuso/snapshots; one file per snapshot,
// named from a hash of its absolute path). The index answers when it was made from exactly
// these bytes by this build; otherwise the snapshot is parsed, and a model it gives is
// written as the new index. The sixteen indexes used last are kept. A cache folder that cannot
// be made or written, or a build without a build id, means no index, and the load is the
// parse's.

#include <memory>
#include <optional>
#include <string>

#include "host/managedserver/ServerModel.h"

namespace Vantor::Reference::Server {

class SnapshotIndex {
public:
    // The model SnapshotReader(path).Read() gives, with its errors.
    static std::unique_ptr<ServerModel> Load(const std::string& path);
    // The index file of the snapshot at absolutePath; nothing when there is no cache folder.
    static std::optional<std::string> FileOf(const std::string& absolutePath);
};

}  // namespace Vantor::Reference::Server

#pragma once
// Reads a managed-server snapshot file into a complete, checked model; see
// host/reference/ManagedServer.h for the rules a snapshot follows.

#include <memory>
#include <string>

#include "host/managedserver/ServerModel.h"

namespace Vantor::Reference::Server {

class SnapshotReader {
public:
    explicit SnapshotReader(std::string path) : path(std::move(path)) {}

    // The snapshot's model; throws SnapshotError naming the file and the JSON pointer of
    // the first value that is wrong.
    std::unique_ptr<ServerModel> Read() const;

private:
    std::string path;
};

}  // namespace Vantor::Reference::Server

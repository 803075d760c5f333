#pragma once
// The indexed form of a snapshot's model: the model the snapshot reader built, written as flat
// tables with each text once, and read back far faster than the snapshot parses. An index
// holds the key of the snapshot it was made from (SnapshotKey) and the build that wrote it, and
// is read only for that key and by that build.
//
// An index is outside input: Read checks every length, count and reference against the bytes
// and the tables, and the payload against its hash, and answers nothing rather than a model it
// cannot vouch for. The dataset files are confined to the snapshot's folder again on every
// read, since they may change while the snapshot does not.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/managedserver/ServerModel.h"
#include "host/managedserver/SnapshotKey.h"

namespace Vantor::Reference::Server {

class ModelIndex {
public:
    // The index of a model read from the snapshot of key, in pieces to be written one after
    // the other (the whole is as large as a good part of the snapshot; it is not copied).
    static std::vector<std::string> Write(const ServerModel& model, const SnapshotKey& key);
    // The model the index holds; null when it is of another key, format or build, or is not
    // sound in any way, or a dataset file is no longer a file inside folder (the snapshot's
    // folder, absolute).
    static std::unique_ptr<ServerModel> Read(std::string_view index, const SnapshotKey& key,
                                             const std::filesystem::path& folder);
};

}  // namespace Vantor::Reference::Server

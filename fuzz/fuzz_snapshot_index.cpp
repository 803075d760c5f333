// The reading of a snapshot's index on arbitrary payloads: each input is put behind the
// header of a real index (with its payload's hash made right), so that it reaches the
// payload's reader. Read answers a model or nothing; a model it answers holds no dangling
// reference. A crash, another exception or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzFiles.h"
#include "host/managedserver/ModelIndex.h"
#include "host/managedserver/SnapshotKey.h"
#include "host/managedserver/SnapshotReader.h"
#include "host/managedserver/StripedHash.h"

using namespace Vantor::Reference::Server;

namespace {

const char kSnapshot[] = R"({
  "serverVersion": [5, 3, 0],
  "classes": [ { "id": "ROOT" }, { "id": "VALVES", "parents": ["ROOT"] } ],
  "items": [ { "id": "VLV", "revision": "A", "name": "Valve" } ],
  "attributeDefinitions": [ { "id": 1001, "name": "Symbol name" } ],
  "objects": [ { "class": "VALVES", "id": "ICO-1", "name": "Gate", "item": "VLV/A",
                 "attributes": { "1001": "Gate" } } ],
  "folders": [ { "id": "FLD", "items": ["VLV/A"] } ],
  "routing": { "currentSpecification": "CS", "libraryRootClassId": "ROOT",
    "specifications": [ { "name": "CS", "part": "VLV/A", "disciplines": [1], "marked": true,
      "relationships": ["VALVES"],
      "tree": { "id": "ROOT", "children": [ { "id": "VALVES", "members": ["VALVES::ICO-1"],
                "rows": { "ICO-1": { "Size": "2in" } } } ] } } ] }
})";

SnapshotKey key;
std::filesystem::path folder;
std::string header;  // a real index's bytes before its payload's hash

void RequireSound(const ServerModel& model) {
    for (const ObjectRecord& object : model.objects.All()) {
        if (model.classes.Find(object.classId) == nullptr ||
            (!object.itemRevision.empty() &&
             model.itemRevisions.Find(object.itemRevision) == nullptr)) {
            __builtin_trap();
        }
    }
    for (const ClassRecord& record : model.classes.All()) {
        for (const std::size_t position : record.objects) {
            if (position >= model.objects.All().size()) {
                __builtin_trap();
            }
        }
    }
    for (const SpecificationRecord& record : model.specifications.All()) {
        if (record.tree == nullptr) {
            __builtin_trap();
        }
    }
    (void)model.MasterRoot().GetMemberCount();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string path = ReusoFuzz::WriteInput(
        "server.json", reinterpret_cast<const std::uint8_t*>(kSnapshot), sizeof kSnapshot - 1);
    key = *SnapshotKey::Of(path);
    folder = std::filesystem::path(key.absolutePath).parent_path();
    std::string index;
    for (const std::string& piece : ModelIndex::Write(*SnapshotReader(path).Read(), key)) {
        index += piece;
    }
    header = index.substr(0, index.find(key.absolutePath) + key.absolutePath.size());
    if (ModelIndex::Read(index, key, folder) == nullptr) {
        __builtin_trap();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view payload(reinterpret_cast<const char*>(data), size);
    const std::uint64_t hash = HashOf(payload);
    std::string index = header;
    index.append(reinterpret_cast<const char*>(&hash), sizeof hash);
    index.append(payload);
    if (const auto model = ModelIndex::Read(index, key, folder)) {
        RequireSound(*model);
    }
    return 0;
}

// The managed-server snapshot loader on arbitrary JSON. A SnapshotError is the loader
// turning the input down: it names the file, and leaves the model it had; any other
// exception, a crash or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFiles.h"
#include "host/reference/ManagedServer.h"

using Vantor::Reference::ManagedServer;
using Vantor::Reference::SnapshotError;

namespace {

// A small model that every input is loaded over.
const char kBaseline[] = R"({
  "serverVersion": [5, 3, 0],
  "classes": [ { "id": "BASE" } ],
  "routing": { "currentSpecification": "None", "currentDiscipline": 7, "libraryRootClassId": "BASE" }
})";

std::string baselinePath;

void LoadBaseline() {
    ManagedServer::LoadSnapshot(baselinePath);
}

bool HoldsBaseline() {
    return ManagedServer::SnapshotPath() == baselinePath &&
           ManagedServer::CurrentDiscipline() == 7 && ManagedServer::LibraryRootClassId() == "BASE";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Dataset files are taken relative to the snapshot's folder; the seeds name these.
    const std::filesystem::path data =
        std::filesystem::path(ReusoFuzz::ScratchDirectory()) / "data";
    std::filesystem::create_directories(data);
    for (const char* name : {"a.xml", "a.png", "a.jpg", "a.bmp"}) {
        std::ofstream(data / name) << "x";
    }
    baselinePath = ReusoFuzz::WriteInput(
        "baseline.json", reinterpret_cast<const std::uint8_t*>(kBaseline), sizeof kBaseline - 1);
    LoadBaseline();
    if (!HoldsBaseline()) {
        __builtin_trap();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ReusoFuzz::WriteInput("server.json", data, size);
    try {
        ManagedServer::LoadSnapshot(path);
        if (ManagedServer::SnapshotPath() != path) {
            __builtin_trap();
        }
        (void)ManagedServer::CurrentDiscipline();
        (void)ManagedServer::LibraryRootClassId();
        LoadBaseline();
    } catch (const SnapshotError& error) {
        // A rejected snapshot is named, and leaves the previous model as it was.
        if (std::string(error.what()).rfind(path + ": ", 0) != 0 || !HoldsBaseline()) {
            __builtin_trap();
        }
    }
    return 0;
}

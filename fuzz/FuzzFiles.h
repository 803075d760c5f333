#pragma once
// Scratch files for the fuzz targets: the readers under test take a path, so each
// input is written to a file in a directory of this process's own.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"

namespace ReusoFuzz {

// A new directory under $TMPDIR (or /tmp), made on first use and kept for the process.
inline const std::string& ScratchDirectory() {
    static const std::string directory = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/reuso-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        // Snapshot loads keep their indices here, not in the user's cache folder.
        setenv("XDG_CACHE_HOME", (pattern + "/cache").c_str(), 1);
        return pattern;
    }();
    return directory;
}

// Writes the input, byte for byte, to fileName inside the scratch directory and returns
// the file's path.
inline std::string WriteInput(const std::string& fileName, const std::uint8_t* data,
                              std::size_t size) {
    const std::string path = ScratchDirectory() + "/" + fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::abort();
    }
    return path;
}

// Writes a managed-server snapshot (JSON text) into the scratch directory and loads it into the
// reference host, in managed mode.
inline void UseManagedServer(const std::string& snapshot) {
    const std::string file = WriteInput(
        "server.json", reinterpret_cast<const std::uint8_t*>(snapshot.data()), snapshot.size());
    Vantor::Reference::HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(file);
}

}  // namespace ReusoFuzz

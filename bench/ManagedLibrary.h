#pragma once
// A generated managed library for the benchmarks: classified symbols in classes of 100
// (class PID_CLASS_cccc, object ICO-nnnnnn, item SYM-nnnnnn/A with a definition and an image
// dataset), every tenth symbol naming the first symbol of its ten as its proxy. The snapshot
// and its two dataset files are written into a scratch directory and loaded into the
// reference host's managed server.

#include <string>

#include <nlohmann/json.hpp>

#include "ScratchDirectory.h"
#include "host/core/UString.h"

namespace ReusoBench {

inline constexpr int kSymbolsPerClass = 100;
inline constexpr int kNameAttribute = 1001;
inline constexpr int kProxyAttribute = 1002;

std::string ClassId(int classIndex);
std::string ObjectId(int symbol);
// CLASS::OBJECT of a symbol.
Vantor::UString SymbolId(int symbol);
// The managed part-file name of the symbol's item revision, @DB/SYM-nnnnnn/A.
Vantor::UString PathId(int symbol);
// The proxy of a symbol that has one (every tenth), else -1.
int ProxyOf(int symbol);

// The snapshot of symbols classified symbols below PID_ROOT.
nlohmann::ordered_json SymbolSnapshot(int symbols);

// Writes the snapshot (with the dataset files every generated item names) into the
// directory and loads it into the managed server.
void LoadSnapshot(const ScratchDirectory& directory, const nlohmann::ordered_json& snapshot);

// Loads the snapshot that make gives unless the server holds it already (several benchmarks
// share the server, each with a snapshot of its own); the directory names the snapshot.
template <typename Make>
void UseSnapshot(const ScratchDirectory& directory, Make make);
// Empties the server.
void UseEmptyServer();

// Whether the server holds the snapshot written into the directory.
bool HoldsSnapshot(const ScratchDirectory& directory);

template <typename Make>
void UseSnapshot(const ScratchDirectory& directory, Make make) {
    if (!HoldsSnapshot(directory)) {
        LoadSnapshot(directory, make());
    }
}

}  // namespace ReusoBench

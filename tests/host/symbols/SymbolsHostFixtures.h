#pragma once
// The fixture files of the symbol-file tests and the managed snapshot beside them.

#include <string>

namespace SymbolsHostTests {

inline std::string Fixture(const std::string& name) {
    return std::string(REUSO_FIXTURES_DIR) + "/symbols-host/" + name;
}

inline const std::string ManagedSnapshot = Fixture("managed/snapshot.json");

}  // namespace SymbolsHostTests

#pragma once
// The symbol library's reader of symbol files, one per process. The caller
// points it at a file by assigning `path` (its first member) and then asks.
// The reader keeps what it learnt of a file until ClearCacheData is called
// for that file, so a file changed on disk is seen only after that.

#include "host/core/UString.h"

namespace Vantor::Diagramming::SymbolLibrary {

// Symbol type bits of a symbol file.
enum SymbolType : int {
    NoSymbolType = 0,
    NodeSymbol = 1,
    ConnectionSymbol = 2,
    PortSymbol = 4,
};

class FileReader {
public:
    UString path;  // the file the reader reads

    // The process's reader; null when the host has none.
    static FileReader* GetFileReader();

    // The symbol type of the file at path: the "type" attribute of a definition
    // file's "Symbol" root, or of the "Symbol" a part carries; 0 for a file that
    // is missing, unreadable or not a symbol.
    int GetSymbolType();
    // Forgets what the reader learnt of the file at path.
    void ClearCacheData();
};

}  // namespace Vantor::Diagramming::SymbolLibrary

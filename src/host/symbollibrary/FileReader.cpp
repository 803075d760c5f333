// The process's symbol-file reader. It remembers each file's symbol type by path, so a
// file is parsed once however often the navigator asks, until the file's entry is cleared.

#include "host/symbollibrary/FileReader.h"

#include <string>
#include <unordered_map>

#include "host/reference/HostCalls.h"
#include "host/symbollibrary/SymbolFileContent.h"

namespace Vantor::Diagramming::SymbolLibrary {

namespace {

using Reference::HostCalls;

std::unordered_map<std::string, int>& KnownTypes() {
    static auto* types = new std::unordered_map<std::string, int>();
    return *types;
}

}  // namespace

FileReader* FileReader::GetFileReader() {
    HostCalls::Count<"FileReader::GetFileReader">();
    static auto* reader = new FileReader();
    return reader;
}

int FileReader::GetSymbolType() {
    HostCalls::Count<"FileReader::GetSymbolType">();
    const auto known = KnownTypes().find(path.utf8());
    if (known != KnownTypes().end()) {
        return known->second;
    }
    const SymbolFileContent content = SymbolFileContent::Read(path.utf8());
    const int type = content.carriesSymbol ? content.symbolType : 0;
    KnownTypes().emplace(path.utf8(), type);
    return type;
}

void FileReader::ClearCacheData() {
    HostCalls::Count<"FileReader::ClearCacheData">();
    KnownTypes().erase(path.utf8());
}

}  // namespace Vantor::Diagramming::SymbolLibrary

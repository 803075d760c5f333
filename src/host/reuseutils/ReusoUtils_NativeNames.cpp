// Display names of native library files.

#include <string>

#include "host/files/FileTypes.h"
#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/symbollibrary/SymbolFileContent.h"

namespace Vantor::Cavel::Core {

namespace {

using Diagramming::SymbolLibrary::SymbolFileContent;

std::string FileNameWithoutExtension(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return name;
}

// The name a symbol definition file gives itself; empty for any other file. Only a part file
// (".xml") is a definition file, whatever another file holds.
std::string DefinitionName(const std::string& path) {
    if (!Files::FileTypes::HasExtension(path, Files::FileTypes::PartFile)) {
        return {};
    }
    const SymbolFileContent content = SymbolFileContent::Read(path);
    return content.root == SymbolFileContent::Root::Symbol ? content.name : std::string();
}

}  // namespace

UString ReusoUtils::GetNativeDisplayName(const UString& path) {
    Reference::HostCalls::Count<"ReusoUtils::GetNativeDisplayName">();
    std::string name = DefinitionName(path.utf8());
    return UString(name.empty() ? FileNameWithoutExtension(path.utf8()) : std::move(name));
}

}  // namespace Vantor::Cavel::Core

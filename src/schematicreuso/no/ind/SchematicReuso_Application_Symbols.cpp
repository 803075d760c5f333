// Symbol identifiers and display names.

#include "host/application/APP.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/files/CFI.h"
#include "host/reuseutils/ReusoUtils.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace Vantor::SchematicReuso {

UString Application::GetNativeDisplayName(const UString& path) {
    if (path.empty()) {
        return {};
    }
    if (const auto cached = displayNames.find(path); cached != displayNames.end()) {
        return cached->second;
    }
    UString name;
    if (!RTENV_ask_brixmanager_active()) {
        name = DiagrammingLibAuthor::GetPartSymbolDisplayName(path);
        if (name.empty() && CFI_ask_file_exist(path.utf8_str()) == 0) {
            name = Cavel::Core::ReusoUtils::GetNativeDisplayName(path);
        }
    }
    displayNames.emplace(path, name);
    return name;
}

}  // namespace Vantor::SchematicReuso

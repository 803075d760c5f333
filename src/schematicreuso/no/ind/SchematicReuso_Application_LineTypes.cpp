// Line types: every line type, the assigned ones, their images and the one
// that stands for an unassigned line.

#include "host/application/APP.h"
#include "host/reuseutils/Utils.h"
#include "host/symbollibrary/FileReader.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace Vantor::SchematicReuso {

namespace {

constexpr const char* kUnassignedLineType = "UnassignedLineType";

bool NamesUnassignedLineType(const UString& displayName) {
    return displayName.find(kUnassignedLineType, 0) != UString::npos;
}

}  // namespace

// Each map is built aside and kept only once complete, so a host error part-way
// leaves it empty to be gathered again, never half filled.
UStringNoCaseMap Application::GetLineTypes(bool all) {
    using Diagramming::SymbolLibrary::ConnectionSymbol;
    if (!RTENV_ask_brixmanager_active()) {
        if (lineTypes.empty()) {
            UStringNoCaseMap found;
            for (const UString& directory : lineTypeDirs) {
                AskNativeFolderContents(directory, ConnectionSymbol, found);
            }
            lineTypes = std::move(found);
        }
        return lineTypes;
    }
    if (lineTypes.empty()) {
        UStringNoCaseMap found;
        AskQuarnFolderContents(lineTypeFolderIds, ConnectionSymbol, found);
        lineTypes = std::move(found);
    }
    if (all) {
        return lineTypes;
    }
    if (assignedLineTypes.empty()) {
        UStringNoCaseMap assigned;
        for (const auto& [symbolId, displayName] : lineTypes) {
            if (!displayName.empty() && !NamesUnassignedLineType(displayName)) {
                assigned.emplace(symbolId, displayName);
            }
        }
        assignedLineTypes = std::move(assigned);
    }
    return assignedLineTypes;
}

void Application::ClearCacheLineTypes() {
    lineTypes.clear();
}

UStringNoCaseMap Application::GetLineTypeImages() {
    if (lineTypeImages.empty()) {
        UStringNoCaseMap images;
        for (const auto& lineType : lineTypes) {
            images.emplace(lineType.first, NavigatorSide().GetSymbolImageFile(lineType.first));
        }
        lineTypeImages = std::move(images);
    }
    return lineTypeImages;
}

UString Application::GetUnassignedLineType() {
    UString unassigned;
    if (!RTENV_ask_brixmanager_active()) {
        return unassigned;
    }
    for (const auto& [symbolId, displayName] : Cavel::Core::Utils::GetLineTypes(true)) {
        if (!displayName.empty() && NamesUnassignedLineType(displayName)) {
            unassigned = displayName;
        }
    }
    return unassigned;
}

}  // namespace Vantor::SchematicReuso

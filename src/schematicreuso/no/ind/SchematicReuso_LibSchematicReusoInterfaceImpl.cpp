/*
 * Forwards the exported operations to the application singleton, creating it if this is its first
 * use. Only the line-type search has logic of its own, built on GetConnectionLineTypes.
 */
#include "schematicreuso/no/ind/SchematicReuso_LibSchematicReusoInterfaceImpl.h"

#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace Vantor::SchematicReuso {

SchematicApp* LibSchematicReusoInterfaceImpl::GetApplication() {
    return SchematicApp::GetInstance();
}

UString LibSchematicReusoInterfaceImpl::GetGenericTeeSymbolId() {
    return SchematicApp::GetInstance()->GetGenericTeeSymbolId();
}

UStringNoCaseMap LibSchematicReusoInterfaceImpl::GetConnectionLineTypes(
    const UString& disciplineName) {
    CavelReuso::IApplication* routingSide = SchematicApp::GetInstance();
    return routingSide->GetConnectionLineTypes(disciplineName);
}

UString LibSchematicReusoInterfaceImpl::GetNativeDisplayName(const UString& identifier) {
    return SchematicApp::GetInstance()->GetNativeDisplayName(identifier);
}

UString LibSchematicReusoInterfaceImpl::FindConnectionLineType(UString text) {
    // Every key contains the empty text, so without this test the first line type would be
    // returned.
    if (text.empty()) {
        return {};
    }
    // The empty name asks for all disciplines. For keys "A-100" and "B-100", the text "100" gives
    // "A-100": the key, not its display name.
    const UStringNoCaseMap lineTypes = GetConnectionLineTypes(UString());
    for (const auto& [lineType, displayName] : lineTypes) {
        if (lineType.find(text, 0) != UString::npos) {
            return lineType;
        }
    }
    return {};
}

}  // namespace Vantor::SchematicReuso

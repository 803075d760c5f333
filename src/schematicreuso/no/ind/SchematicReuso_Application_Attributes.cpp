// Symbol attributes and attribute definitions.

#include "host/application/APP.h"
#include "host/reuseutils/ReusoUtils.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_ManagedSymbolId.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;

std::map<int, UString> Application::GetSymbolAttrs(const UString& symbolId) {
    if (symbolId.empty()) {
        return {};
    }
    if (const auto cached = symbolAttrs.find(symbolId); cached != symbolAttrs.end()) {
        return cached->second;
    }
    std::map<int, UString> attributes;
    if (RTENV_ask_brixmanager_active() && !IsManagedPartFileName(symbolId)) {
        if (const ObjectPtr object = RoutingSide().GetSymbolICO(symbolId)) {
            attributes = ReusoUtils::GetICOAttributesByICO(object);
        }
    }
    symbolAttrs.emplace(symbolId, attributes);
    return attributes;
}

Application::AttributePtr Application::GetAttrDefinition(int attributeId) {
    if (attributeId <= 0) {
        return nullptr;
    }
    if (const auto cached = attrDefinitions.find(attributeId); cached != attrDefinitions.end()) {
        return cached->second;
    }
    AttributePtr definition;
    if (RTENV_ask_brixmanager_active()) {
        definition = ReusoUtils::GetClassAttrPtrByAttrId(attributeId);
    }
    attrDefinitions.emplace(attributeId, definition);
    return definition;
}

}  // namespace Vantor::SchematicReuso

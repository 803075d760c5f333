// Symbol attributes and attribute definitions.

#include "host/application/APP.h"
#include "host/reuseutils/ReusoUtils.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_CachedAnswer.h"
#include "schematicreuso/no/ind/SchematicReuso_ManagedSymbolId.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;

// An empty id is answered before the cache is consulted, so it never becomes a key in symbolAttrs.
std::map<int, UString> Application::GetSymbolAttrs(const UString& symbolId) {
    if (symbolId.empty()) {
        return {};
    }
    return CachedAnswer(symbolAttrs, symbolId, [&] {
        std::map<int, UString> attributes;
        // Attributes come from a classification object. Without a managed session, for a managed
        // part file name, or when no object is found, the map stays empty.
        if (RTENV_ask_brixmanager_active() && !IsManagedPartFileName(symbolId)) {
            if (const ObjectPtr object = RoutingSide().GetSymbolICO(symbolId)) {
                attributes = ReusoUtils::GetICOAttributesByICO(object);
            }
        }
        return attributes;
    });
}

// Configured attribute ids start at 0, so zero and negative values count as no attribute and get
// null without a lookup.
Application::AttributePtr Application::GetAttrDefinition(int attributeId) {
    if (attributeId <= 0) {
        return nullptr;
    }
    return CachedAnswer(attrDefinitions, attributeId, [&] {
        AttributePtr definition;
        if (RTENV_ask_brixmanager_active()) {
            definition = ReusoUtils::GetClassAttrPtrByAttrId(attributeId);
        }
        return definition;
    });
}

}  // namespace Vantor::SchematicReuso

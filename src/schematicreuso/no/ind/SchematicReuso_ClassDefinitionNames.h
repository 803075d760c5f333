#pragma once
// Element and attribute names of a class-definition file. Constructed at load,
// before the exported interface is registered; immutable.

#include "host/core/UString.h"

namespace Vantor::SchematicReuso::ClassDefinitionNames {

extern const UString ClassDefinition;
extern const UString ClassCatalog;
extern const UString Class;
extern const UString AttributeCatalog;
extern const UString SystemAttribute;
extern const UString Attribute;
extern const UString InstanceCatalog;
extern const UString Instance;
extern const UString Name;         // "name"
extern const UString Type;         // "type"
extern const UString DisplayName;  // "DISPLAY_NAME"

}  // namespace Vantor::SchematicReuso::ClassDefinitionNames

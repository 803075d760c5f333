#pragma once
// Element and attribute names of the schematic library configuration file.
// Constructed at load, before the exported interface is registered; immutable.

#include "host/core/UString.h"

namespace Vantor::SchematicReuso::ConfigurationNames {

extern const UString Disciplines;
extern const UString Discipline;
extern const UString DisciplineName;  // "Name", the element
extern const UString Fittings;
extern const UString Fitting;
extern const UString Connection;
extern const UString LineTypePath;
extern const UString AttributeDefinition;
extern const UString Generic;
extern const UString Path;
extern const UString Name;  // "name"
extern const UString Type;  // "type"

}  // namespace Vantor::SchematicReuso::ConfigurationNames

#pragma once
// One discipline of the schematic library configuration file: its fittings,
// the directories of its connection line types and its connection attributes.

#include <vector>

#include "host/core/UString.h"

namespace Vantor::SchematicReuso {

struct FittingEntry {
    UString name;     // the kind of fitting, such as "Nozzle" or "Tee"
    UString generic;  // the generic symbol of that kind; environment references allowed
    UString path;     // directory or directory list of that kind's symbols
};

struct AttributeDefinitionEntry {
    UString name;
    UString type;  // kept with the entry; nothing interprets it
    UString path;  // directory of class-definition files giving the allowed values
};

struct DisciplineData {
    UString name;
    std::vector<FittingEntry> fittings;
    UString lineTypePath;  // directory list, environment references allowed
    std::vector<AttributeDefinitionEntry> attributeDefinitions;
};

}  // namespace Vantor::SchematicReuso

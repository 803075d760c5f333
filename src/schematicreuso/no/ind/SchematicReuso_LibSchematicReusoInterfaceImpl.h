#pragma once
// The exported interface object: stateless, every operation forwards to the
// application singleton.

#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"

namespace Vantor::SchematicReuso {

class LibSchematicReusoInterfaceImpl : public ILibSchematicReusoInterface {
public:
    SchematicApp* GetApplication() override;
    UString GetGenericTeeSymbolId() override;
    UStringNoCaseMap GetConnectionLineTypes(const UString& disciplineName) override;
    UString GetNativeDisplayName(const UString& identifier) override;
    UString FindConnectionLineType(UString text) override;
};

}  // namespace Vantor::SchematicReuso

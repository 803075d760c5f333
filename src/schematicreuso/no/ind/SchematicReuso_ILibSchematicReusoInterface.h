#pragma once
// The library's exported interface. It is registered with the host's
// library-callback registry under typeid(ILibSchematicReusoInterface).name()
// for the library "libschematicreuso" while the library is loaded; other
// libraries find it with LibraryCallbackRegistrant::GetInterfaceInternal.
// The virtual operations are in the order of its virtual table.

#include "host/core/UString.h"
#include "host/core/UStringContainers.h"

namespace Vantor::SchematicReuso {

class SchematicApp;

class ILibSchematicReusoInterface {
public:
    // The application singleton, created on first use.
    virtual SchematicApp* GetApplication() = 0;
    // The generic tee symbol of the configuration; empty before it was read.
    virtual UString GetGenericTeeSymbolId() = 0;
    // The connection line types of a discipline; the empty name means every discipline.
    virtual UStringNoCaseMap GetConnectionLineTypes(const UString& disciplineName) = 0;
    // The display name of a native symbol file.
    virtual UString GetNativeDisplayName(const UString& identifier) = 0;
    // The first connection line type key (letter case ignored order) that contains
    // text; empty for an empty text or when no key does.
    virtual UString FindConnectionLineType(UString text) = 0;

protected:
    ~ILibSchematicReusoInterface() = default;
};

// The name under which the library registers itself with the host.
inline constexpr const char* kLibraryName = "libschematicreuso";

}  // namespace Vantor::SchematicReuso

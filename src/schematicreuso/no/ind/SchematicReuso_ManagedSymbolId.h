#pragma once
// The two forms of a managed symbol id: a managed part-file name, which the
// host encodes, or a classified symbol id (class and object). Only the host
// tells them apart.

#include "host/core/UString.h"
#include "host/managedpartnames/ManagedPartNames.h"

namespace Vantor::SchematicReuso {

inline bool IsManagedPartFileName(const UString& symbolId) {
    return BRIXMGR_is_hookup_full_name(symbolId.utf8_str());
}

}  // namespace Vantor::SchematicReuso

#pragma once
// Records of the reference host's reuse-library navigator service: the identifiers of every
// ProcessObjectList call, one list per call in call order, kept as the caller passed them
// (null identifiers included).

#include <vector>

#include "host/datamanagement/DatabaseIdentifier.h"

namespace Vantor::Reference {

class ReuseLibraryNavigatorService {
public:
    ReuseLibraryNavigatorService() = delete;

    static const std::vector<std::vector<DataManagement::DatabaseIdentifier>>& ProcessedLists();
    // Forgets every recorded call.
    static void Reset();
};

}  // namespace Vantor::Reference

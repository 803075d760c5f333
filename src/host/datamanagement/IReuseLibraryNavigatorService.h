#pragma once
// The managed server's service behind the reuse-library navigator. Applications hand it the
// objects they are about to show so that the host can prepare them; callers rely on no
// result and no visible effect.

#include <vector>

#include "host/datamanagement/DatabaseIdentifier.h"

namespace Vantor::DataManagement::Services {

class IReuseLibraryNavigatorService {
public:
    virtual ~IReuseLibraryNavigatorService() = default;

    // Prepares the listed objects; an empty list and null identifiers are accepted and do
    // nothing. True when every object was prepared; callers do not test it.
    virtual bool ProcessObjectList(std::vector<DatabaseIdentifier> objects) = 0;

protected:
    IReuseLibraryNavigatorService() = default;
    IReuseLibraryNavigatorService(const IReuseLibraryNavigatorService&) = default;
    IReuseLibraryNavigatorService& operator=(const IReuseLibraryNavigatorService&) = default;
};

}  // namespace Vantor::DataManagement::Services

/*
 * Carries plain values and no behaviour, so a copy can be inspected without touching the
 * application. Two sources feed the matching application members: a managed library file gives
 * class, folder and attribute ids, while native environment variables give directories. The
 * generic symbol ids serve both, as instance ids in the first case and file paths in the second.
 */
#pragma once
// A copy of the configuration members of an application, as reading its
// application data left them: for inspection and for tests.

#include "host/core/UString.h"
#include "host/core/UStringContainers.h"

namespace Vantor::SchematicReuso {

struct ApplicationConfiguration {
    UString classificationRootId;
    int symbolNameAttributeId = 0;
    int proxyAttributeId = 0;
    UStringList lineTypeFolderIds;
    UStringList pipeStockClassIds;
    UStringList overStockClassIds;
    int pipeStockNameAttributeId = 0;
    UStringList teeClassIds;
    UString genericTeeId;
    UString genericInstrumentTeeId;
    UString genericInstrumentPipingTeeId;
    UStringList nozzleClassIds;
    UString genericNozzleId;
    UString genericInstrumentNozzleId;
    UStringList instrumentationClassIds;
    UString genericInstrumentationId;
    // Reading the managed configuration turns this off; the native reading leaves it alone.
    bool pipeSpecUseNativeFolder = true;
    UString pipeSpecNativeFolder;
    UString pipeSpecQuarnFolder;
    UString defaultSpecification;
    UString savedSpecificationName;
    UStringList hiddenClassIds;
    UString libraryConfigFile;
    UString libraryDir;
    UStringList lineTypeDirs;
    UStringList teeDirs;
    UStringList nozzleDirs;
    UStringList instrumentationDirs;
    UString symbolDatasetType;
    int memberViewSymbolTypes = 0;
};

}  // namespace Vantor::SchematicReuso

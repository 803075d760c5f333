// Port equipments (nozzles) and instrumentation symbols of the active pipe
// specification, and the recognition of tees.

#include <array>

#include "host/application/APP.h"
#include "host/symbollibrary/FileReader.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace Vantor::SchematicReuso {

using Diagramming::SymbolLibrary::NodeSymbol;
using Diagramming::SymbolLibrary::PortSymbol;

UStringNoCaseMap* Application::GetCachedPortEquipments() {
    return &SpecificationRecord(GetActivePipeSpecification()).portEquipments;
}

// Both maps are built aside and kept only once complete.
UStringNoCaseMap Application::GetPortEquipments() {
    SpecificationData& record = SpecificationRecord(GetActivePipeSpecification());
    if (record.portEquipments.empty()) {
        UStringNoCaseMap ports;
        if (RTENV_ask_brixmanager_active()) {
            AskQuarnClassificationContents(nozzleClassIds, true, ICOType::PortEquipment, ports);
        } else {
            for (const UString& directory : nozzleDirs) {
                AskNativeFolderContents(directory, PortSymbol, ports);
            }
        }
        record.portEquipments = std::move(ports);
    }
    return record.portEquipments;
}

UStringNoCaseMap Application::GetInstrumentions() {
    SpecificationData& record = SpecificationRecord(GetActivePipeSpecification());
    if (record.instrumentations.empty()) {
        UStringNoCaseMap instruments;
        if (RTENV_ask_brixmanager_active()) {
            AskQuarnClassificationContents(instrumentationClassIds, true, ICOType::Instrumentation,
                                           instruments);
        } else {
            for (const UString& directory : instrumentationDirs) {
                AskNativeFolderContents(directory, NodeSymbol, instruments);
            }
        }
        record.instrumentations = std::move(instruments);
    }
    return record.instrumentations;
}

// The patterns are the configuration's as it was at the first call. A pattern
// left empty (a generic tee not configured, or dropped by the managed check)
// names no tee: an empty text is found in every name.
bool Application::IsTee(const UString& name) const {
    static const std::array<UString, 4> patterns{
        genericTeeId, "Equal_Tee", genericInstrumentPipingTeeId, genericInstrumentTeeId};
    for (const UString& pattern : patterns) {
        if (!pattern.empty() && name.find(pattern, 0) != UString::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace Vantor::SchematicReuso

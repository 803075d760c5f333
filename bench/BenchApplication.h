#pragma once
// The application as the benchmarks drive it: the managed library configuration of the
// generated library set directly, the caches open for the bare copies.

#include "ManagedLibrary.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace ReusoBench {

class BenchApplication : public Vantor::SchematicReuso::Application {
public:
    using Application::applyNavigatorFilter;
    using Application::displayNames;
    using Application::hiddenClassIds;
    using Application::pipeStockClassIds;
    using Application::proxySymbolIcos;
    using Application::symbolAttrs;
    using Application::symbolIcos;
    using Application::symbolImageFiles;
    using Application::symbolPathIds;
    using Application::symbolTypes;
    using Application::symbolXmlFiles;
    using Application::teeClassIds;

    BenchApplication() {
        classificationRootId = "PID_ROOT";
        symbolNameAttributeId = kNameAttribute;
        proxyAttributeId = kProxyAttribute;
        symbolDatasetType = "Text";
        memberViewSymbolTypes = 5;
    }

    Vantor::DiagrammingReuso::IApplication& Navigator() { return *this; }
    Vantor::CavelReuso::IApplication& Routing() { return *this; }
};

}  // namespace ReusoBench

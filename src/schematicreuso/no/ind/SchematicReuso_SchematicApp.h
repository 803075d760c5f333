#pragma once
// The schematic application: the one Application of the process, created on
// first use by GetInstance and never destroyed. It adds the disciplines of the
// schematic library configuration file and listens to the symbol designer.

#include <vector>

#include "host/core/SharedPtr.h"
#include "host/diagramminglibauthor/IEventListener.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_DisciplineData.h"

namespace Vantor::SchematicReuso {

class SchematicApp : public Application, public DiagrammingLibAuthor::IEventListener {
public:
    // The singleton, created on the first call. Not thread-safe: the first call
    // must not come from two threads at once. If creation throws, nothing is kept
    // and the next call tries again.
    static SchematicApp* GetInstance();

    ~SchematicApp() override;
    SchematicApp(const SchematicApp&) = delete;
    SchematicApp& operator=(const SchematicApp&) = delete;

private:
    SchematicApp();

    std::vector<SharedPtr<DisciplineData>> disciplines;
};

}  // namespace Vantor::SchematicReuso

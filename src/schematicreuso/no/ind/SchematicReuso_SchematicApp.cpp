/*
 * Creates the application singleton on demand and gives it its names and library variables.
 */
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

#include "host/application/APP.h"

namespace Vantor::SchematicReuso {

namespace {
SchematicApp* theInstance = nullptr;
}  // namespace

SchematicApp* SchematicApp::GetInstance() {
    if (theInstance == nullptr) {
        theInstance = new SchematicApp();
    }
    return theInstance;
}

SchematicApp::SchematicApp() {
    appName = APP_ask_current_app_name();
    appDisplayName = "Schematic";
    // Both values are themselves "$" references, so the general library names point to the
    // schematic application's own variables.
    SetEnvironmentVariable("LIBRARY_CONFIG_FILE", "$SCHEMATIC_LIBRARY_CONFIG_FILE");
    SetEnvironmentVariable("LIBRARY_DIR", "$SCHEMATIC_LIBRARY_DIR");
}

SchematicApp::~SchematicApp() = default;

}  // namespace Vantor::SchematicReuso

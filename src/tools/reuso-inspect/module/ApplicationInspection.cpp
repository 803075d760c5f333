// The inspection module: asks the application singleton what the navigator and
// the routing side would get, and writes it down as JSON.

#include <stdexcept>
#include <typeinfo>

#include "../Inspection.h"
#include "host/application/APP.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;
using Vantor::SchematicReuso::Application;
using Vantor::SchematicReuso::SchematicApp;

ordered_json TextMap(const Vantor::UStringNoCaseMap& map) {
    ordered_json object = ordered_json::object();
    for (const auto& [key, value] : map) {
        object[key.utf8()] = value.utf8();
    }
    return object;
}

ordered_json Identity(Application& application) {
    const Vantor::CavelReuso::IApplication& routingSide = application;
    return {
        {"hostApplication", APP_ask_current_app_name().utf8()},
        {"appName", routingSide.GetAppName().utf8()},
        {"appDisplayName", routingSide.GetAppDisplayName().utf8()},
        {"environmentVariables", TextMap(application.GetEnvironmentVariables())},
    };
}

class ApplicationInspection : public Inspection {
public:
    ordered_json Inspect(const InspectionRequest& request) override {
        Application& application = *SchematicApp::GetInstance();
        if (request.command == "identity") {
            return Identity(application);
        }
        throw std::invalid_argument("unknown command " + request.command);
    }
};

ApplicationInspection theInspection;
const Vantor::System::LibraryCallbackRegistrant registrant(kInspectionLibraryName,
                                                           typeid(Inspection).name(),
                                                           &theInspection);

}  // namespace

}  // namespace ReusoInspect

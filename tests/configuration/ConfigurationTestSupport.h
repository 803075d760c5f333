#pragma once
// What the configuration tests share: registering the singleton as the host
// does, and reading what the host's displays recorded.

#include <string>
#include <vector>

#include "host/reference/Diagnostics.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace ReusoTest {

// Registers the singleton with a fresh pair of registries, which reads its configuration.
inline Vantor::SchematicReuso::SchematicApp& RegisteredApp() {
    static Vantor::DiagrammingReuso::ApplicationRegistry navigatorRegistry;
    static Vantor::CavelReuso::ApplicationRegistry routingRegistry;
    auto* app = Vantor::SchematicReuso::SchematicApp::GetInstance();
    app->RegisterApplication(&navigatorRegistry, &routingRegistry);
    return *app;
}

inline std::vector<int> DisplayedErrorCodes() {
    std::vector<int> codes;
    for (const auto& display : Vantor::Reference::Diagnostics::Displays()) {
        if (display.kind == Vantor::Reference::Display::Kind::Error) {
            codes.push_back(display.code);
        }
    }
    return codes;
}

inline std::vector<std::string> DisplayedTexts() {
    std::vector<std::string> texts;
    for (const auto& display : Vantor::Reference::Diagnostics::Displays()) {
        texts.push_back(display.text);
    }
    return texts;
}

}  // namespace ReusoTest

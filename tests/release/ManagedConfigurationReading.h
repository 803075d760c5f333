#pragma once
// Reads a managed library configuration file as the application reads it (a plain application
// in managed mode, which reads the file and checks it against the loaded server) and gives the
// members that reading fills, each as text that tells every value apart: bytes outside
// printable ASCII as \xHH, lists as their quoted entries.

#include <cstdio>
#include <map>
#include <string>
#include <variant>

#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace ReusoTest {

class ConfigurationFileApplication : public Vantor::SchematicReuso::Application {
public:
    using Application::ReadApplicationData;

    explicit ConfigurationFileApplication(std::string file) : file(std::move(file)) {}
    Vantor::UString GetPIDLibraryConfigureFile(Vantor::UString&) const override { return file; }

private:
    std::string file;
};

inline std::string Shown(const std::string& bytes) {
    std::string shown = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\\' || c == '"') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// The members the managed library configuration fills, by name.
inline std::map<std::string, std::string> ManagedMembers(const std::string& file) {
    using Vantor::SchematicReuso::ApplicationConfiguration;
    using Text = Vantor::UString ApplicationConfiguration::*;
    using Integer = int ApplicationConfiguration::*;
    using Ids = Vantor::UStringList ApplicationConfiguration::*;
    using C = ApplicationConfiguration;
    const std::pair<const char*, std::variant<Text, Integer, Ids>> members[] = {
        {"classificationRootId", &C::classificationRootId},
        {"symbolNameAttributeId", &C::symbolNameAttributeId},
        {"proxyAttributeId", &C::proxyAttributeId},
        {"lineTypeFolderIds", &C::lineTypeFolderIds},
        {"pipeStockClassIds", &C::pipeStockClassIds},
        {"overStockClassIds", &C::overStockClassIds},
        {"pipeStockNameAttributeId", &C::pipeStockNameAttributeId},
        {"teeClassIds", &C::teeClassIds},
        {"genericTeeId", &C::genericTeeId},
        {"genericInstrumentTeeId", &C::genericInstrumentTeeId},
        {"genericInstrumentPipingTeeId", &C::genericInstrumentPipingTeeId},
        {"nozzleClassIds", &C::nozzleClassIds},
        {"genericNozzleId", &C::genericNozzleId},
        {"genericInstrumentNozzleId", &C::genericInstrumentNozzleId},
        {"instrumentationClassIds", &C::instrumentationClassIds},
        {"genericInstrumentationId", &C::genericInstrumentationId},
        {"pipeSpecQuarnFolder", &C::pipeSpecQuarnFolder},
        {"hiddenClassIds", &C::hiddenClassIds},
    };
    ConfigurationFileApplication app(file);
    app.ReadApplicationData();
    const ApplicationConfiguration configuration = app.GetConfiguration();
    std::map<std::string, std::string> shown;
    for (const auto& [name, member] : members) {
        std::string& text = shown[name];
        if (const Text* field = std::get_if<Text>(&member)) {
            text = Shown((configuration.*(*field)).utf8());
        } else if (const Integer* number = std::get_if<Integer>(&member)) {
            text = std::to_string(configuration.*(*number));
        } else {
            for (const Vantor::UString& id : configuration.*std::get<Ids>(member)) {
                text += Shown(id.utf8()) + " ";
            }
        }
    }
    return shown;
}

}  // namespace ReusoTest

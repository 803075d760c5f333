// reuso-inspect: shows a person what the reuse-library navigator and the
// routing side would get from a library. It sets the reference host up from a
// host profile, loads the plug-in as the host does and asks it.
//
// Exit status: 0 done; 1 the plug-in showed diagnostics (check only);
// 2 the profile, the plug-in or the command could not be used.

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "HostProfile.h"
#include "Inspection.h"
#include "PluginLoader.h"
#include "TextReport.h"
#include "host/reference/Diagnostics.h"
#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"

namespace {

using nlohmann::ordered_json;

constexpr int kUnusable = 2;

struct Options {
    std::string profile = REUSO_DEFAULT_PROFILE;
    std::string plugin = REUSO_DEFAULT_PLUGIN;
    std::string inspection = REUSO_DEFAULT_INSPECTION;
    bool json = false;
    ReusoInspect::InspectionRequest request;
};

ordered_json Diagnostics() {
    ordered_json list = ordered_json::array();
    for (const auto& display : Vantor::Reference::Diagnostics::Displays()) {
        const bool error = display.kind == Vantor::Reference::Display::Kind::Error;
        list.push_back({{"display", error ? "error" : "message"},
                        {"code", display.code},
                        {"text", display.text}});
    }
    return list;
}

// Internal conditions the plug-in reported (not shown to the user by the host).
ordered_json ConditionReports() {
    ordered_json list = ordered_json::array();
    for (const auto& report : Vantor::Reference::Diagnostics::Assertions()) {
        list.push_back({{"sourceFile", report.sourceFile},
                        {"sourceLine", report.sourceLine},
                        {"text", report.message}});
    }
    return list;
}

int Run(const Options& options) {
    const auto profile = ReusoInspect::HostProfile::Load(options.profile);
    profile.Apply();
    // The plug-in first: the inspection module links its exported classes.
    ReusoInspect::LoadInterface<Vantor::SchematicReuso::ILibSchematicReusoInterface>(
        options.plugin, "plug-in", Vantor::SchematicReuso::kLibraryName);
    auto& inspection = ReusoInspect::LoadInterface<ReusoInspect::Inspection>(
        options.inspection, "the inspection module", ReusoInspect::kInspectionLibraryName);

    ordered_json report = inspection.Inspect(options.request);
    const ordered_json diagnostics = Diagnostics();
    const ordered_json conditions = ConditionReports();
    const bool checking = options.request.command == "check";
    if (options.json) {
        report["diagnostics"] = diagnostics;
        report["conditionReports"] = conditions;
        std::cout << report.dump(2) << '\n';
    } else {
        ReusoInspect::WriteTextReport(std::cout, report);
        ReusoInspect::WriteDiagnostics(std::cerr, diagnostics);
        for (const auto& condition : conditions) {
            std::cerr << "condition: " << condition.at("text").get<std::string>() << '\n';
        }
        if (checking && diagnostics.empty()) {
            std::cout << "No diagnostics.\n";
        }
    }
    return checking && !diagnostics.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Shows what the reuse-library navigator and the routing side get from a library."};
    app.add_option("--profile", options.profile,
                   "host profile (JSON); default: the native example");
    app.add_option("--plugin", options.plugin, "the plug-in shared library to load");
    app.add_option("--inspection", options.inspection, "the inspection module to load");
    app.add_flag("--json", options.json, "one JSON document on standard output");
    app.require_subcommand(1);
    app.add_subcommand("identity", "the application's names and environment-variable table")
        ->callback([&] { options.request.command = "identity"; });
    app.add_subcommand("config", "the configuration that reading the application data filled")
        ->callback([&] { options.request.command = "config"; });
    CLI::App* attributes =
        app.add_subcommand("attributes", "the connection attribute descriptors with their values");
    attributes->add_option("--discipline", options.request.discipline,
                           "one discipline (letter case ignored); default: all");
    attributes->callback([&] { options.request.command = "attributes"; });
    const std::pair<const char*, const char*> symbolCommands[] = {
        {"symbol", "one symbol: its form, objects, path id, type, name, files and attributes"},
        {"select", "select a symbol in the navigator"},
        {"insert", "insert a symbol: the placement button the application activated, or why none"},
        {"edit", "edit a symbol: the file handed to the symbol designer"},
    };
    for (const auto& [name, description] : symbolCommands) {
        CLI::App* command = app.add_subcommand(name, description);
        command->add_option("ID", options.request.symbolId, "the symbol id")->required();
        command->callback([&options, name = std::string(name)] { options.request.command = name; });
        if (std::string(name) == "insert") {
            command->add_flag("--no-work-part", options.request.withoutWorkPart,
                              "as a host with no work part");
        }
    }
    app.add_subcommand("check", "the diagnostics only; exit status 1 when there is any")
        ->callback([&] { options.request.command = "check"; });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : kUnusable;
    }

    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "reuso-inspect: " << error.what() << '\n';
        return kUnusable;
    }
}

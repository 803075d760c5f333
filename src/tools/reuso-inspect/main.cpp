// reuso-inspect: shows a person what the reuse-library navigator and the
// routing side would get from a library. It sets the reference host up from a
// host profile, loads the plug-in as the host does and asks it.
//
// Exit status: 0 done; 1 a script should notice: the plug-in showed diagnostics
// (check), no line type contains the text (find-line-type); 2 the profile, the
// plug-in or the command could not be used (an HTML page that cannot be written too).

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "HostProfile.h"
#include "HtmlPage.h"
#include "Inspection.h"
#include "PluginLoader.h"
#include "TextReport.h"
#include "host/reference/Diagnostics.h"
#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"

namespace {

using nlohmann::ordered_json;
using ReusoInspect::InspectionRequest;

constexpr int kNoticed = 1;
constexpr int kUnusable = 2;

struct Options {
    std::string profile = REUSO_DEFAULT_PROFILE;
    std::string plugin = REUSO_DEFAULT_PLUGIN;
    std::string inspection = REUSO_DEFAULT_INSPECTION;
    bool json = false;
    std::optional<std::string> htmlFile;  // tree: the page to write
    InspectionRequest request;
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

// Whether a script running the command should notice its outcome (see the top).
bool Noticed(const InspectionRequest& request, const ordered_json& report,
             const ordered_json& diagnostics) {
    if (request.command == "check") {
        return !diagnostics.empty();
    }
    if (request.command == "find-line-type") {
        return report.at("lineType").get<std::string>().empty();
    }
    return false;
}

// Writes the tree report as an HTML page; throws std::runtime_error.
void WriteHtmlPage(const std::string& path, const ordered_json& report) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ReusoInspect::HtmlPage(report);
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write the HTML page " + path);
    }
}

int Run(const Options& options) {
    // Named from where the command was given: applying the profile enters its folder.
    const std::optional<std::string> htmlFile =
        options.htmlFile ? std::optional(std::filesystem::absolute(*options.htmlFile).string())
                         : std::nullopt;
    const auto profile = ReusoInspect::HostProfile::Load(options.profile);
    profile.Apply();
    // The plug-in first: the inspection module links its exported classes.
    ReusoInspect::LoadInterface<Vantor::SchematicReuso::ILibSchematicReusoInterface>(
        options.plugin, "plug-in", Vantor::SchematicReuso::kLibraryName);
    auto& inspection = ReusoInspect::LoadInterface<ReusoInspect::Inspection>(
        options.inspection, "the inspection module", ReusoInspect::kInspectionLibraryName);

    ordered_json report = inspection.Inspect(options.request);
    if (htmlFile) {
        WriteHtmlPage(*htmlFile, report);
        report["html"] = *htmlFile;
    }
    const ordered_json diagnostics = Diagnostics();
    const ordered_json conditions = ConditionReports();
    const bool noticed = Noticed(options.request, report, diagnostics);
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
        if (options.request.command == "check" && diagnostics.empty()) {
            std::cout << "No diagnostics.\n";
        }
    }
    return noticed ? kNoticed : 0;
}

// A subcommand that names itself in the request when it is chosen.
CLI::App* Command(CLI::App& app, InspectionRequest& request, const std::string& name,
                  const std::string& description) {
    CLI::App* command = app.add_subcommand(name, description);
    command->callback([&request, name] { request.command = name; });
    return command;
}

// An option whose absence the request keeps apart from an empty value.
CLI::Option* OptionalText(CLI::App* command, const std::string& name,
                          std::optional<std::string>& field, const std::string& description) {
    return command->add_option_function<std::string>(
        name, [&field](const std::string& value) { field = value; }, description);
}

void AddConfigurationCommands(CLI::App& app, InspectionRequest& request) {
    Command(app, request, "identity", "the application's names and environment-variable table");
    Command(app, request, "config", "the configuration that reading the application data filled");
    CLI::App* attributes = Command(app, request, "attributes",
                                   "the connection attribute descriptors with their values");
    OptionalText(attributes, "--discipline", request.discipline,
                 "one discipline (letter case ignored); default: all");
    Command(app, request, "check", "the diagnostics only; exit status 1 when there is any");
}

void AddSymbolCommands(CLI::App& app, InspectionRequest& request) {
    const std::pair<const char*, const char*> symbolCommands[] = {
        {"symbol", "one symbol: its form, objects, path id, type, name, files and attributes"},
        {"select", "select a symbol in the navigator"},
        {"insert", "insert a symbol: the placement button the application activated, or why none"},
        {"edit", "edit a symbol: the file handed to the symbol designer"},
    };
    for (const auto& [name, description] : symbolCommands) {
        CLI::App* command = Command(app, request, name, description);
        command->add_option("ID", request.symbolId, "the symbol id")->required();
        if (std::string(name) == "insert") {
            command->add_flag("--no-work-part", request.withoutWorkPart,
                              "as a host with no work part");
        }
    }
}

void AddLineTypeCommands(CLI::App& app, InspectionRequest& request) {
    Command(app, request, "line-types", "the line types the routing side may offer")
        ->add_flag("--all", request.all, "the unassigned and unnamed ones too");
    Command(app, request, "line-type-images", "the image file of every line type");
    Command(app, request, "unassigned-line-type",
            "the line type that stands for an unassigned line");
    OptionalText(Command(app, request, "connection-line-types",
                         "the line types of the disciplines' connections"),
                 "--discipline", request.discipline,
                 "one discipline (letter case ignored); default: all");
    Command(app, request, "find-line-type",
            "the first connection line type whose id contains TEXT; exit status 1 when none does")
        ->add_option("TEXT", request.text, "the text looked for (letter case significant)")
        ->required();
}

void AddSpecificationCommands(CLI::App& app, InspectionRequest& request) {
    Command(app, request, "pipe-specs",
            "the pipe specifications of the current discipline, the marked and the active one");
    CLI::App* setSpec = Command(app, request, "set-spec",
                                "make a pipe specification current and show what was announced");
    OptionalText(setSpec, "ID", request.specification,
                 "a specification id or name (letter case ignored); \"\" or None for none")
        ->required();
    setSpec->add_flag_callback(
        "--no-refresh", [&request] { request.refresh = false; },
        "announce without filtering the navigator");
    CLI::App* stocks = Command(app, request, "pipe-stocks",
                               "the pipe stocks a specification allows for a discipline");
    OptionalText(stocks, "--spec", request.specification,
                 "a specification id or name; default: the active one");
    OptionalText(stocks, "--discipline", request.discipline,
                 "the discipline (exact letter case); default: the initial discipline");
    Command(app, request, "over-stocks", "the over stocks the active specification allows");
    CLI::App* relationships = Command(app, request, "relationships",
                                      "the attribute relationships that apply at a library node");
    OptionalText(relationships, "--spec", request.specification, "the specification name")
        ->required();
    relationships->add_option("--node", request.classId, "the library node id")->required();
}

void AddEquipmentCommands(CLI::App& app, InspectionRequest& request) {
    Command(app, request, "ports", "the port equipments of the active specification");
    Command(app, request, "instruments", "the instrumentation symbols of the active specification");
    Command(app, request, "equipment-ids", "the symbol ids of the objects an equipment file holds")
        ->add_option("FILE", request.symbolId, "the equipment symbol file")
        ->required();
    Command(app, request, "is-tee", "whether the routing side takes a symbol name for a tee")
        ->add_option("NAME", request.text, "the symbol name")
        ->required();
}

void AddClassCommands(CLI::App& app, InspectionRequest& request) {
    const std::pair<const char*, const char*> classCommands[] = {
        {"parents", "the parent classes of a class, nearest first"},
        {"class-symbols", "every symbol of a class"},
        {"class-ports", "every port symbol of a class"},
    };
    for (const auto& [name, description] : classCommands) {
        Command(app, request, name, description)
            ->add_option("CLASS", request.classId, "the class id")
            ->required();
    }
}

void AddNavigatorCommands(CLI::App& app, Options& options) {
    InspectionRequest& request = options.request;
    CLI::App* tree = Command(app, request, "tree",
                             "the navigator's tree after the application's filter, with why each "
                             "hidden item is hidden");
    tree->add_option_function<int>(
        "--authoring-type", [&request](const int& type) { request.authoringType = type; },
        "the symbol authoring type the host sets (-1, 0 or 1); default: the application's");
    OptionalText(tree, "--spec", request.specification,
                 "make a specification current first (an id or a listed name, letter case "
                 "ignored)");
    tree->add_flag("--designer", request.designer, "as a user working in the symbol designer");
    OptionalText(tree, "--html", options.htmlFile,
                 "also write the tree as one self-contained HTML page");
    CLI::App* expand = Command(app, request, "expand", "open the navigator down to a symbol");
    expand->add_option("ID", request.symbolId, "the symbol id")->required();
    expand->add_flag("--select", request.select, "select the symbol too");
    Command(app, request, "refresh", "refresh a classification node of the navigator")
        ->add_option("ID", request.classId, "the class id")
        ->required();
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
    AddConfigurationCommands(app, options.request);
    AddSymbolCommands(app, options.request);
    AddLineTypeCommands(app, options.request);
    AddSpecificationCommands(app, options.request);
    AddEquipmentCommands(app, options.request);
    AddClassCommands(app, options.request);
    AddNavigatorCommands(app, options);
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

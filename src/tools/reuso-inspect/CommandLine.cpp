#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "InstallLayout.h"

namespace ReusoInspect {

namespace {

constexpr int kUnusable = 2;

constexpr const char* kSymbolIdForms = R"(
Symbol ids:
  native mode, a symbol file   /plant/library/symbols/valves/gate_valve.xml
                               (a relative path is taken from where the command is given)
  native mode, a symbol in a   /plant/library/nozzles/vessel_nozzles.xml|INLET
    file (FILE|OBJECT)
  managed mode, a classified   PID_VALVES::ICO-0001
    symbol id (CLASS::OBJECT)
  managed mode, a managed      @DB/VLV-001/A
    part-file name (@DB/ITEM/REVISION))";

// The options every command accepts, before or after its name.
void AddGlobalOptions(CLI::App& app, Options& options) {
    app.add_option("--profile", options.profile,
                   "host profile (JSON); default: the first reuso-profile.json in this folder or "
                   "a folder above it, else the bundled native example")
        ->type_name("FILE");
    app.add_flag("--clean-env", options.cleanEnvironment,
                 "the host gets only the profile's environment variables, none of this shell's");
    app.add_flag("--json", options.json, "one JSON document on standard output");
    app.add_option("--keep-files", options.keepFiles,
                   "keep exported files and extracted previews in this folder (else they are "
                   "removed when the command ends)")
        ->type_name("DIR");
    app.add_option("--plugin", options.plugin, "the plug-in shared library to load")
        ->type_name("FILE");
    app.add_option("--inspection", options.inspection, "the inspection module to load")
        ->type_name("FILE");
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

void AddConfigurationCommands(CLI::App& app, Options& options) {
    InspectionRequest& request = options.request;
    Command(app, request, "identity", "the application's names and environment-variable table");
    Command(app, request, "config", "the configuration that reading the application data filled");
    CLI::App* attributes = Command(app, request, "attributes",
                                   "the connection attribute descriptors with their values");
    OptionalText(attributes, "--discipline", request.discipline,
                 "one discipline (letter case ignored); default: all");
    Command(app, request, "check",
            "check the library: the diagnostics and what the library check finds; exit status 1 "
            "when there is a diagnostic or an error")
        ->add_flag("--strict", options.strict, "warnings count like errors for the exit status");
}

void AddSymbolCommands(CLI::App& app, InspectionRequest& request) {
    const std::pair<const char*, const char*> symbolCommands[] = {
        {"symbol", "symbols: their form, objects, path id, type, name, files and attributes"},
        {"select", "select symbols in the navigator"},
        {"insert", "insert symbols: the placement button the application activated, or why none"},
        {"edit", "edit symbols: the file handed to the symbol designer"},
    };
    for (const auto& [name, description] : symbolCommands) {
        CLI::App* command = Command(app, request, name, description);
        command->add_option("ID", request.symbolIds, "one or more symbol ids (forms below)")
            ->required();
        command->footer(kSymbolIdForms);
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
    CLI::Option* spec = OptionalText(tree, "--spec", request.specification,
                                     "make a specification current first (an id or a listed "
                                     "name, letter case ignored)");
    tree->add_flag("--all-specs", request.allSpecifications,
                   "the tree under no specification and under each specification the routing "
                   "side lists, as \"views\" (one page with --html)")
        ->excludes(spec);
    tree->add_flag("--designer", request.designer, "as a user working in the symbol designer");
    tree->add_option_function<std::size_t>(
            "--max-items", [&request](const std::size_t& limit) { request.maxItems = limit; },
            "the most items the tree holds; the report says when it is cut (default: all)")
        ->check(CLI::PositiveNumber)
        ->type_name("N");
    OptionalText(tree, "--html", options.htmlFile,
                 "also write the tree as one self-contained HTML page");
    Command(app, request, "diff-specs",
            "what the navigator shows under one specification and hides under the other, with "
            "the reasons under both")
        ->add_option("A B", request.specifications,
                     "two specifications: listed ids or names (letter case ignored), or None")
        ->required()
        ->expected(2);
    CLI::App* expand = Command(app, request, "expand", "open the navigator down to a symbol");
    expand->add_option("ID", request.symbolId, "the symbol id (forms below)")->required();
    expand->footer(kSymbolIdForms);
    expand->add_flag("--select", request.select, "select the symbol too");
    Command(app, request, "refresh", "refresh a classification node of the navigator")
        ->add_option("ID", request.classId, "the class id")
        ->required();
}

void AddReleaseCommands(CLI::App& app, Options& options) {
    InspectionRequest& request = options.request;
    DiffOptions& diff = options.diff;
    CLI::App* command = Command(app, request, "diff",
                                "what changed between two versions of a library, as the host sees "
                                "it; exit status 1 when something did");
    command
        ->add_option("LIBRARIES", diff.arguments,
                     "OLD NEW: the two libraries' host profiles; with --git REV [REV2]: "
                     "revisions (REV2 default: the work tree)")
        ->required()
        ->expected(1, 2)
        ->type_name("OLD NEW | REV [REV2]");
    command->add_flag("--git", diff.git,
                      "compare revisions of the git repository where the command is given, each "
                      "finding reuso-profile.json where the command was given or above");
    command->add_flag("--check", diff.check,
                      "also the library check's findings that are new, and those that are gone");
    OptionalText(command, "--html", options.htmlFile,
                 "also write the differences as one self-contained HTML page")
        ->type_name("FILE");
    // What diff asks of each library, in a process of its own.
    Command(app, request, "release-view", "")
        ->group("")
        ->add_flag("--check", diff.check, "with the library check's findings");
    CLI::App* upgrade = Command(app, request, "upgrade",
                                "write an older-format managed library configuration in the "
                                "current format; exit status 1 when it is in that format already");
    UpgradeOptions& asked = options.upgrade;
    upgrade->add_option("FILE", asked.file, "the managed library configuration (Quarninformation)")
        ->required();
    CLI::Option* output = OptionalText(upgrade, "-o,--output", asked.output,
                                       "write it here (default: standard output)")
                              ->type_name("OUT");
    upgrade->add_flag("--in-place", asked.inPlace, "replace FILE, keeping the original as FILE.bak")
        ->excludes(output);
}

void AddCommands(CLI::App& app, Options& options) {
    AddConfigurationCommands(app, options);
    AddSymbolCommands(app, options.request);
    AddLineTypeCommands(app, options.request);
    AddSpecificationCommands(app, options.request);
    AddEquipmentCommands(app, options.request);
    AddClassCommands(app, options.request);
    AddNavigatorCommands(app, options);
    AddReleaseCommands(app, options);
    for (CLI::App* command : app.get_subcommands({})) {
        AddGlobalOptions(*command, options);
    }
}

// The first word that names no command, when the command line has one.
std::optional<std::string> UnknownCommand(CLI::App& app) {
    if (!app.get_subcommands().empty()) {
        return std::nullopt;
    }
    for (const std::string& word : app.remaining()) {
        if (!word.empty() && word[0] != '-') {
            return word;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Options> CommandLine::Parse(int argc, char** argv, int& exitStatus) {
    Options options;
    const InstallLayout layout = InstallLayout::Find();
    options.bundledProfile = layout.profile;
    options.plugin = layout.plugin;
    options.inspection = layout.inspection;
    CLI::App app{
        "Shows what the reuse-library navigator and the routing side get from a library, "
        "and checks the library."};
    app.name("reuso-inspect");
    app.set_version_flag("--version", "reuso-inspect " REUSO_INSPECT_VERSION);
    AddGlobalOptions(app, options);
    app.require_subcommand(1);
    AddCommands(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (const std::optional<std::string> unknown = UnknownCommand(app)) {
            std::cerr << "reuso-inspect: unknown command \"" << *unknown << "\"\n"
                      << "Run with --help for the commands.\n";
            exitStatus = kUnusable;
            return std::nullopt;
        }
        exitStatus = app.exit(error) == 0 ? 0 : kUnusable;
        return std::nullopt;
    }
    exitStatus = 0;
    return options;
}

}  // namespace ReusoInspect

#include "Inspector.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "CheckReport.h"
#include "HostProfile.h"
#include "HtmlPage.h"
#include "Inspection.h"
#include "PluginLoader.h"
#include "ReadableStream.h"
#include "ReadableText.h"
#include "ScratchFolder.h"
#include "TextReport.h"
#include "host/reference/Diagnostics.h"
#include "lint/ConfigurationLocator.h"
#include "lint/LibraryLint.h"
#include "lint/SymbolIdLookup.h"
#include "release/ReleaseViewCompletion.h"
#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr int kNoticed = 1;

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

// Writes the tree report as an HTML page; throws std::runtime_error.
void WriteHtmlPage(const std::string& path, const ordered_json& report) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << HtmlPage(report);
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write the HTML page " + path);
    }
}

std::string Absolute(const std::string& path, const std::string& from) {
    return fs::path(path).is_absolute() ? path
                                        : (fs::path(from) / path).lexically_normal().string();
}

// A native id's file part made absolute; the object part kept as it is.
std::string AnchoredId(const std::string& id, const std::string& from) {
    const std::size_t bar = id.rfind('|');
    if (id.empty() || id[0] == '|') {
        return id;
    }
    return bar == std::string::npos ? Absolute(id, from)
                                    : Absolute(id.substr(0, bar), from) + id.substr(bar);
}

}  // namespace

Inspector::Inspector(Options options)
    : options(std::move(options)), startFolder(fs::current_path().string()) {}

int Inspector::Run() {
    if (options.htmlFile) {
        options.htmlFile = Absolute(*options.htmlFile, startFolder);
    }
    if (options.keepFiles) {
        options.keepFiles = Absolute(*options.keepFiles, startFolder);
    }
    const auto profile = HostProfile::Load(options.profile);
    AnchorNativeIds(profile.managed);
    profile.Apply();
    const ScratchFolder scratch(options.keepFiles);
    Answer answer = Ask(profile);
    if (options.json) {
        WriteJson(answer);
    } else {
        WriteText(answer, profile.managed);
    }
    return Noticed(answer) ? kNoticed : 0;
}

Inspector::Answer Inspector::Ask(const HostProfile& profile) const {
    // The plug-in first: the inspection module links its exported classes.
    LoadInterface<Vantor::SchematicReuso::ILibSchematicReusoInterface>(
        options.plugin, "plug-in", Vantor::SchematicReuso::kLibraryName);
    auto& inspection = LoadInterface<Inspection>(options.inspection, "the inspection module",
                                                 kInspectionLibraryName);
    Answer answer;
    answer.report = inspection.Inspect(options.request);
    if (options.htmlFile) {
        WriteHtmlPage(*options.htmlFile, answer.report);
        answer.report["html"] = *options.htmlFile;
    }
    answer.diagnostics = Diagnostics();
    answer.conditions = ConditionReports();
    const bool releaseView = options.request.command == "release-view";
    if (options.request.command == "check" || (releaseView && options.diff.check)) {
        answer.lint = Check(profile);
    }
    if (releaseView) {
        CompleteReleaseView(answer.report, answer.lint, profile.directory);
        answer.lint.reset();
    }
    answer.unknownIds = UnknownIds(profile.managed);
    return answer;
}

bool Inspector::Noticed(const Answer& answer) const {
    const std::string& command = options.request.command;
    if (command == "check") {
        return !answer.diagnostics.empty() || CheckReport(*answer.lint, options.strict).Noticed();
    }
    if (command == "find-line-type") {
        return answer.report.at("lineType").get<std::string>().empty();
    }
    return !answer.unknownIds.empty();
}

void Inspector::WriteJson(Answer& answer) const {
    ordered_json& report = answer.report;
    if (answer.lint) {
        CheckReport(*answer.lint, options.strict).AddTo(report);
    }
    if (IsSymbolCommand()) {
        ordered_json ids = ordered_json::array();
        for (const auto& unknown : answer.unknownIds) {
            ids.push_back(unknown.first);
        }
        report["unknownIds"] = std::move(ids);
    }
    report["diagnostics"] = answer.diagnostics;
    report["conditionReports"] = answer.conditions;
    // A release view is read by diff, not by people: no indentation, at half the size.
    const int indent = options.request.command == "release-view" ? -1 : 2;
    std::cout << ReadableDocument(report, TextFor::Json).dump(indent) << '\n';
    SayUnknownIds(answer);
}

void Inspector::WriteText(const Answer& answer, bool managed) const {
    WriteReports(answer.report);
    if (answer.lint) {
        CheckReport(*answer.lint, options.strict).WriteText(std::cout, answer.diagnostics.size());
    }
    SayUnknownIds(answer);
    WriteDiagnostics(std::cerr, answer.diagnostics);
    for (const auto& condition : answer.conditions) {
        std::cerr << "condition: " << condition.at("text").get<std::string>() << '\n';
    }
    const auto unset = ConfigurationLocator::UnsetPreference(managed);
    if (unset && !answer.diagnostics.empty()) {
        std::cerr << "note: preference " << *unset
                  << " is not set, so the application finds no schematic library "
                     "configuration file\n";
    }
}

LintReport Inspector::Check(const HostProfile& profile) const {
    const bool terminal = !options.json && ::isatty(STDERR_FILENO) == 1;
    // The progress line is the inspector's own drawing, carriage returns included.
    std::ostream device(ReadableStream::DeviceBuffer(std::cerr));
    Progress progress(terminal ? &device : nullptr);
    return LibraryLint({profile.managed, Absolute(profile.path, startFolder)}).Run(progress);
}

void Inspector::AnchorNativeIds(bool managed) {
    if (managed) {
        return;
    }
    for (std::string& id : options.request.symbolIds) {
        id = AnchoredId(id, startFolder);
    }
    const std::string& command = options.request.command;
    if (command == "expand" || command == "equipment-ids") {
        options.request.symbolId = AnchoredId(options.request.symbolId, startFolder);
    }
}

bool Inspector::IsSymbolCommand() const {
    const std::string& command = options.request.command;
    return command == "symbol" || command == "select" || command == "insert" || command == "edit";
}

std::vector<std::pair<std::string, std::string>> Inspector::UnknownIds(bool managed) const {
    std::vector<std::pair<std::string, std::string>> unknown;
    if (!IsSymbolCommand()) {
        return unknown;
    }
    const SymbolIdLookup lookup(managed);
    for (const std::string& id : options.request.symbolIds) {
        if (const std::optional<std::string> why = lookup.WhyNothing(id)) {
            unknown.emplace_back(id, *why);
        }
    }
    return unknown;
}

void Inspector::SayUnknownIds(const Answer& answer) const {
    std::cout << std::flush;
    for (const auto& [id, why] : answer.unknownIds) {
        std::cerr << "reuso-inspect: " << id << " names nothing in the library: " << why << '\n';
    }
}

void Inspector::WriteReports(const ordered_json& report) const {
    if (!IsSymbolCommand() || !report.contains("results")) {
        WriteTextReport(std::cout, report);
        return;
    }
    bool first = true;
    for (const ordered_json& result : report.at("results")) {
        std::cout << (first ? "" : "\n");
        WriteTextReport(std::cout, result);
        first = false;
    }
}

}  // namespace ReusoInspect

/*
 * Runs one inspector command from start to exit status. RunCommand chooses and loads the profile,
 * applies it to the host, has Ask load the plug-in and then the inspection module and collect an
 * Answer, and passes that to Write, which picks the output format. Exceptions end in Run, where a
 * refused profile can still become a check finding. The library and managed members are filled on
 * the way and read by the head, the report folder and the error paths. Applying the profile
 * changes the environment and the working directory, so the constructor records what is needed of
 * both.
 */
#include "Inspector.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>

#include "CheckReport.h"
#include "Colour.h"
#include "HostProfile.h"
#include "HtmlPage.h"
#include "Inspection.h"
#include "JUnitReport.h"
#include "JsonMembers.h"
#include "JsonTextWriter.h"
#include "NearestNames.h"
#include "PeopleReport.h"
#include "PluginLoader.h"
#include "ReadableStream.h"
#include "ReadableText.h"
#include "SarifReport.h"
#include "ScratchFolder.h"
#include "TextReport.h"
#include "host/reference/Diagnostics.h"
#include "lint/ConfigurationLocator.h"
#include "lint/LibraryLint.h"
#include "release/ReleaseViewCompletion.h"
#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Exit statuses: 0 means nothing to notice, 1 that the command ran and Noticed found something, 2
// that no answer could be given.
constexpr int kNoticed = 1;
constexpr int kUnusable = 2;

// What the module adds to a document that is no part of the text report: it is told on
// standard error.
constexpr const char* kUnknownNames = "unknownNames";
constexpr const char* kRefusal = "refusal";
constexpr const char* kNote = "note";
// --html -: the page on standard output, instead of the text report.
constexpr const char* kStandardOutput = "-";

// Writes the document with an indentation of two spaces. A member "tree" that holds the
// tree's JSON text (InspectionRequest::treeAsText) is written as that text in the value's
// place; the rest of the document is small.
void WriteIndented(std::ostream& out, ordered_json& document) {
    const auto tree = document.find("tree");
    // A document without a tree, or with one held as ordinary values, needs no splicing.
    if (tree == document.end() || !JsonTextWriter::IsPieces(*tree)) {
        out << std::setw(2) << document << '\n';
        return;
    }
    // The pieces are taken out and a short placeholder is put in their place, so dump builds only
    // the small rest as a string. The document keeps the placeholder afterwards.
    const ordered_json pieces = std::move(*tree);
    *tree = "tree";
    const std::string written = document.dump(2);
    // Only a member of the document itself is indented by two spaces.
    const std::string member = "\n  \"tree\": ";
    // No text in the document can imitate this match, since dump writes a newline inside a string
    // as an escape. The output is what stands before value, then the tree's pieces, then what
    // stands from after on.
    const std::size_t value = written.find(member + "\"tree\"") + member.size();
    const std::size_t after = value + std::string_view("\"tree\"").size();
    out.write(written.data(), static_cast<std::streamsize>(value));
    JsonTextWriter::WritePieces(out, pieces);
    out.write(written.data() + after, static_cast<std::streamsize>(written.size() - after));
    out << '\n';
}

// Copies what the host has displayed so far, so it must be called after the work whose messages
// are wanted.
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

// Internal conditions the plug-in reported (not shown to the user by the host), each with
// the symbol the inspector was asking about when one is known.
ordered_json ConditionReports(const std::vector<std::string>& subjects) {
    ordered_json list = ordered_json::array();
    const auto& reports = Vantor::Reference::Diagnostics::Assertions();
    // Reports and subjects are matched by position. A report beyond the end of subjects, or with
    // an empty subject, gets no symbolId member.
    for (std::size_t i = 0; i < reports.size(); ++i) {
        ordered_json entry = {{"sourceFile", reports[i].sourceFile},
                              {"sourceLine", reports[i].sourceLine},
                              {"text", reports[i].message}};
        if (i < subjects.size() && !subjects[i].empty()) {
            entry["symbolId"] = subjects[i];
        }
        list.push_back(std::move(entry));
    }
    return list;
}

// Only relative paths are joined and normalised: "../a.xml" from /w/x gives /w/a.xml. An absolute
// path is returned as it was written, with any ".." still in it.
std::string Absolute(const std::string& path, const std::string& from) {
    return fs::path(path).is_absolute() ? path
                                        : (fs::path(from) / path).lexically_normal().string();
}

// The text as one word of a shell's command line.
std::string ShellWord(const std::string& text) {
    // An empty text is not plain, because it would vanish from a command line; it becomes a pair
    // of quotes. The cast is needed because isalnum is undefined for negative char values, which
    // the bytes of non-ASCII letters can have.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
    });
    if (plain) {
        return text;
    }
    // Between single quotes only the quote itself is special, so each one closes the quoting, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Uses UTC, so the text does not depend on the machine's time zone. With a four-digit year it
// takes 20 characters, which the buffer holds with room to spare.
std::string NowForPeople() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

// What the page says of its own making: when, from which profile and library, and the
// command that shows more of an item.
PageFacts FactsOf(const HostProfile& profile, const std::string& startFolder) {
    // Resolved against the folder the inspector started in, since Apply has moved the working
    // directory by now.
    const std::string profilePath =
        profile.path == kStandardInputName ? profile.path : Absolute(profile.path, startFolder);
    return {NowForPeople(), profilePath, profile.server.value_or(""),
            "reuso-inspect --profile " + ShellWord(profilePath)};
}

// Writes the tree report as an HTML page, to path or ("-") to standard output as it is (the
// page escapes the library's texts itself); throws std::runtime_error.
void SaveHtmlPage(const std::string& path, const ordered_json& report, const PageFacts& facts) {
    if (path == kStandardOutput) {
        std::ostream out(ReadableStream::DeviceBuffer(std::cout));
        WriteHtmlPage(out, report, facts);
        // Flushed before the test, so that a failure of the last write is seen too.
        out << std::flush;
        if (!out) {
            throw std::runtime_error("cannot write the HTML page to standard output");
        }
        return;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    WriteHtmlPage(file, report, facts);
    // close writes out what is still buffered and sets the stream's error state when that fails,
    // so the test has to follow it.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write the HTML page " + path);
    }
}

// A native id's file part made absolute; the object part kept as it is.
std::string AnchoredId(const std::string& id, const std::string& from) {
    // Splits at the last bar: "valves.xml|V1" from /w gives "/w/valves.xml|V1". An id that is
    // empty or starts with a bar has no file part and is returned unchanged; one without a bar is
    // taken as a file as a whole.
    const std::size_t bar = id.rfind('|');
    if (id.empty() || id[0] == '|') {
        return id;
    }
    return bar == std::string::npos ? Absolute(id, from)
                                    : Absolute(id.substr(0, bar), from) + id.substr(bar);
}

// An unset variable and an empty one both give the empty text.
std::string TemporaryFolderGiven() {
    const char* folder = std::getenv("TMPDIR");
    return folder ? folder : "";
}

// "did you mean A or B?", or that the library has no such thing.
std::string Suggestion(const std::vector<std::string>& nearest, const std::string& kind) {
    return nearest.empty() ? "the library has no " + kind : NearestNames::DidYouMean(nearest);
}

}  // namespace

// Records the working directory and TMPDIR before RunCommand can clear the environment and the
// profile can replace either. Relative paths from the command line are resolved against this
// folder later.
Inspector::Inspector(Options options)
    : options(std::move(options)),
      startFolder(fs::current_path().string()),
      givenTemporaryFolder(TemporaryFolderGiven()) {}

// ProfileError has to be caught first: it is a std::exception too, and the general handler would
// lose its file and line.
int Inspector::Run() {
    try {
        return RunCommand();
    } catch (const ProfileError& error) {
        return Refused(error);
    } catch (const std::exception& error) {
        return Unusable(error.what(), std::nullopt);
    }
}

// The order of the steps matters. A clean environment is made before the profile's variables are
// set, and the profile is applied before Ask loads the plug-in. managed and library are set before
// Apply, so that a snapshot it refuses is still reported with them.
int Inspector::RunCommand() {
    if (options.htmlFile && *options.htmlFile != kStandardOutput) {
        options.htmlFile = Absolute(*options.htmlFile, startFolder);
    }
    if (options.keepFiles) {
        options.keepFiles = Absolute(*options.keepFiles, startFolder);
    }
    // The tree's text is held in a temporary file, not in memory as values; the JSON document,
    // the page and the text report each read it from there.
    options.request.treeAsText = true;
    profileChoice = ProfileDiscovery::Choose(options.profile, startFolder, options.bundledProfile);
    if (options.cleanEnvironment) {
        ::clearenv();
    }
    // A profile named on the command line is loaded as it was spelled, so "-" still means standard
    // input and messages repeat the given path. Otherwise the discovered path is used.
    const auto profile =
        HostProfile::Load(options.profile.empty() ? profileChoice.path : options.profile);
    managed = profile.managed;
    library = profile.server;
    AnchorNativeIds(profile.managed);
    profile.Apply();
    // Has to live until Write has returned, because the report's tree may still stand in a
    // temporary file that is read while writing.
    const ScratchFolder scratch(options.keepFiles, givenTemporaryFolder);
    Answer answer = Ask(profile);
    return Write(answer);
}

// Collects what Write needs. The steps build on each other: diagnostics and conditions are read
// after Inspect has caused them, and the check is given those conditions.
Inspector::Answer Inspector::Ask(const HostProfile& profile) {
    // The plug-in first: the inspection module links its exported classes.
    LoadInterface<Vantor::SchematicReuso::ILibSchematicReusoInterface>(
        options.plugin, "plug-in", Vantor::SchematicReuso::kLibraryName);
    auto& inspection = LoadInterface<Inspection>(options.inspection, "the inspection module",
                                                 kInspectionLibraryName);
    Answer answer;
    answer.report = inspection.Inspect(options.request);
    if (!profile.managed) {
        // In native mode the library is the folder the activated application uses, which is known
        // only now; it replaces what RunCommand took from the profile.
        const std::string folder = inspection.LibraryFolder();
        library = folder.empty() ? std::nullopt : std::optional(folder);
    }
    // The first line before a check's progress is drawn on the same terminal.
    ShowHeadLine();
    if (options.htmlFile) {
        // The page is written before the "html" member is added, so the page is made from a report
        // that does not name its own file.
        SaveHtmlPage(*options.htmlFile, answer.report, FactsOf(profile, startFolder));
        answer.report["html"] = *options.htmlFile;
    }
    answer.diagnostics = Diagnostics();
    answer.conditions = ConditionReports(inspection.ConditionSubjects());
    const bool releaseView = options.request.command == "release-view";
    if (IsCheck() || (releaseView && options.diff.check)) {
        answer.lint = Check(profile, answer);
    }
    if (releaseView) {
        // The findings are handed to the release view here. If they stayed in the answer,
        // WriteJson and WriteText would treat them as a check's report.
        CompleteReleaseView(answer.report, answer.lint, profile.directory);
        answer.lint.reset();
    }
    answer.unknownIds = UnknownIds(profile.managed);
    return answer;
}

// For a check, a refused profile or snapshot becomes a single error finding and goes through
// Write, so it comes out in the format that was asked for. Other commands have no findings to put
// it in and end as unusable.
int Inspector::Refused(const ProfileError& error) {
    if (!IsCheck()) {
        return Unusable(error.what(), Place{error.File(), error.Line()});
    }
    const bool snapshot = error.What() == ProfileError::Refused::Snapshot;
    if (snapshot) {
        // Makes the head name the refused snapshot as the library.
        library = error.File();
    }
    Answer answer;
    answer.report = {{kUnknownNames, ordered_json::array()}};
    answer.diagnostics = ordered_json::array();
    answer.conditions = ordered_json::array();
    LintReport lint;
    lint.findings.push_back({Finding::Severity::Error, snapshot ? "bad-snapshot" : "bad-profile",
                             Place{error.File(), error.Line()},
                             std::string("the host cannot use the ") +
                                 (snapshot ? "server snapshot" : "profile") + ": " +
                                 error.Problem()});
    std::error_code ignored;
    // Only a regular file on disk is listed as read. The name for standard input is normally none,
    // and an error of this test counts as no.
    if (fs::is_regular_file(error.File(), ignored)) {
        lint.filesRead = 1;
        lint.files = {error.File()};
    }
    answer.lint = std::move(lint);
    return Write(answer);
}

// With --json the error is a document on standard output that starts with the usual head; without
// it, one line on standard error. The place is told separately only in the document, and its line
// only when known.
int Inspector::Unusable(const std::string& message, const std::optional<Place>& place) const {
    if (!options.json) {
        std::cerr << "reuso-inspect: " << message << '\n';
        return kUnusable;
    }
    ordered_json error = {{"message", message}};
    if (place) {
        error["file"] = place->file;
        if (place->line) {
            error["line"] = *place->line;
        }
    }
    ordered_json document = Head();
    document["error"] = std::move(error);
    std::cout << ReadableDocument(document, TextFor::Json).dump(2) << '\n';
    return kUnusable;
}

int Inspector::Write(Answer& answer) const {
    // Worked out first: the SARIF log contains the status, and WriteJson moves members out of the
    // report that Noticed reads.
    const int status = Noticed(answer) ? kNoticed : 0;
    using Format = Options::CheckFormat;
    // SARIF and JUnit read answer.lint without testing it, so these formats need an answer that
    // keeps its findings, as Ask and Refused give it for a check.
    if (options.checkFormat == Format::Sarif) {
        const ordered_json log =
            SarifReport(*answer.lint, ReportFolder()).Document(answer.diagnostics, status);
        std::cout << ReadableDocument(log, TextFor::Json).dump(2) << '\n';
    } else if (options.checkFormat == Format::JUnit) {
        std::cout << JUnitReport(*answer.lint, ReportFolder(), options.strict)
                         .Document(answer.diagnostics);
    } else if (options.json) {
        WriteJson(answer);
    } else {
        WriteText(answer, managed);
    }
    return status;
}

// In managed mode the library is the snapshot file, so its folder is taken: /lib/s.json gives
// /lib. In native mode it is a folder already. Without a library the result is empty.
std::string Inspector::ReportFolder() const {
    if (!library) {
        return {};
    }
    return managed ? fs::path(*library).parent_path().string() : *library;
}

// Decides between status 0 and 1. A check counts diagnostics and findings, find-line-type only an
// empty line type, and the other commands unknown ids, unknown names and a refusal; for these,
// diagnostics alone do not change the status.
bool Inspector::Noticed(const Answer& answer) const {
    const std::string& command = options.request.command;
    if (IsCheck()) {
        return !answer.diagnostics.empty() || CheckReport(*answer.lint, options.strict).Noticed();
    }
    if (command == "find-line-type") {
        return answer.report.at("lineType").get<std::string>().empty();
    }
    return !answer.unknownIds.empty() ||
           !answer.report.value(kUnknownNames, ordered_json()).empty() ||
           answer.report.contains(kRefusal);
}

// Without a library the member is null rather than left out, so a reader can rely on its being
// there.
ordered_json Inspector::Head() const {
    return {{"profile", profileChoice.path},
            {"profileSource", profileChoice.SourceName()},
            {"library", library ? ordered_json(*library) : ordered_json(nullptr)}};
}

std::string Inspector::HeadLine() const {
    std::string line = IsCheck() ? "Checking " : "Inspecting ";
    if (!library) {
        line += "no library folder";
    } else {
        line += (managed ? "the server snapshot " : "the library folder ") + *library;
    }
    line += profileChoice.path == kStandardInputName ? " with the profile from standard input"
                                                     : " with the profile " + profileChoice.path;
    // Tells the user that no profile was found for the library and where the search for one began.
    if (profileChoice.source == ProfileChoice::Source::Bundled) {
        line += std::string(" (the bundled example: no ") + kProfileFileName + " in " +
                profileChoice.searchedFrom + " or a folder above it)";
    }
    return line;
}

void Inspector::WriteJson(Answer& answer) const {
    ordered_json document = Head();
    // The report moves into the document (a tree's is large), but for what SayUnknown tells,
    // and is followed by the check's findings, the ids and the reports.
    ReserveMembers(document, document.size() + answer.report.size() + 8);
    for (auto& [key, value] : answer.report.items()) {
        // These members are copied because SayUnknown reads them from answer.report at the end;
        // the others are left moved-from and must not be used again.
        const bool toldLater = key == kUnknownNames || key == kRefusal || key == kNote;
        document[key] = toldLater ? value : std::move(value);
    }
    if (answer.lint) {
        CheckReport(*answer.lint, options.strict).AddTo(document);
    }
    // A command that takes ids gets this member even when all ids were found, as an empty array.
    // Why an id is unknown is told on standard error only.
    if (TakesIds()) {
        ordered_json ids = ordered_json::array();
        for (const auto& unknown : answer.unknownIds) {
            ids.push_back(unknown.first);
        }
        document["unknownIds"] = std::move(ids);
    }
    document["diagnostics"] = answer.diagnostics;
    document["conditionReports"] = answer.conditions;
    // Applied once the document is complete, so that the members added above are covered too.
    MakeReadable(document, TextFor::Json);
    // A release view is read by diff, not by people: no indentation, at half the size. Written
    // as it is serialised, without a text of the whole document.
    if (options.request.command == "release-view") {
        std::cout << document << '\n';
    } else {
        WriteIndented(std::cout, document);
    }
    SayUnknown(answer);
}

void Inspector::ShowHeadLine() const {
    // Called from Ask and again from WriteText, because a refused profile never gets as far as
    // Ask; headLineShown keeps the line from appearing twice. endl flushes it, so it is out before
    // anything is drawn on standard error.
    if (!options.WritesDocument() && !PageOnStandardOutput() && !headLineShown) {
        std::cout << HeadLine() << std::endl;
        headLineShown = true;
    }
}

void Inspector::WriteText(Answer& answer, bool managedMode) const {
    ShowHeadLine();
    ordered_json report = ReportForPeople(options.request.command, managedMode, answer.report);
    report.erase(kUnknownNames);
    report.erase(kRefusal);
    if (!PageOnStandardOutput()) {
        WriteReports(report);
    }
    if (answer.lint) {
        // check's report is all on standard output, the diagnostics included, so that a
        // file it is written to holds what its count counts.
        CheckReport(*answer.lint, options.strict).WriteText(std::cout, answer.diagnostics);
        return;
    }
    // What follows goes to standard error, so the report on standard output can be redirected on
    // its own.
    SayUnknown(answer);
    WriteDiagnostics(std::cerr, answer.diagnostics);
    for (const auto& condition : answer.conditions) {
        std::cerr << "condition: "
                  << (condition.contains("symbolId")
                          ? condition.at("symbolId").get<std::string>() + ": "
                          : std::string())
                  << condition.at("text").get<std::string>() << '\n';
    }
    const auto unset = ConfigurationLocator::UnsetPreference(managedMode);
    // The note is given only beside a diagnostic; an unset preference alone is not mentioned.
    if (unset && !answer.diagnostics.empty()) {
        std::cerr << "note: preference " << *unset
                  << " is not set, so the application finds no schematic library "
                     "configuration file\n";
    }
}

LintReport Inspector::Check(const HostProfile& profile, const Answer& answer) const {
    // Progress is drawn only when standard error is a terminal and no document is being written;
    // otherwise Progress gets a null stream.
    const bool terminal = !options.WritesDocument() && ::isatty(STDERR_FILENO) == 1;
    // The progress line is the inspector's own drawing, carriage returns included.
    std::ostream device(ReadableStream::DeviceBuffer(std::cerr));
    Progress progress(terminal ? &device : nullptr);
    const bool standardInput = profile.path == kStandardInputName;
    // Filled by position, so the order has to match LintSettings. Load has already consumed
    // standard input, so the profile's text is handed on with its name; a file is given by its
    // absolute path because the working directory has changed.
    LintSettings settings{profile.managed,
                          standardInput ? profile.path : Absolute(profile.path, startFolder),
                          standardInput ? std::optional(profile.text) : std::nullopt,
                          {},
                          options.checkFormat == Options::CheckFormat::JUnit};
    for (const ordered_json& condition : answer.conditions) {
        settings.conditions.push_back(
            {condition.value("symbolId", ""), condition.at("text").get<std::string>()});
    }
    return LibraryLint(std::move(settings)).Run(progress);
}

// Ties relative file names in ids to the start folder, since the host will run in the profile's
// directory. equipment-ids takes a file in either mode; the ids of expand and of the symbol
// commands begin with a file only in native mode, so managed ids are left as given.
void Inspector::AnchorNativeIds(bool managedMode) {
    const std::string& command = options.request.command;
    if (command == "equipment-ids" || (!managedMode && command == "expand")) {
        options.request.symbolId = AnchoredId(options.request.symbolId, startFolder);
    }
    if (managedMode) {
        return;
    }
    for (std::string& id : options.request.symbolIds) {
        id = AnchoredId(id, startFolder);
    }
}

bool Inspector::PageOnStandardOutput() const {
    return options.htmlFile && *options.htmlFile == kStandardOutput;
}

// These commands take their ids from symbolIds and may answer with several results; expand and
// equipment-ids use the single symbolId instead.
bool Inspector::IsSymbolCommand() const {
    const std::string& command = options.request.command;
    return command == "symbol" || command == "select" || command == "insert" || command == "edit";
}

bool Inspector::TakesIds() const {
    const std::string& command = options.request.command;
    return IsSymbolCommand() || command == "expand" || command == "equipment-ids";
}

std::vector<std::string> Inspector::IdsToFind() const {
    if (IsSymbolCommand()) {
        return options.request.symbolIds;
    }
    // The empty list for a command without ids makes UnknownIds look nothing up.
    return TakesIds() ? std::vector<std::string>{options.request.symbolId}
                      : std::vector<std::string>{};
}

std::vector<std::pair<std::string, SymbolIdLookup::Unknown>> Inspector::UnknownIds(
    bool managedMode) const {
    std::vector<std::pair<std::string, SymbolIdLookup::Unknown>> unknown;
    // An equipment file is a file in either mode.
    const SymbolIdLookup lookup(managedMode && options.request.command != "equipment-ids");
    for (const std::string& id : IdsToFind()) {
        // Find returns a value when the id was not found, holding the reason and the nearest
        // names. Ids that exist give nothing and are left out, and the order given is kept.
        if (std::optional<SymbolIdLookup::Unknown> found = lookup.Find(id)) {
            unknown.emplace_back(id, std::move(*found));
        }
    }
    return unknown;
}

void Inspector::SayUnknown(const Answer& answer) const {
    // Flushed first so that, on a shared terminal, the lines on standard error follow the report.
    std::cout << std::flush;
    for (const auto& [id, found] : answer.unknownIds) {
        std::cerr << "reuso-inspect: " << id << " names nothing in the library: " << found.why;
        if (!found.nearest.empty()) {
            std::cerr << "; " << NearestNames::DidYouMean(found.nearest);
        }
        std::cerr << '\n';
    }
    // A report without this member is read as one with an empty list.
    for (const ordered_json& unknown : answer.report.value(kUnknownNames, ordered_json::array())) {
        const std::string kind = unknown.at("kind").get<std::string>();
        std::cerr << "reuso-inspect: " << kind << " \"" << unknown.at("name").get<std::string>()
                  << "\" names nothing in the library; "
                  << Suggestion(unknown.at("nearest").get<std::vector<std::string>>(), kind)
                  << '\n';
    }
    if (answer.report.contains(kRefusal)) {
        std::cerr << "reuso-inspect: " << options.request.command << ": "
                  << answer.report.at(kRefusal).get<std::string>() << '\n';
    }
    if (const auto note = answer.report.find(kNote); note != answer.report.end()) {
        Colour::Write(std::cerr, Colour::Style::Note, "note:");
        std::cerr << ' ' << note->get<std::string>() << '\n';
    }
}

void Inspector::WriteReports(const ordered_json& report) const {
    // Several ids give a "results" array, whose reports are written one after another with an
    // empty line between them. A single id's report stands alone and is written as it is.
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

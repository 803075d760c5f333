#include "LibraryLint.h"

#include "ConfigurationLocator.h"
#include "DocumentCheck.h"
#include "EnvironmentText.h"
#include "ManagedConfigurationCheck.h"
#include "ManagedLibraryCheck.h"
#include "ProfileChecks.h"
#include "SchematicConfigurationCheck.h"
#include "ServerView.h"
#include "SnapshotPlaces.h"
#include "SymbolFileCheck.h"
#include "host/diagramminglibauthor/SymbolInFileId.h"
#include "host/managedserver/ClassifiedSymbolId.h"

namespace ReusoInspect {

namespace {

constexpr const char* kSchematicFile = "schematic library configuration file";
constexpr const char* kDefaultFile =
    "$SCHEMATIC_APP_DIR/library/configure/SchematicLibraryConfiguration.xml";

// The checks of one run, in the order the application reads what they look at.
class LintRun {
public:
    LintRun(const LintSettings& settings, ParsedFiles& files, Findings& findings)
        : profile(settings.profilePath, files.Text(settings.profilePath).Lines()),
          context{settings, files, findings, folders, profile} {}

    void Run(Progress& progress) {
        const ConfigurationLocation location = ConfigurationLocator(context).Locate();
        ManagedConfiguration managed;
        int disciplines = 0;
        if (!location.file.empty()) {
            folders.SetOtherRole(location.file);
            disciplines = location.managedSource ? CheckManagedSource(location, managed)
                                                 : CheckNativeSource(location);
        }
        if (disciplines == 0) {
            CheckDefaultFile(location);
        }
        ProfileChecks(context).Check(!location.managedSource);
        if (context.settings.managed) {
            ManagedLibraryCheck(context, managed).Run(progress);
        }
        CheckSymbolFiles(progress);
        ReportConditions();
    }

private:
    int CheckNativeSource(const ConfigurationLocation& location) {
        const LibraryFile* file = DocumentCheck(context).Open(
            location.file, kSchematicFile, {"DiagrammingConfiguration"}, &location.namedAt);
        configurationRead = file != nullptr;
        return file ? SchematicConfigurationCheck(context, false).Check(location.file, *file) : 0;
    }

    // The managed source's file is read by both readers, each taking the root it knows.
    int CheckManagedSource(const ConfigurationLocation& location, ManagedConfiguration& managed) {
        const LibraryFile* file = DocumentCheck(context).Open(
            location.file, "managed library configuration",
            {"PIDQuarnLibraryConfiguration", "Quarninformation"}, &location.namedAt);
        if (file != nullptr) {
            configurationRead = true;
            managed = ManagedConfigurationCheck(context).Check(location.file, *file);
            return 0;
        }
        const LibraryFile& parsed = context.files.Document(location.file);
        const bool schematic = parsed.IsDocument() &&
                               std::string_view(parsed.Root().name()) == "DiagrammingConfiguration";
        configurationRead = schematic;
        return schematic ? SchematicConfigurationCheck(context, true).Check(location.file, parsed)
                         : 0;
    }

    // Without a discipline the application reads the default file. That there is none is
    // worth a finding only when the configuration file was read: otherwise the finding about
    // the configuration file (or its preference) says what to mend.
    void CheckDefaultFile(const ConfigurationLocation& location) {
        const std::string path = LibraryFolders::Key(EnvironmentText::Expand(kDefaultFile).text);
        const Place place{location.file, {}};
        const LibraryFile& file = context.files.Document(path);
        if (file.GetState() == LibraryFile::State::Missing) {
            if (!configurationRead) {
                return;
            }
            context.findings.Warning("no-disciplines", place,
                                     "no discipline: " + location.file +
                                         " names none, and the default file " + path +
                                         " does not exist");
            return;
        }
        folders.SetOtherRole(path);
        const LibraryFile* parsed =
            DocumentCheck(context).Open(path, kSchematicFile, {"DiagrammingConfiguration"});
        if (parsed != nullptr &&
            SchematicConfigurationCheck(context, location.managedSource).Check(path, *parsed) ==
                0) {
            context.findings.Warning("no-disciplines", {path, parsed->LineOf(parsed->Root())},
                                     "no discipline: neither the configuration nor this default "
                                     "file names one");
        }
    }

    void CheckSymbolFiles(Progress& progress) {
        LibraryFolders::FolderFiles listed;
        auto symbolFiles = folders.SymbolFiles(&listed);
        context.files.KnowListedFiles(std::move(listed));
        progress.Start("Checking symbol files", symbolFiles.size());
        SymbolFileCheck symbols(context);
        // Each symbol file is checked once, and nothing after these checks reads it. Its entry
        // goes as it is checked, so that its memory serves the next files' checks rather than
        // being handed back all at once at the end.
        while (!symbolFiles.empty()) {
            const auto file = symbolFiles.extract(symbolFiles.begin());
            symbols.CheckNative(file.key(), file.mapped());
            context.files.Forget(file.key());
            progress.Advance();
        }
        progress.Finish();
    }

    // What the application reported while it was asked about the library's symbols, on
    // the file a person edits for the symbol: the native file, the managed object in the
    // snapshot; the profile for a report about no symbol.
    void ReportConditions() {
        for (const ConditionReport& report : context.settings.conditions) {
            const std::string reported = "the application reported an internal condition";
            if (report.symbolId.empty()) {
                context.findings.Warning("condition-report", {context.settings.profilePath, {}},
                                         reported + ": " + report.text);
                continue;
            }
            const Place place = PlaceOfSymbol(report.symbolId);
            const std::string about =
                place.file == report.symbolId ? "this symbol" : report.symbolId;
            context.findings.Warning("condition-report", place,
                                     reported + " while asked about " + about + ": " + report.text);
        }
    }

    Place PlaceOfSymbol(const std::string& symbolId) {
        if (!context.settings.managed) {
            return {Vantor::DiagrammingLibAuthor::SymbolInFileId::Separate(symbolId).first, {}};
        }
        const ServerView server;
        const SnapshotPlaces snapshot(context, server);
        return snapshot.Object(
            Vantor::Reference::Server::ClassifiedSymbolId::Separate(symbolId).second);
    }

    LibraryFolders folders;
    ProfileSource profile;
    LintContext context;
    // The configuration file was read with a root one of the application's readers takes.
    bool configurationRead = false;
};

}  // namespace

LintReport LibraryLint::Run(Progress& progress) const {
    ParsedFiles files;
    if (settings.profileText) {
        files.Provide(settings.profilePath, *settings.profileText);
    }
    Findings findings;
    LintRun(settings, files, findings).Run(progress);
    const std::size_t filesRead = files.FilesRead();
    return {findings.All(), filesRead,
            settings.listFiles ? files.TakePaths() : std::vector<std::string>(), files.Reads()};
}

}  // namespace ReusoInspect

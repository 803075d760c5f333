// The schematic library configuration file, its disciplines and the discipline
// queries of the routing side.

#include <memory>
#include <utility>

#include "host/application/APP.h"
#include "host/environment/ENV.h"
#include "host/error/ERROR.h"
#include "host/files/CFI.h"
#include "host/files/FileTypes.h"
#include "host/preferences/PMAN.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "schematicreuso/no/ind/SchematicReuso_ClassDefinitionReader.h"
#include "schematicreuso/no/ind/SchematicReuso_ConfigurationNames.h"
#include "schematicreuso/no/ind/SchematicReuso_EnvironmentReference.h"
#include "schematicreuso/no/ind/SchematicReuso_HostErrorHandling.h"
#include "schematicreuso/no/ind/SchematicReuso_HostText.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"
#include "schematicreuso/no/ind/SchematicReuso_XmlFile.h"

namespace Vantor::SchematicReuso {

namespace Names = ConfigurationNames;
using Cavel::Core::ReusoUtils;

namespace {

// The host error code raised when the file to read is not on disk;
// ReadSchematicLibraryConfigureFile catches it again and turns it into its return value.
constexpr int kMissingConfigurationFile = 4720008;
constexpr const char* kRulePreference = "Schematic_Library_ConfigurationFile_Rules";

// The configuration comes from the managed server: the rule preference is
// defined and 0, and the host runs in managed mode.
bool ManagedSourceApplies() {
    // The order matters: the value is asked for only once the preference is known, and an unknown
    // preference counts as "not managed" whatever the host's mode.
    return PMAN_is_known_default(kRulePreference) && PMAN_ask_int(kRulePreference) == 0 &&
           RTENV_ask_brixmanager_active();
}

// Joins one name onto a directory through the host, so separators and the handling of the file
// type are left to CFI_merge_filespec.
UString MergeFileSpec(const UString& directory, const char* name, int fileType) {
    HostText merged;
    CFI_merge_filespec(directory.utf8_str(), name, fileType, merged.Out());
    return merged.ToUString();
}

// SCHEMATIC_APP_DIR/library/configure/SchematicLibraryConfiguration, when it exists.
UString DefaultConfigurationFile() {
    // The path grows by one component per merge, each result being the directory of the next. The
    // two folders are merged without a file type, and only the last name is merged as a part file.
    UString path = ExpandEnvironmentReferences("$SCHEMATIC_APP_DIR");
    path = MergeFileSpec(path, "library", Files::FileTypes::None);
    path = MergeFileSpec(path, "configure", Files::FileTypes::None);
    path = MergeFileSpec(path, "SchematicLibraryConfiguration", Files::FileTypes::PartFile);
    // CFI_ask_file_exist answers 0 for a file that exists, so the comparison with 0 is the success
    // case here and in the other checks of this kind.
    return CFI_ask_file_exist(path.utf8_str()) == 0 ? path : UString();
}

// Publishes value as the process variable and points the table entry at it.
void Publish(SchematicApp& app, const char* tableName, const char* variable, const UString& value) {
    ENV_set_variable(variable, value.utf8_str());
    // The table holds the reference, not the value: for LIBRARY_DIR the entry becomes the text
    // "$SCHEMATIC_LIBRARY_DIR", while the directory itself stands only in the process variable.
    app.SetEnvironmentVariable(tableName, UString("$") + variable);
}

}  // namespace

// Resolves the file's path once and keeps it in a static shared by every instance. The kept path
// is tested on each call and resolved anew when it is empty or its file has gone. The path handed
// out is not guaranteed to exist: the native branch stores the expanded preference untested, and a
// download that yields no file leaves the kept value as it was.
void SchematicApp::GetSchematicLibraryConfigureFile(UString& path) const {
    static UString cachedPath;
    if (cachedPath.empty() || CFI_ask_file_exist(cachedPath.utf8_str()) != 0) {
        if (ManagedSourceApplies()) {
            const UString item = PMAN_get_string("Schematic_Library_ConfigurationFile_Quarn");
            HostText local(
                REUSO_exported_last_modified_dataset(item.utf8_str(), false, "Text", ""));
            if (!local.IsNull() && CFI_ask_file_exist(local.Get()) == 0) {
                // The download is renamed before it is remembered, because XmlFile looks a managed
                // item up by the exact path it is asked to parse. Remembering the name the file
                // had before this step would leave error messages without the item's name.
                cachedPath = ReusoUtils::MakeDownloadedFileUnique(
                    REUSO_QUARN_decode_cli_part_file(item), local.ToUString());
                XmlFile::RememberManagedDownload(cachedPath, item);
            }
        } else {
            cachedPath = ExpandEnvironmentReferences(
                PMAN_get_string("Schematic_Library_ConfigurationFile_WIN"));
        }
    }
    path = cachedPath;
}

// The parameter is ignored; the path comes back only as the return value.
UString SchematicApp::GetPIDLibraryConfigureFile(UString& /*scratch*/) const {
    UString path;
    GetSchematicLibraryConfigureFile(path);
    return path;
}

bool SchematicApp::UseQuarnLibraryConfiguration() const {
    return ManagedSourceApplies();
}

// Publishes the library settings and appends the file's disciplines to those already held. The
// result is 0 on success and also for a file whose root has another tag, so 0 does not prove that
// any discipline was read. Exceptions derived from std::exception do not leave the method: they
// become the code ReportHostError returns.
int SchematicApp::ReadSchematicLibraryConfigureFile(UString path) {
    try {
        if (CFI_ask_file_exist(path.utf8_str()) != 0) {
            ERROR_raise(__FILE__, __LINE__, kMissingConfigurationFile,
                        "Configuration file %s does not exist.", path.utf8_str());
        }
        // The nodes walked below belong to this object's parser, so it has to stay alive until the
        // last discipline has been read. When no parser could be made there is no root, and the
        // next test ends the reading with 0.
        const XmlFile file(path);
        if (!file.HasRoot("DiagrammingConfiguration")) {
            return 0;
        }
        // Without a Library element both variables keep their earlier values. With one, a missing
        // Config or Path child publishes an empty text.
        if (XERCES_DOM_node* library = XmlFile::Child(file.Root(), "Library")) {
            Publish(*this, "LIBRARY_CONFIG_FILE", "SCHEMATIC_LIBRARY_CONFIG_FILE",
                    XmlFile::ChildText(library, "Config"));
            Publish(*this, "LIBRARY_DIR", "SCHEMATIC_LIBRARY_DIR",
                    XmlFile::ChildText(library, Names::Path));
        }
        // A file without a Disciplines element needs no test of its own: Child gives null, and
        // ForEachChildNamed visits nothing for a null node.
        XmlFile::ForEachChildNamed(XmlFile::Child(file.Root(), Names::Disciplines),
                                   Names::Discipline,
                                   [this](XERCES_DOM_node* node) { ReadDiscipline(node); });
        return 0;
    } catch (const std::exception& error) {
        return ReportHostError(error, __FILE__, __LINE__);
    }
}

// Each text is read straight into its field of the new discipline (which is kept only once
// read whole), with no text in between.
void SchematicApp::ReadDiscipline(XERCES_DOM_node* node) {
    auto discipline = std::make_shared<DisciplineData>();
    XmlFile::ReadChildText(node, Names::DisciplineName, discipline->name);
    XmlFile::ForEachChildNamed(XmlFile::Child(node, Names::Fittings), Names::Fitting,
                               [&](XERCES_DOM_node* fitting) {
                                   // The reference holds only until the next emplace_back on the
                                   // same vector, so it is filled completely within this one visit
                                   // and not kept.
                                   FittingEntry& entry = discipline->fittings.emplace_back();
                                   XmlFile::ReadAttributeText(fitting, Names::Name, entry.name);
                                   XmlFile::ReadChildText(fitting, Names::Generic, entry.generic);
                                   XmlFile::ReadChildText(fitting, Names::Path, entry.path);
                               });
    // Only the first Connection element counts. A discipline without one keeps an empty line type
    // path and no attribute definitions, and is still added to the list.
    if (XERCES_DOM_node* connection = XmlFile::Child(node, Names::Connection)) {
        XmlFile::ReadChildText(connection, Names::LineTypePath, discipline->lineTypePath);
        XmlFile::ForEachChildNamed(
            connection, Names::AttributeDefinition, [&](XERCES_DOM_node* definition) {
                AttributeDefinitionEntry& entry = discipline->attributeDefinitions.emplace_back();
                XmlFile::ReadAttributeText(definition, Names::Name, entry.name);
                XmlFile::ReadAttributeText(definition, Names::Type, entry.type);
                XmlFile::ReadChildText(definition, Names::Path, entry.path);
            });
    }
    disciplines.push_back(std::move(discipline));
}

// The order is fixed by the data: the disciplines must be read before ProcessDisciplineData
// searches them for fittings. The default file is a fallback for an empty discipline list, whether
// the configured file was missing, unreadable, of another root or merely without disciplines.
void SchematicApp::ReadApplicationData() {
    // Named so that it lives until the method returns and spans both file readings; an unnamed
    // temporary would be gone at the end of this line.
    const ReportingOncePerCause reading;
    UString path;
    GetSchematicLibraryConfigureFile(path);
    ReadSchematicLibraryConfigureFile(path);
    if (disciplines.empty()) {
        const UString defaultFile = DefaultConfigurationFile();
        if (!defaultFile.empty()) {
            ReadSchematicLibraryConfigureFile(defaultFile);
        }
    }
    ProcessDisciplineData();
    Application::ReadApplicationData();
    // Set after the base class has read its data, so these two values are the ones that remain.
    pipeSpecUseNativeFolder = true;
    pipeSpecNativeFolder =
        ExpandEnvironmentReferences(PMAN_get_string("Schematic_SpecificationsFolder_WIN"));
}

// Looks up the nozzle and tee of the initial discipline and publishes symbol and directory for
// each. A fitting that is not found publishes empty texts, replacing whatever the variables held
// before.
void SchematicApp::ProcessDisciplineData() {
    Publish(*this, "GENERIC_NOZZLE", "SCHEMATIC_GENERIC_NOZZLE", GetGenericSymbolId("Nozzle"));
    Publish(*this, "NOZZLE_DIR", "SCHEMATIC_NOZZLE_DIR", GetGenericSymbolPath("Nozzle"));
    Publish(*this, "GENERIC_TEE", "SCHEMATIC_GENERIC_TEE", GetGenericSymbolId("Tee"));
    Publish(*this, "TEE_DIR", "SCHEMATIC_TEE_DIR", GetGenericSymbolPath("Tee"));
}

// The first discipline that matches decides alone. With the initial discipline "Piping" and the
// list "HVAC", "piping", the first is skipped, the second matches regardless of case, and if it
// has no "Tee" the answer is null even when a later entry has one. An empty initial name selects
// the first discipline. The pointer leads into the discipline's own vector and must not outlive
// it.
const FittingEntry* SchematicApp::FindInitialFitting(const UString& fittingKind) const {
    const CavelReuso::IApplication& routingSide = *this;
    const UString initial = routingSide.GetInitialDiscipline();
    for (const auto& discipline : disciplines) {
        if (!initial.empty() && !discipline->name.equal_i(initial)) {
            continue;
        }
        for (const FittingEntry& fitting : discipline->fittings) {
            if (fitting.name.equal_i(fittingKind)) {
                return &fitting;
            }
        }
        return nullptr;
    }
    return nullptr;
}

UString SchematicApp::GetGenericSymbolId(const UString& fittingKind) const {
    const FittingEntry* fitting = FindInitialFitting(fittingKind);
    return fitting ? fitting->generic : UString();
}

UString SchematicApp::GetGenericSymbolPath(const UString& fittingKind) const {
    const FittingEntry* fitting = FindInitialFitting(fittingKind);
    return fitting ? fitting->path : UString();
}

std::vector<UString> SchematicApp::GetDisciplines() const {
    std::vector<UString> names;
    for (const auto& discipline : disciplines) {
        names.push_back(discipline->name);
    }
    return names;
}

UString SchematicApp::GetInitialDiscipline() const {
    static UString cachedDiscipline;
    if (cachedDiscipline.empty()) {
        cachedDiscipline = PMAN_get_string("Schematic_DefaultDiscipline");
        if (cachedDiscipline.empty()) {
            // The fallback is returned without being kept, so the preference is asked again on the
            // next call and takes effect as soon as it is set. A value that was found stays for
            // the process.
            return "Piping";
        }
    }
    return cachedDiscipline;
}

std::vector<UString> SchematicApp::GetSpecificationNamesForDiscipline(int discipline) const {
    UString marked;
    // Load errors are asked not to be raised, and the text passed as the second argument is
    // dropped.
    return Routing::ReuseLibraryDatabase::Get()->GetSpecificationNamesForDiscipline(
        discipline, marked, Routing::RaiseLoadSpecErrorOption::DoNotRaise);
}

// Unlike the search for a fitting, this one does not stop at the first match: every discipline of
// the given name contributes, and an empty name takes them all. Descriptors are appended, so what
// the caller already had in the vector stays.
void SchematicApp::GetConnectionAttributeDefinitions(const UString& discipline,
                                                     Attr::DescVector& definitions) const {
    constexpr auto kConnectionAttributeType = Attr::Type::TextWithValueList;
    for (const auto& entry : disciplines) {
        if (!discipline.empty() && !discipline.equal_i(entry->name)) {
            continue;
        }
        for (const AttributeDefinitionEntry& definition : entry->attributeDefinitions) {
            Attr::Desc descriptor(definition.name, kConnectionAttributeType);
            // A definition without a path still yields a descriptor, with nothing added to its
            // value list. Otherwise the display names from all part files of the folder go into
            // the one list.
            if (!definition.path.empty()) {
                std::vector<UString> files;
                ReusoUtils::AskNativeFolderContents(definition.path, Files::FileTypes::PartFile,
                                                    files);
                for (const UString& file : files) {
                    ClassDefinitionReader reader(file,
                                                 ClassDefinitionReader::Contents::DisplayNames);
                    reader.ReadDisplayNames(
                        [&descriptor](const UString& value) { descriptor.AddToValueList(value); });
                }
            }
            definitions.push_back(std::move(descriptor));
        }
    }
}

}  // namespace Vantor::SchematicReuso

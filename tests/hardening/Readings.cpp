/*
 * Puts one file through one of seven readers and reports the outcome as a Reading: a return code
 * or refusal where the reader has one, the values held afterwards and the diagnostics displayed.
 * Prepare comes first: it writes valid files into the temporary tree and returns the path where
 * the file under test belongs. Read then picks the helper for that reader, which needs the same
 * tree because several helpers load the valid files from it. Those helpers read good data before
 * the bad, so the values held show whether the earlier data survived. Managed mode, the server's
 * snapshot and the diagnostics are reached through static calls and outlive a single reading.
 */
#include "hardening/Readings.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostProfile.h"
#include "host/attr/AttrDesc.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/files/CFI.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/symbollibrary/FileReader.h"
#include "host/symbollibrary/SymbolArchive.h"
#include "host/symbollibrary/SymbolParts.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace HardeningTests {

namespace {

namespace fs = std::filesystem;
using ReusoTest::TempTree;
using Vantor::UString;
using Vantor::Reference::Diagnostics;

// The name Kept is a marker: if it is still among the disciplines after the second read, the file
// under test did not displace what was loaded before.
const char kConfiguration[] =
    "<DiagrammingConfiguration><Disciplines><Discipline><Name>Kept</Name></Discipline>"
    "</Disciplines></DiagrammingConfiguration>";
// Every id the check asks of the server is one it has, so that the check passes.
const char kManagedConfiguration[] =
    "<PIDQuarnLibraryConfiguration><Classification_Root_ID>PID_ROOT</Classification_Root_ID>"
    "<Proxy_Attribute_ID>1002</Proxy_Attribute_ID><Line_Type_Folder_List><Folder ID=\"FLD-LINES\"/>"
    "</Line_Type_Folder_List>"
    "<Generic_Tee_Instance_ID>ICO-TEE-GENERIC</Generic_Tee_Instance_ID>"
    "<Generic_Instrument_Tee_Instance_ID>ICO-TEE-INSTRUMENT</Generic_Instrument_Tee_Instance_ID>"
    "<Generic_Instrument_Piping_Tee_Instance_ID>ICO-TEE-INSTRUMENT-PIPING"
    "</Generic_Instrument_Piping_Tee_Instance_ID>"
    "<Generic_Nozzle_Instance_ID>ICO-NOZZLE-GENERIC</Generic_Nozzle_Instance_ID>"
    "<Generic_Instrument_Nozzle_Instance_ID>ICO-NOZZLE-INSTRUMENT"
    "</Generic_Instrument_Nozzle_Instance_ID>"
    "<Generic_Instrumentation_Instance_ID>ICO-INSTRUMENT-GENERIC"
    "</Generic_Instrumentation_Instance_ID>"
    "<Specification_Folder>FLD-SPECS</Specification_Folder></PIDQuarnLibraryConfiguration>";
// Lies in the same folder as the file under test, so Kept among the values shows that a bad
// neighbour did not cost the good file its answer.
const char kClassDefinition[] =
    "<ClassDefinition><InstanceCatalog><Instance DISPLAY_NAME=\"Kept\"/></InstanceCatalog>"
    "</ClassDefinition>";
const char kSnapshot[] = R"({"serverVersion": [5, 3, 0], "classes": [{"id": "KEPT"}]})";

class FreshSchematicApp : public Vantor::SchematicReuso::SchematicApp {};

// An application whose managed library configuration file a test names.
class ManagedApp : public Vantor::SchematicReuso::Application {
public:
    std::string file;
    UString GetPIDLibraryConfigureFile(UString&) const override { return file; }
    void Read() { ReadApplicationData(); }
    // The first two entries are there whatever was read, and the line type folders follow. With
    // the values of kManagedConfiguration in place the list is root=PID_ROOT, proxy=1002,
    // FLD-LINES.
    std::vector<std::string> Held() const {
        std::vector<std::string> held = {"root=" + classificationRootId.utf8(),
                                         "proxy=" + std::to_string(proxyAttributeId)};
        for (const UString& folder : lineTypeFolderIds) {
            held.push_back(folder.utf8());
        }
        return held;
    }
};

// Must come last in a helper, since it copies the displays as they stand at that moment. The three
// helpers that load good XML first clear the diagnostics after it; the others do not clear, so a
// caller that wants the displays of one reading alone clears them before Read.
Reading Recorded(Reading reading) {
    reading.displays = Diagnostics::Displays();
    return reading;
}

Reading SchematicConfiguration(const TempTree& tree, const std::string& path) {
    FreshSchematicApp app;
    app.ReadSchematicLibraryConfigureFile(tree.Path("good/configuration.xml"));
    Diagnostics::Clear();
    Reading reading;
    // The same application reads twice and only the second return code is kept, so code and held
    // both describe the state after the file under test.
    reading.code = app.ReadSchematicLibraryConfigureFile(path);
    for (const auto& discipline : app.GetDisciplineData()) {
        reading.held.push_back(discipline->name.utf8());
    }
    return Recorded(reading);
}

Reading ManagedConfiguration(const TempTree& tree, const std::string& path) {
    Vantor::Reference::HostApplication::SetManagedMode(true);
    // Loaded before the first Read because the check of the configuration asks the server for its
    // ids; a server without them would make even the good file fail.
    Vantor::Reference::ManagedServer::LoadSnapshot(std::string(REUSO_FIXTURES_DIR) +
                                                   "/configuration/server.json");
    ManagedApp app;
    app.file = tree.Path("good/managed.xml");
    app.Read();
    Diagnostics::Clear();
    app.file = path;
    app.Read();
    Reading reading;
    reading.held = app.Held();
    return Recorded(reading);
}

// The file under test lies beside good.xml in an attribute's folder.
Reading ClassDefinition(const TempTree& tree, const std::string&) {
    FreshSchematicApp app;
    // The path is not passed on: this configuration names the attributes folder, and the file
    // under test is reached only through it. It therefore has to be written at the path Prepare
    // returned.
    app.ReadSchematicLibraryConfigureFile(tree.Path("good/attributes.xml"));
    Diagnostics::Clear();
    Vantor::Attr::DescVector definitions;
    app.GetConnectionAttributeDefinitions("", definitions);
    Reading reading;
    for (const auto& definition : definitions) {
        for (const UString& value : definition.GetValueList()) {
            reading.held.push_back(value.utf8());
        }
    }
    return Recorded(reading);
}

Reading SymbolFile(const TempTree&, const std::string& path) {
    namespace LibAuthor = Vantor::DiagrammingLibAuthor;
    auto* reader = Vantor::Diagramming::SymbolLibrary::FileReader::GetFileReader();
    reader->path = path;
    Reading reading;
    // Three separate questions about the same file, answered in this order ahead of any object
    // names, so the first three entries are present even for a file that yields nothing.
    reading.held = {"idType=" + std::to_string(LibAuthor::GetSymbolIdType(path)),
                    "symbolType=" + std::to_string(reader->GetSymbolType()),
                    std::string("part=") +
                        (Vantor::Diagramming::SymbolLibrary::IsValidSymbolPart(path) ? "1" : "0")};
    UString main;
    // Starts with an entry so that the result tells a list left alone (Kept is still there) from
    // one that was emptied or replaced.
    std::vector<UString> objects = {"Kept"};
    LibAuthor::GetIcoNamesInSymbolFile(path, main, objects);
    for (const UString& object : objects) {
        reading.held.push_back(object.utf8());
    }
    return Recorded(reading);
}

Reading SymbolArchive(const TempTree&, const std::string& path) {
    namespace SymbolLibrary = Vantor::Diagramming::SymbolLibrary;
    Reading reading;
    const std::vector<UString> variants = SymbolLibrary::GetAllSymbolVariantNamesInQAF(path);
    for (const UString& variant : variants) {
        reading.held.push_back(variant.utf8());
    }
    // Both sides are resolved before they are compared, so symbolic links or .. parts cannot make
    // a file elsewhere look as if it were in the temporary directory. The weak form also accepts a
    // path that does not exist.
    const fs::path temporary = fs::weakly_canonical(CFI_ask_temporary_directory());
    for (const UString& variant : variants) {
        const UString preview = SymbolLibrary::ExtractSymbolPreviewFileFromQAF(path, variant);
        const fs::path file = fs::weakly_canonical(preview.utf8());
        // One entry for each variant, after all the names: two variants give two names, then two
        // previews in the same order. Only a file directly in the temporary directory is reported
        // by name; one in a subfolder of it counts as outside.
        reading.held.push_back(preview.empty() ? "(no preview)"
                               : file.parent_path() != temporary
                                   ? "(outside " + temporary.string() + ")"
                                   : file.filename().string());
    }
    return Recorded(reading);
}

Reading Snapshot(const TempTree& tree, const std::string& path) {
    using Vantor::Reference::ManagedServer;
    Vantor::Reference::HostApplication::SetManagedMode(true);  // the server answers then
    const std::string good = tree.Path("good/server.json");
    ManagedServer::LoadSnapshot(good);
    Reading reading;
    try {
        // Only a SnapshotError becomes a refusal; another exception goes through to the caller.
        // The lines after the catch run either way and show which snapshot the server holds after
        // a refusal.
        ManagedServer::LoadSnapshot(path);
    } catch (const Vantor::Reference::SnapshotError& error) {
        reading.refusal = error.what();
    }
    reading.held.push_back(ManagedServer::SnapshotPath() == good ? "kept" : "new");
    using Vantor::Cavel::Core::ReusoUtils;
    // A non-empty answer is taken as the sign that the server knows the class. KEPT comes from the
    // good snapshot, while C0 is not in it and so points to the file under test.
    if (!ReusoUtils::GetParentClassIdsByClassId("KEPT", true, true).empty()) {
        reading.held.push_back("KEPT");
    }
    if (!ReusoUtils::GetParentClassIdsByClassId("C0", true, true).empty()) {
        // Records a count, not the ids, which keeps the entry short however large the hierarchy
        // is: three ids give "C0 with 3 classes below".
        reading.held.push_back(
            "C0 with " +
            std::to_string(ReusoUtils::GetChildrenClassIdsByClassId("C0", true, {}).size()) +
            " classes below");
    }
    return Recorded(reading);
}

Reading HostProfile(const TempTree&, const std::string& path) {
    Reading reading;
    try {
        // No good profile is loaded first. If Load throws, neither loop runs and held stays empty
        // beside the refusal.
        const ReusoInspect::HostProfile profile = ReusoInspect::HostProfile::Load(path);
        for (const auto& [name, value] : profile.environment) {
            reading.held.push_back(name + "=" + value);
        }
        for (const auto& [name, value] : profile.preferences) {
            // A preference is an int or a string, and get_if gives null when it is not an int.
            // Both are written alike, so the number 1 and the text "1" give the same entry.
            const int* number = std::get_if<int>(&value);
            reading.held.push_back(
                name + "=" + (number ? std::to_string(*number) : std::get<std::string>(value)));
        }
    } catch (const ReusoInspect::ProfileError& error) {
        reading.refusal = error.what();
    }
    return Recorded(reading);
}

}  // namespace

// Writes the good files for every reader, whichever is asked for, but not the file under test: the
// caller writes that at the path returned.
std::string Prepare(Reader reader, const TempTree& tree) {
    tree.Write("good/configuration.xml", kConfiguration);
    tree.Write("good/managed.xml", kManagedConfiguration);
    tree.Write("good/server.json", kSnapshot);
    tree.Write("attributes/good.xml", kClassDefinition);
    tree.Write("good/attributes.xml",
               "<DiagrammingConfiguration><Disciplines><Discipline><Name>Piping</Name><Connection>"
               "<AttributeDefinition name=\"Fluid\" type=\"String\"><Path>" +
                   tree.Path("attributes") +
                   "</Path></AttributeDefinition></Connection></Discipline></Disciplines>"
                   "</DiagrammingConfiguration>");
    switch (reader) {
        case Reader::ClassDefinition:
            return tree.Folder("attributes") + "/bad.xml";
        case Reader::SymbolFile:
            return tree.Folder("symbols") + "/bad.xml";
        case Reader::SymbolArchive:
            return tree.Folder("archives") + "/bad.qaf";
        case Reader::Snapshot:
        case Reader::HostProfile:
            return tree.Path("file.json");
        // Both configuration readers end here; they take a path directly, so the file needs no
        // special folder.
        default:
            return tree.Path("file.xml");
    }
}

Reading Read(Reader reader, const TempTree& tree, const std::string& path) {
    switch (reader) {
        case Reader::SchematicConfiguration:
            return SchematicConfiguration(tree, path);
        case Reader::ManagedConfiguration:
            return ManagedConfiguration(tree, path);
        case Reader::ClassDefinition:
            return ClassDefinition(tree, path);
        case Reader::SymbolFile:
            return SymbolFile(tree, path);
        case Reader::SymbolArchive:
            return SymbolArchive(tree, path);
        case Reader::Snapshot:
            return Snapshot(tree, path);
        case Reader::HostProfile:
            return HostProfile(tree, path);
    }
    // Reached only for a value outside the cases above. Without a default label, a compiler can
    // warn when a new Reader has no case.
    return {};
}

}  // namespace HardeningTests

// The configuration readers against the parser under them: each reads a generated file
// through the host's XML services, and the same bytes are parsed by pugixml alone (from the
// page cache, default options, nothing read out of the document), and parsed with the texts
// the reader hands out copied into the same kind of lists (the least a reader that hands
// them out can do).
//
// - Connection attributes: SchematicApp::GetConnectionAttributeDefinitions of one attribute
//   whose class-definition file holds 1,500, 15,000 or 150,000 instances (five declared
//   attributes each).
// - Schematic configuration: SchematicApp::ReadApplicationData of a configuration of 100,
//   1,000 or 10,000 disciplines (two fittings, a line-type path and an attribute definition
//   each), in an application of its own.
// - Managed configuration: Application::ReadApplicationData in managed mode of a managed
//   library configuration listing 1,200, 12,000 or 120,000 class ids over its class lists.
//   The server is empty, so the check after the reading drops every id at once.
//
// The reader and its two floors take turns (InTurns.h), so that the machine's drift over
// seconds slows them alike.
//
// Counters: readerMs, rawParseMs and parseAndCopyMs (the median time of a turn, runsATurn runs
// of each), hostCalls (host calls of one reading), bytes (the file's size).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "BenchApplication.h"
#include "InTurns.h"
#include "ScratchDirectory.h"
#include "host/attr/AttrDesc.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/Preferences.h"
#include "schematicreuso/no/ind/SchematicReuso_ApplicationConfiguration.h"
#include "schematicreuso/no/ind/SchematicReuso_DisciplineData.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace {

namespace fs = std::filesystem;
using Vantor::UString;
using Vantor::Reference::HostCalls;

const ReusoBench::ScratchDirectory& Scratch() {
    static const ReusoBench::ScratchDirectory scratch("reuso-reader-bench");
    return scratch;
}

// Writes the text that text() makes once under the name and gives the file's path.
template <typename Text>
std::string Written(const std::string& name, Text text) {
    const fs::path path = Scratch().path / name;
    if (!fs::exists(path)) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text();
    }
    return path.string();
}

std::string ClassDefinition(long instances) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ClassDefinition>\n"
        "  <ClassCatalog><Class name=\"Fluid\"/></ClassCatalog>\n  <AttributeCatalog>\n"
        "    <SystemAttribute name=\"ID\" type=\"String\"/>\n"
        "    <Attribute name=\"Density\" type=\"Real\"/>\n"
        "    <Attribute name=\"Viscosity\" type=\"Real\"/>\n"
        "    <Attribute name=\"Phase\" type=\"String\"/>\n"
        "    <Attribute name=\"Hazard\" type=\"String\"/>\n  </AttributeCatalog>\n"
        "  <InstanceCatalog>\n";
    for (long i = 0; i < instances; ++i) {
        const std::string n = std::to_string(i);
        text += "    <Instance DISPLAY_NAME=\"Fluid " + n + "\" ID=\"FL-" + n + "\" Density=\"0." +
                n + "\" Viscosity=\"1." + n + "\" Phase=\"liquid\" Hazard=\"none\"/>\n";
    }
    return text + "  </InstanceCatalog>\n</ClassDefinition>\n";
}

std::string Discipline(long index, const std::string& attributes) {
    const std::string n = std::to_string(index);
    return "  <Discipline>\n    <Name>Discipline " + n +
           "</Name>\n    <Fittings>\n"
           "      <Fitting name=\"Nozzle\"><Generic>$SCHEMATIC_APP_DIR/library/nozzles/nozzle-" +
           n +
           ".xml</Generic>\n        <Path>$SCHEMATIC_APP_DIR/library/nozzles</Path></Fitting>\n"
           "      <Fitting name=\"Tee\"><Generic>$SCHEMATIC_APP_DIR/library/tees/tee-" +
           n +
           ".xml</Generic>\n        <Path>$SCHEMATIC_APP_DIR/library/tees</Path></Fitting>\n"
           "    </Fittings>\n    <Connection>\n"
           "      <LineTypePath>$SCHEMATIC_APP_DIR/library/linetypes</LineTypePath>\n"
           "      <AttributeDefinition name=\"Fluid\" type=\"String\"><Path>" +
           attributes + "</Path></AttributeDefinition>\n    </Connection>\n  </Discipline>\n";
}

std::string SchematicConfiguration(long disciplines, const std::string& attributes) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DiagrammingConfiguration>\n  <Library>\n"
        "    <Config>$SCHEMATIC_APP_DIR/library/configure/library.xml</Config>\n"
        "    <Path>$SCHEMATIC_APP_DIR/library</Path>\n  </Library>\n  <Disciplines>\n";
    for (long i = 0; i < disciplines; ++i) {
        text += Discipline(i, attributes);
    }
    return text + "  </Disciplines>\n</DiagrammingConfiguration>\n";
}

// The class ids spread over the six class lists of the current format.
std::string ManagedConfiguration(long classIds) {
    static const char* const lists[] = {
        "Pipe_Stock_Class_List", "Over_Stock_Class_List",      "Tee_Class_List",
        "Nozzle_Class_List",     "Instrumentation_Class_List", "Hidden_Class_List"};
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PIDQuarnLibraryConfiguration>\n"
        "  <Classification_Root_ID>PID_ROOT</Classification_Root_ID>\n"
        "  <Symbol_Name_Attribute_ID>1001</Symbol_Name_Attribute_ID>\n"
        "  <Proxy_Attribute_ID>1002</Proxy_Attribute_ID>\n"
        "  <Line_Type_Folder_List><Folder ID=\"FLD-LINES\"/></Line_Type_Folder_List>\n";
    const long perList = classIds / 6;
    for (int list = 0; list < 6; ++list) {
        text += std::string("  <") + lists[list] + ">\n";
        for (long i = 0; i < perList; ++i) {
            text += "    <Class ID=\"PID_CLASS_" + std::to_string(list) + "_" + std::to_string(i) +
                    "\"/>\n";
        }
        text += std::string("  </") + lists[list] + ">\n";
    }
    return text +
           "  <Specification_Folder>FLD-SPECS</Specification_Folder>\n"
           "</PIDQuarnLibraryConfiguration>\n";
}

std::string ClassDefinitionDirectory(long instances) {
    const std::string directory = "fluids-" + std::to_string(instances);
    Written(directory + "/fluids.xml", [&] { return ClassDefinition(instances); });
    return (Scratch().path / directory).string();
}

std::string ClassDefinitionFile(long instances) {
    return ClassDefinitionDirectory(instances) + "/fluids.xml";
}

std::string SchematicConfigurationFile(long disciplines) {
    return Written("schematic-" + std::to_string(disciplines) + ".xml", [&] {
        return SchematicConfiguration(disciplines, ClassDefinitionDirectory(1500));
    });
}

std::string ManagedConfigurationFile(long classIds) {
    return Written("managed-" + std::to_string(classIds) + ".xml",
                   [&] { return ManagedConfiguration(classIds); });
}

void CountFile(benchmark::State& state, const std::string& path, std::uint64_t hostCalls) {
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
    state.counters["hostCalls"] = static_cast<double>(hostCalls);
}

// The raw parse of a file: pugixml reads and parses it, nothing more. Its time.
double RawParse(const std::string& path) {
    return ReusoBench::SecondsOf([&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(path.c_str()));
    });
}

// Whether the lists' release is timed, as it is for the reader measured against the floor: a
// reader in an application of its own hands its lists to the application, whose release is
// not timed. (The managed reader's lists are emptied by the check against the empty server,
// within the reading: its floor's release is timed.)
enum class ListsRelease { Timed, NotTimed };

// The raw parse of a file with the texts a reader hands out copied out of the document into
// the lists it hands them out in (copyOut's answer). Its time.
template <typename CopyOut>
double ParseAndCopy(const std::string& path, CopyOut copyOut,
                    ListsRelease release = ListsRelease::Timed) {
    decltype(copyOut(pugi::xml_node())) lists;
    return ReusoBench::SecondsOf([&] {
        lists = [&] {
            pugi::xml_document document;
            document.load_file(path.c_str());
            return copyOut(document.document_element());
        }();
        benchmark::DoNotOptimize(lists);
        if (release == ListsRelease::Timed) {
            lists = decltype(lists)();
        }
    });
}

UString TextOf(pugi::xml_node node) {
    return UString(node.child_value());
}

// The attribute's allowed values: each instance's display name.
Vantor::Attr::DescVector DescriptorOf(pugi::xml_node root) {
    Vantor::Attr::Desc descriptor("Fluid", Vantor::Attr::Type::TextWithValueList);
    for (const pugi::xml_node instance : root.child("InstanceCatalog").children("Instance")) {
        descriptor.AddToValueList(UString(instance.attribute("DISPLAY_NAME").value()));
    }
    Vantor::Attr::DescVector definitions;
    definitions.push_back(std::move(descriptor));
    return definitions;
}

// Each discipline in a shared object of its own, as the reader hands the disciplines out.
std::vector<std::shared_ptr<Vantor::SchematicReuso::DisciplineData>> DisciplinesOf(
    pugi::xml_node root) {
    std::vector<std::shared_ptr<Vantor::SchematicReuso::DisciplineData>> disciplines;
    for (const pugi::xml_node node : root.child("Disciplines").children("Discipline")) {
        Vantor::SchematicReuso::DisciplineData& discipline =
            *disciplines.emplace_back(std::make_shared<Vantor::SchematicReuso::DisciplineData>());
        discipline.name = TextOf(node.child("Name"));
        for (const pugi::xml_node fitting : node.child("Fittings").children("Fitting")) {
            discipline.fittings.push_back({UString(fitting.attribute("name").value()),
                                           TextOf(fitting.child("Generic")),
                                           TextOf(fitting.child("Path"))});
        }
        const pugi::xml_node connection = node.child("Connection");
        discipline.lineTypePath = TextOf(connection.child("LineTypePath"));
        for (const pugi::xml_node definition : connection.children("AttributeDefinition")) {
            discipline.attributeDefinitions.push_back(
                {UString(definition.attribute("name").value()),
                 UString(definition.attribute("type").value()), TextOf(definition.child("Path"))});
        }
    }
    return disciplines;
}

Vantor::SchematicReuso::ApplicationConfiguration ManagedConfigurationOf(pugi::xml_node root) {
    Vantor::SchematicReuso::ApplicationConfiguration configuration;
    configuration.classificationRootId = TextOf(root.child("Classification_Root_ID"));
    // A list's items are the children of the item's name: another child is none.
    const auto ids = [&](const char* list, const char* item, Vantor::UStringList& into) {
        for (const pugi::xml_node entry : root.child(list).children(item)) {
            into.emplace_back(entry.attribute("ID").value());
        }
    };
    ids("Line_Type_Folder_List", "Folder", configuration.lineTypeFolderIds);
    ids("Pipe_Stock_Class_List", "Class", configuration.pipeStockClassIds);
    ids("Over_Stock_Class_List", "Class", configuration.overStockClassIds);
    ids("Tee_Class_List", "Class", configuration.teeClassIds);
    ids("Nozzle_Class_List", "Class", configuration.nozzleClassIds);
    ids("Instrumentation_Class_List", "Class", configuration.instrumentationClassIds);
    ids("Hidden_Class_List", "Class", configuration.hiddenClassIds);
    configuration.pipeSpecQuarnFolder = TextOf(root.child("Specification_Folder"));
    return configuration;
}

// A schematic application of its own for each reading, as the host's harness makes it.
class ReadingApp : public Vantor::SchematicReuso::SchematicApp {
public:
    void Read() { ReadApplicationData(); }
};

// A managed application whose library configuration is the given file.
class ManagedReadingApp : public ReusoBench::BenchApplication {
public:
    explicit ManagedReadingApp(UString file) : file(std::move(file)) {}
    UString GetPIDLibraryConfigureFile(UString&) const override { return file; }
    void Read() { ReadApplicationData(); }

private:
    UString file;
};

// A reading in a new application that make gives; its release is not timed. Its time; the
// host calls of the reading in `calls`.
template <typename Make>
double ReadInAppOfItsOwn(Make make, std::uint64_t& calls) {
    decltype(make()) app;
    return ReusoBench::SecondsOf([&] {
        app = make();
        HostCalls::Reset();
        app->Read();
        calls = HostCalls::Total();
    });
}

constexpr int kReadingTurns = 61;
constexpr double kTurnSeconds = 0.005;

// The reader against its two floors over the same file in turns (InTurns.h): each turn the
// same number of runs of each, as many as a reading takes to fill a few milliseconds.
void ReaderInTurns(benchmark::State& state, const std::string& file,
                   const std::function<double()>& read, const std::function<double()>& parseAndCopy,
                   const std::uint64_t& calls) {
    const int runs = std::max(1, static_cast<int>(kTurnSeconds / read()));
    const auto side = [runs](std::string counter, std::function<double()> once) {
        return ReusoBench::Side{std::move(counter), [runs, once] {
                                    double seconds = 0;
                                    for (int run = 0; run < runs; ++run) {
                                        seconds += once();
                                    }
                                    return std::optional(seconds);
                                }};
    };
    ReusoBench::MeasureInTurns(
        state,
        {side("readerMs", read), side("rawParseMs", [&file] { return RawParse(file); }),
         side("parseAndCopyMs", parseAndCopy)},
        kReadingTurns);
    state.counters["runsATurn"] = runs;
    CountFile(state, file, calls);
}

void ConnectionAttributes(benchmark::State& state) {
    Vantor::Reference::HostApplication::SetManagedMode(false);
    ReadingApp app;
    app.ReadSchematicLibraryConfigureFile(Written(
        "one-discipline-" + std::to_string(state.range(0)) + ".xml",
        [&] { return SchematicConfiguration(1, ClassDefinitionDirectory(state.range(0))); }));
    const std::string file = ClassDefinitionFile(state.range(0));
    std::uint64_t calls = 0;
    const auto read = [&] {
        return ReusoBench::SecondsOf([&] {
            HostCalls::Reset();
            Vantor::Attr::DescVector definitions;
            app.GetConnectionAttributeDefinitions("", definitions);
            calls = HostCalls::Total();
            benchmark::DoNotOptimize(definitions);
        });
    };
    ReaderInTurns(
        state, file, read, [&file] { return ParseAndCopy(file, DescriptorOf); }, calls);
}

void SchematicConfigurationReading(benchmark::State& state) {
    Vantor::Reference::HostApplication::SetManagedMode(false);
    const std::string source = SchematicConfigurationFile(state.range(0));
    // The plug-in keeps the configuration file's path for the process: every size is read
    // from one place.
    const fs::path current = Scratch().path / "schematic-current.xml";
    fs::copy_file(source, current, fs::copy_options::overwrite_existing);
    Vantor::Reference::Preferences::SetString("Schematic_Library_ConfigurationFile_WIN",
                                              current.string());
    std::uint64_t calls = 0;
    ReaderInTurns(
        state, source,
        [&calls] {
            return ReadInAppOfItsOwn([] { return std::make_unique<ReadingApp>(); }, calls);
        },
        [&source] { return ParseAndCopy(source, DisciplinesOf, ListsRelease::NotTimed); }, calls);
}

void ManagedConfigurationReading(benchmark::State& state) {
    Vantor::Reference::HostApplication::SetManagedMode(true);
    ReusoBench::UseEmptyServer();
    const std::string file = ManagedConfigurationFile(state.range(0));
    std::uint64_t calls = 0;
    ReaderInTurns(
        state, file,
        [&file, &calls] {
            return ReadInAppOfItsOwn([&file] { return std::make_unique<ManagedReadingApp>(file); },
                                     calls);
        },
        [&file] { return ParseAndCopy(file, ManagedConfigurationOf); }, calls);
}

// Each reader at three sizes, ten times apart.
template <long smallest>
void AtThreeSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(smallest)
        ->Arg(smallest * 10)
        ->Arg(smallest * 100)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

BENCHMARK(ConnectionAttributes)->Apply(AtThreeSizes<1500>);
BENCHMARK(SchematicConfigurationReading)->Apply(AtThreeSizes<100>);
BENCHMARK(ManagedConfigurationReading)->Apply(AtThreeSizes<1200>);

}  // namespace

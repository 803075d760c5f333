// The inspection module: registers and activates the application singleton as
// the host would, asks it what the navigator and the routing side would get,
// and writes that down as JSON. The identity, configuration and symbol
// commands are here; the routing side's are in RoutingDataCommands.cpp, the
// navigator's in NavigatorCommands.cpp.

#include <stdexcept>
#include <typeinfo>

#include "../DomainWords.h"
#include "../Inspection.h"
#include "Commands.h"
#include "ConditionSubjects.h"
#include "host/application/APP.h"
#include "host/attr/AttrDesc.h"
#include "host/classification/ClassificationAttribute.h"
#include "host/classification/IClassificationObject.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/files/CFI.h"
#include "host/files/FileTypes.h"
#include "host/managedpartnames/ManagedPartNames.h"
#include "host/reference/DiagramFramework.h"
#include "host/reference/FileListing.h"
#include "host/reference/Menus.h"
#include "host/reference/Navigator.h"
#include "host/reference/ProcessEnvironment.h"
#include "host/reference/SymbolDesigner.h"
#include "host/reference/WorkPart.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;
using Vantor::UString;
using Vantor::SchematicReuso::SchematicApp;

// The two names are asked through the routing interface, the environment variables from the
// application class itself.
ordered_json Identity(const SchematicApp& app) {
    const Vantor::CavelReuso::IApplication& routingSide = app;
    return {{"hostApplication", APP_ask_current_app_name().utf8()},
            {"appName", Text(routingSide.GetAppName())},
            {"appDisplayName", Text(routingSide.GetAppDisplayName())},
            {"environmentVariables", TextMap(app.GetEnvironmentVariables())}};
}

ordered_json Disciplines(const SchematicApp& app) {
    ordered_json disciplines = ordered_json::array();
    for (const auto& discipline : app.GetDisciplineData()) {
        // Starting from an explicit array makes a discipline without fittings show [] instead of
        // null; the attribute definitions below do the same.
        ordered_json fittings = ordered_json::array();
        for (const auto& fitting : discipline->fittings) {
            fittings.push_back({{"name", Text(fitting.name)},
                                {"generic", Text(fitting.generic)},
                                {"path", Text(fitting.path)}});
        }
        ordered_json definitions = ordered_json::array();
        for (const auto& definition : discipline->attributeDefinitions) {
            definitions.push_back({{"name", Text(definition.name)},
                                   {"type", Text(definition.type)},
                                   {"path", Text(definition.path)}});
        }
        disciplines.push_back({{"name", Text(discipline->name)},
                               {"fittings", fittings},
                               {"lineTypePath", Text(discipline->lineTypePath)},
                               {"attributeDefinitions", definitions}});
    }
    return disciplines;
}

ordered_json ProcessVariables() {
    ordered_json pairs = ordered_json::array();
    for (const auto& [name, value] : Vantor::Reference::ProcessEnvironment::Assignments()) {
        // The inner braces hold two strings, so each assignment becomes a two-element array such
        // as ["LIB", "/lib"] and not an object member. The order of the assignments is kept, and a
        // repeated name would keep both its entries.
        pairs.push_back({name, value});
    }
    return pairs;
}

// Gathers the settings into one flat document. Most come from one configuration value read at the
// start; the names, the initial discipline, the disciplines and the environment are asked
// separately. Strings and lists go through the Text helpers, while numbers and flags are written
// as they are.
ordered_json Configuration(SchematicApp& app) {
    const auto c = app.GetConfiguration();
    UString configurationFile;
    // The call fills configurationFile, so it must come before the document is built. It is a
    // separate question from the libraryConfigFile of the configuration, and both answers are
    // shown under their own keys.
    app.GetSchematicLibraryConfigureFile(configurationFile);
    const Vantor::CavelReuso::IApplication& routingSide = app;
    return {
        {"appName", Text(routingSide.GetAppName())},
        {"appDisplayName", Text(routingSide.GetAppDisplayName())},
        {"managed", RTENV_ask_brixmanager_active()},
        {"schematicLibraryConfigureFile", Text(configurationFile)},
        {"initialDiscipline", Text(routingSide.GetInitialDiscipline())},
        {"classificationRootId", Text(c.classificationRootId)},
        {"symbolNameAttributeId", c.symbolNameAttributeId},
        {"proxyAttributeId", c.proxyAttributeId},
        {"lineTypeFolderIds", TextList(c.lineTypeFolderIds)},
        {"pipeStockClassIds", TextList(c.pipeStockClassIds)},
        {"overStockClassIds", TextList(c.overStockClassIds)},
        {"pipeStockNameAttributeId", c.pipeStockNameAttributeId},
        {"teeClassIds", TextList(c.teeClassIds)},
        {"genericTeeId", Text(c.genericTeeId)},
        {"genericInstrumentTeeId", Text(c.genericInstrumentTeeId)},
        {"genericInstrumentPipingTeeId", Text(c.genericInstrumentPipingTeeId)},
        {"nozzleClassIds", TextList(c.nozzleClassIds)},
        {"genericNozzleId", Text(c.genericNozzleId)},
        {"genericInstrumentNozzleId", Text(c.genericInstrumentNozzleId)},
        {"instrumentationClassIds", TextList(c.instrumentationClassIds)},
        {"genericInstrumentationId", Text(c.genericInstrumentationId)},
        {"pipeSpecUseNativeFolder", c.pipeSpecUseNativeFolder},
        {"pipeSpecNativeFolder", Text(c.pipeSpecNativeFolder)},
        {"pipeSpecQuarnFolder", Text(c.pipeSpecQuarnFolder)},
        {"defaultSpecification", Text(c.defaultSpecification)},
        {"hiddenClassIds", TextList(c.hiddenClassIds)},
        {"libraryConfigFile", Text(c.libraryConfigFile)},
        {"libraryDir", Text(c.libraryDir)},
        {"lineTypeDirs", TextList(c.lineTypeDirs)},
        {"teeDirs", TextList(c.teeDirs)},
        {"nozzleDirs", TextList(c.nozzleDirs)},
        {"instrumentationDirs", TextList(c.instrumentationDirs)},
        {"symbolDatasetType", Text(c.symbolDatasetType)},
        {"memberViewSymbolTypes", c.memberViewSymbolTypes},
        {"disciplines", Disciplines(app)},
        {"environmentVariables", TextMap(app.GetEnvironmentVariables())},
        {"processVariables", ProcessVariables()},
    };
}

// Asks the connection attributes of one discipline and echoes the discipline's name beside them.
// The name is passed on as given, also when it is empty.
ordered_json Attributes(const SchematicApp& app, const std::string& discipline) {
    Vantor::Attr::DescVector descriptors;
    app.GetConnectionAttributeDefinitions(UString(discipline), descriptors);
    ordered_json definitions = ordered_json::array();
    for (const auto& descriptor : descriptors) {
        // The type is written both as its number and as a word, so a type can be told by its
        // number whatever the word is.
        const int type = static_cast<int>(descriptor.GetType());
        definitions.push_back({{"name", Text(descriptor.GetName())},
                               {"type", type},
                               {"typeName", AttributeTypeName(type)},
                               {"values", TextList(descriptor.GetValueList())}});
    }
    return {{"discipline", discipline}, {"attributeDefinitions", definitions}};
}

// Names the kind of id in words. The order of the tests matters: the mode is settled first, then
// ids that the host takes as a whole file, and only what remains is split into a file and an
// object name.
std::string FormOf(const UString& symbolId) {
    // A managed id is judged by its form alone and returns here, so the file tests below see
    // native ids only.
    if (RTENV_ask_brixmanager_active()) {
        return BRIXMGR_is_hookup_full_name(symbolId.utf8_str()) ? "managed part-file name"
                                                                : "classified symbol id";
    }
    switch (Vantor::DiagrammingLibAuthor::GetSymbolIdType(symbolId)) {
        case 1:
            return "symbol definition file";
        case 2:
            return "part that carries a symbol";
        default:
            break;
    }
    UString file;
    UString objectName;
    Vantor::DiagrammingLibAuthor::SeparateSymbolIdForICO(symbolId, file, objectName);
    // An object name settles the answer without looking at the file's type. Only an id without one
    // goes on to the archive test, where file holds the path to judge.
    if (!objectName.empty()) {
        return "symbol-in-file id";
    }
    return CFI_get_file_type(file.utf8_str()) == Vantor::Files::FileTypes::SymbolArchive
               ? "symbol archive"
               : "not a symbol file";
}

ordered_json ObjectOf(const Vantor::SchematicReuso::Application::ObjectPtr& object) {
    // A missing object becomes a JSON null, so the keys "object" and "proxy" stay in the report
    // and a reader can tell "none" from "not asked".
    if (object == nullptr) {
        return nullptr;
    }
    return {{"classId", Text(object->GetClassId())}, {"objectId", Text(object->GetObjectId())}};
}

// Puts the same id to both interfaces of the application: the routing side gives the object,
// display name and attributes, the navigator side the proxy, type and files. The type is asked
// once and serves both as number and as name.
ordered_json Symbol(SchematicApp& app, const UString& symbolId) {
    Vantor::CavelReuso::IApplication& routingSide = app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    const ordered_json attributes = SymbolAttributes(app, symbolId);
    const int type = navigatorSide.GetSymbolType(symbolId);
    return {{"symbolId", Text(symbolId)},
            {"form", FormOf(symbolId)},
            {"object", ObjectOf(routingSide.GetSymbolICO(symbolId))},
            {"proxy", ObjectOf(navigatorSide.GetProxySymbolICO(symbolId))},
            {"pathId", Text(app.GetSymbolPathId(symbolId))},
            {"symbolType", type},
            {"symbolTypeName", SymbolTypeName(type)},
            {"displayName", Text(routingSide.GetSymbolICODisplayName(symbolId))},
            {"definitionFile", Text(navigatorSide.GetSymbolXMLFile(symbolId))},
            {"imageFile", Text(navigatorSide.GetSymbolImageFile(symbolId))},
            {"attributes", attributes}};
}

ordered_json Selection(SchematicApp& app, const UString& symbolId) {
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    // The selection must come before the question below: the report shows what the application
    // holds as selected afterwards, which need not be the id that was passed in.
    navigatorSide.OnSelected(symbolId);
    return {{"selectedItemSymbolId", Text(app.GetSelectedItemSymbolId())}};
}

// Why InsertSymbol activated no button, as far as the host's state tells.
std::string WhyNoPlacement(SchematicApp& app, const UString& symbolId) {
    // The tests run from the host's general state to the symbol itself, and the first that applies
    // is the one reported. With neither a work part nor an active sheet, the answer is "no work
    // part".
    if (Vantor::Reference::WorkPart::Tag() == 0) {
        return "no work part";
    }
    if (!Vantor::Reference::DiagramFramework::HasActiveSheet()) {
        return "no active sheet";
    }
    if (Vantor::Reference::Menus::AnyUiStateOn()) {
        return "the host is in a state that blocks placement";
    }
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    const int type = navigatorSide.GetSymbolType(symbolId);
    if (type != 1 && type != 4) {
        return "only nodes and ports are placed, and its symbol type is " + SymbolTypeName(type);
    }
    return "the host has no placement button for it";
}

// Asks the application to place the symbol and finds out what happened from the host's list of
// activated buttons, since the result is read from that list and not from InsertSymbol.
ordered_json Insertion(SchematicApp& app, const UString& symbolId) {
    // The list carries on from one id to the next, so its length before the call is what separates
    // this symbol's activation from earlier ones. With 3 entries before and 4 after, the last is
    // this symbol's; with 3 after, none was activated.
    const std::size_t before = Vantor::Reference::Menus::Activations().size();
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    navigatorSide.InsertSymbol(symbolId);
    const auto& activations = Vantor::Reference::Menus::Activations();
    const int type = navigatorSide.GetSymbolType(symbolId);
    ordered_json report = {{"selectedItemSymbolId", Text(app.GetSelectedItemSymbolId())},
                           {"symbolType", type},
                           {"symbolTypeName", SymbolTypeName(type)}};
    // The button is the host's name for the placement command; "placement" says what it places.
    if (activations.size() > before) {
        report["activatedButton"] = activations.back();
        report["placement"] = PlacementOfButton(activations.back());
    } else {
        // Both keys are written as null, so they are present in either case; "reason" appears only
        // when nothing was activated.
        report["activatedButton"] = nullptr;
        report["placement"] = nullptr;
        report["reason"] = WhyNoPlacement(app, symbolId);
    }
    return report;
}

// Works like Insertion, by comparing a host list before and after the call, but reports each new
// entry and not just the last.
ordered_json Edit(SchematicApp& app, const UString& symbolId) {
    const std::size_t before = Vantor::Reference::SymbolDesigner::OpenedRequests().size();
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    navigatorSide.EditSymbol(symbolId);
    ordered_json opened = ordered_json::array();
    const auto& requests = Vantor::Reference::SymbolDesigner::OpenedRequests();
    // With 2 requests before and 4 after, entries 2 and 3 are this symbol's. When the call opened
    // nothing, the loop does not run and "openedRequests" is an empty array.
    for (std::size_t i = before; i < requests.size(); ++i) {
        opened.push_back({{"applicationName", Text(requests[i].applicationName)},
                          {"file", Text(requests[i].file)}});
    }
    return {{"symbolId", Text(symbolId)}, {"openedRequests", opened}};
}

ordered_json Attributes(CommandContext& context) {
    // Only a discipline that the request gives is checked; without one the definitions are asked
    // for an empty name.
    if (context.request.discipline) {
        CheckDisciplineName(context, *context.request.discipline);
    }
    return Attributes(context.app, context.request.discipline.value_or(""));
}

// A command that shows each of its symbol ids: one report, or {"results": [...]}.
template <ordered_json (*Show)(SchematicApp&, const UString&)>
ordered_json OfSymbols(CommandContext& context) {
    // Show is a template argument and not a parameter, so each instance has the plain signature
    // that the command table takes.
    auto shown = [&context](const std::string& id) {
        // This must be a named object: a temporary would be destroyed at the end of its own
        // statement, before Show asks anything about the id.
        const ConditionSubjects::AskingAbout asking(id);
        return Show(context.app, UString(id));
    };
    const std::vector<std::string>& ids = context.request.symbolIds;
    // One id gives the bare report. Two ids give {"results": [first, second]} in the order of the
    // request, and no ids give an empty "results" array. Code that reads the output has to handle
    // both shapes.
    if (ids.size() == 1) {
        return shown(ids.front());
    }
    ordered_json results = ordered_json::array();
    for (const std::string& id : ids) {
        results.push_back(shown(id));
    }
    return {{"results", results}};
}

// Builds the map from command name to function. A new command has to be entered here or in one of
// the Add functions below, since Inspect rejects a name that the table lacks. The lambdas adapt
// functions that take the application instead of the whole context.
CommandTable AllCommands() {
    CommandTable table = {
        {"identity", [](CommandContext& context) { return Identity(context.app); }},
        {"config", [](CommandContext& context) { return Configuration(context.app); }},
        {"attributes", [](CommandContext& context) { return Attributes(context); }},
        {"symbol", OfSymbols<Symbol>},
        {"select", OfSymbols<Selection>},
        {"insert",
         [](CommandContext& context) {
             // The tag is cleared before the first symbol is asked about, so it holds for all ids
             // of the request, and WhyNoPlacement then finds no work part.
             if (context.request.withoutWorkPart) {
                 Vantor::Reference::WorkPart::SetTag(0);
             }
             return OfSymbols<Insertion>(context);
         }},
        {"edit", OfSymbols<Edit>},
    };
    AddRoutingDataCommands(table);
    AddNavigatorCommands(table);
    AddReleaseViewCommand(table);
    return table;
}

// Runs one command against the application singleton. The registries and the announcements are
// members, not locals of Inspect, because the host and the application are given access to them
// and may use them after a call has returned.
class ApplicationInspection : public Inspection {
public:
    ordered_json Inspect(const InspectionRequest& request) override {
        // The table is built on the first call and shared by later ones.
        static const CommandTable commands = AllCommands();
        const auto command = commands.find(request.command);
        // The name is looked up before the application is touched, so an unknown command throws
        // without registering or activating anything.
        if (command == commands.end()) {
            throw std::invalid_argument("unknown command " + request.command);
        }
        SchematicApp& app = *SchematicApp::GetInstance();
        // The routing side listens from the start; what activation announced is
        // not the command's.
        announcements.Listen(app);
        RegisterAndActivate(app);
        announcements.Forget();
        UnknownNames unknownNames;
        CommandContext context{app, request, announcements, unknownNames};
        // The command asks what it asks in one look at the library, as the navigator fills
        // its tree: each file is read and checked once.
        const Vantor::Reference::FileListing listing;
        // The listing above is not passed on; it works by being alive during this call and so must
        // stay in scope until the command is done. The command has to return an object, because
        // adding a key to a JSON array throws.
        ordered_json document = command->second(context);
        // Read only after the command has run, since names are gathered through the context while
        // it works.
        document["unknownNames"] = unknownNames.Json();
        return document;
    }

    std::vector<std::string> ConditionSubjects() const override {
        return ReusoInspect::ConditionSubjects::All();
    }

    std::string LibraryFolder() const override {
        // Reads the configuration as it stands, without registering or activating the application
        // first.
        return SchematicApp::GetInstance()->GetConfiguration().libraryDir.utf8();
    }

private:
    // As the host does before it asks anything: register once, then activate. The
    // navigator asks the application registered here for the host's current application.
    void RegisterAndActivate(SchematicApp& app) {
        // The navigator and the application must get the same registry: the application enters
        // itself there in the next call, and the navigator looks for it there. Activation comes
        // last, when both registrations are done.
        Vantor::Reference::Navigator::SetApplicationRegistry(&navigatorRegistry);
        app.RegisterApplication(&navigatorRegistry, &routingRegistry);
        Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
        navigatorSide.Activate();
    }

    Vantor::DiagrammingReuso::ApplicationRegistry navigatorRegistry;
    Vantor::CavelReuso::ApplicationRegistry routingRegistry;
    SpecificationAnnouncements announcements;
};

// Defined before the registrant on purpose: objects of one source file are constructed in order
// and destroyed in reverse, so the inspection exists for as long as the registrant that points to
// it.
ApplicationInspection theInspection;
// Its constructor runs when the module is loaded, without a call from elsewhere. The name comes
// from the Inspection interface and not from the derived class, so whoever looks the object up
// must use that same interface's type name.
const Vantor::System::LibraryCallbackRegistrant registrant(kInspectionLibraryName,
                                                           typeid(Inspection).name(),
                                                           &theInspection);

}  // namespace

// Stands outside the unnamed namespace, so that other source files can link to it; Symbol above
// uses it too.
ordered_json SymbolAttributes(SchematicApp& app, const UString& symbolId) {
    Vantor::CavelReuso::IApplication& routingSide = app;
    ordered_json attributes = ordered_json::array();
    for (const auto& [id, value] : routingSide.GetSymbolAttrs(symbolId)) {
        const auto definition = routingSide.GetAttrDefinition(id);
        // An attribute without a definition is kept with a null name, so its value is not lost: id
        // 40 with value DN50 would give {"id": 40, "name": null, "value": "DN50"}.
        attributes.push_back({{"id", id},
                              {"name", definition ? Text(definition->GetName()) : nullptr},
                              {"value", Text(value)}});
    }
    return attributes;
}

}  // namespace ReusoInspect

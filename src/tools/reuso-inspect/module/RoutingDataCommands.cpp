// The routing side's commands: what the schematic and routing side asks the
// application for (line types, pipe specifications and stocks, port equipments,
// instrumentation, tees, classes), asked the way the routing side asks it.

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "Commands.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/reuseutils/Utils.h"
#include "host/routing/AttributeRelationship.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/SpecificationCatalogue.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;
using Vantor::UString;
using Vantor::UStringNoCaseMap;
using Vantor::CavelReuso::IApplication;
using Vantor::SchematicReuso::SchematicApp;

IApplication& RoutingSide(CommandContext& context) {
    return context.app;
}

Vantor::DiagrammingReuso::IApplication& NavigatorSide(CommandContext& context) {
    return context.app;
}

// The document of a listing command: head with the listing added under key.
ordered_json WithListing(ordered_json head, const char* key, const UStringNoCaseMap& listing) {
    head[key] = TextMap(listing);
    return head;
}

UString RoutingSideSpecificationName() {
    return Vantor::Routing::ReuseLibraryDatabase::Get()->GetSpecificationName();
}

// GetPipeSpecifications leaves its output untouched when the marked name is not
// listed. An id is a file path or a part's name, neither of which holds an
// escape character, so this text stays exactly then.
const UString kNotMarked("\x1b(not marked)");

// The specifications, listed as the routing side lists them before it offers
// them; listing also tells the application the names of the ids.
UStringNoCaseMap ListSpecifications(CommandContext& context, UString& markedId) {
    markedId = kNotMarked;
    return RoutingSide(context).GetPipeSpecifications(markedId);
}

// What a person typed for a specification: a listed id stands for itself, else
// a listed name equal to it ignoring case selects its id; anything else names none.
std::optional<UString> SpecificationIdOf(const UStringNoCaseMap& listed, const UString& typed) {
    if (const auto id = listed.find(typed); id != listed.end()) {
        return id->first;
    }
    for (const auto& [id, name] : listed) {
        if (name.equal_i(typed)) {
            return id;
        }
    }
    return std::nullopt;
}

// The specification id a command works on: the one asked for, else the active one.
UString RequestedSpecificationId(CommandContext& context) {
    if (!context.request.specification) {
        UString markedId;
        ListSpecifications(context, markedId);
        return context.app.GetActivePipeSpecification();
    }
    return ResolveSpecificationId(context, *context.request.specification);
}

// In native mode the application's environment table names no line-type folder: the line
// types of the routing side come from the managed server's line-type folders only.
constexpr const char* kLineTypesWhence = "line types come from a managed server's folders";

ordered_json LineTypes(CommandContext& context) {
    const bool all = context.request.all;
    return WithNativeModeNote(
        WithListing({{"all", all}}, "lineTypes", RoutingSide(context).GetLineTypes(all)),
        kLineTypesWhence);
}

ordered_json LineTypeImages(CommandContext& context) {
    RoutingSide(context).GetLineTypes(true);
    return WithNativeModeNote(
        WithListing(ordered_json::object(), "lineTypeImages", context.app.GetLineTypeImages()),
        kLineTypesWhence);
}

ordered_json UnassignedLineType(CommandContext& context) {
    return WithNativeModeNote(
        {{"unassignedLineType", Text(context.app.GetUnassignedLineType())}},
        "the unassigned line type comes from a managed server's line-type folders");
}

ordered_json ConnectionLineTypes(CommandContext& context) {
    if (context.request.discipline) {
        CheckDisciplineName(context, *context.request.discipline);
    }
    const std::string discipline = context.request.discipline.value_or("");
    return WithListing({{"discipline", discipline}}, "connectionLineTypes",
                       RoutingSide(context).GetConnectionLineTypes(UString(discipline)));
}

// Through the plug-in's exported interface, as another library of the host asks.
Vantor::SchematicReuso::ILibSchematicReusoInterface& ExportedInterface() {
    using Vantor::SchematicReuso::ILibSchematicReusoInterface;
    void* found = Vantor::System::LibraryCallbackRegistrant::GetInterfaceInternal(
        Vantor::SchematicReuso::kLibraryName, typeid(ILibSchematicReusoInterface).name());
    if (found == nullptr) {
        throw std::runtime_error("the plug-in registered no interface");
    }
    return *static_cast<ILibSchematicReusoInterface*>(found);
}

ordered_json FindLineType(CommandContext& context) {
    const std::string& text = context.request.text;
    return {{"text", text},
            {"lineType", Text(ExportedInterface().FindConnectionLineType(UString(text)))}};
}

ordered_json PipeSpecifications(CommandContext& context) {
    UString markedId;
    const UStringNoCaseMap listed = ListSpecifications(context, markedId);
    const bool marked = markedId != kNotMarked;
    const UString active = context.app.GetActivePipeSpecification();
    ordered_json specifications = ordered_json::array();
    for (const auto& [id, name] : listed) {
        specifications.push_back({{"id", Text(id)},
                                  {"name", Text(name)},
                                  {"marked", id.equal_i(markedId)},
                                  {"active", id.equal_i(active)}});
    }
    return {{"pipeSpecifications", specifications},
            {"markedId", marked ? Text(markedId) : ordered_json(nullptr)},
            {"activePipeSpecification", Text(active)}};
}

ordered_json SetSpecification(CommandContext& context) {
    const UString id = RequestedSpecificationId(context);
    const bool refresh = context.request.refresh;
    const UString before = RoutingSideSpecificationName();
    const bool changed = RoutingSide(context).SetActivePipeSpecification(id, refresh);
    ordered_json document = {{"specificationId", Text(id)},
                             {"refresh", refresh},
                             {"before", Text(before)},
                             {"after", Text(RoutingSideSpecificationName())},
                             {"changed", changed},
                             {"announcements", context.announcements.Heard()},
                             {"listenersTold", context.announcements.Any()}};
    if (!Managed()) {
        document["refusal"] = kNativeSpecificationRefusal;
    }
    return document;
}

// The disciplines a pipe stock can be asked for, each once: the application's, and every
// value of the "Discipline" attribute of a stock of the pipe stock classes, "Piping"
// standing for none, as the application reads them.
std::vector<std::string> PipeStockDisciplines(CommandContext& context) {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    };
    add("Piping");
    for (const UString& name : RoutingSide(context).GetDisciplines()) {
        add(name.utf8());
    }
    namespace Core = Vantor::Cavel::Core;
    const auto classIds = context.app.GetConfiguration().pipeStockClassIds;
    for (const auto& [classId, objects] :
         Core::ReusoUtils::GetClassICOsByClassIds(classIds, true)) {
        for (const auto& object : objects) {
            const UString id = Core::ReusoUtils::CombineICOSymbolId(classId, object->GetObjectId());
            const Core::SymbolAttributes attributes = Core::Utils::GetSymbolAttrs(id);
            if (const auto value = attributes.find(UString("Discipline"));
                value != attributes.end()) {
                add(value->second.empty() ? "Piping" : value->second.utf8());
            }
        }
    }
    return names;
}

// The application compares a pipe stock's discipline with letter case significant.
void CheckPipeStockDiscipline(CommandContext& context, const std::string& typed) {
    const std::vector<std::string> names = PipeStockDisciplines(context);
    if (std::find(names.begin(), names.end(), typed) == names.end()) {
        context.unknownNames.Add("discipline", typed, names);
    }
}

ordered_json PipeStocks(CommandContext& context) {
    const UString id = RequestedSpecificationId(context);
    if (context.request.discipline) {
        CheckPipeStockDiscipline(context, *context.request.discipline);
    }
    const UString discipline = context.request.discipline
                                   ? UString(*context.request.discipline)
                                   : RoutingSide(context).GetInitialDiscipline();
    ordered_json document =
        WithListing({{"specificationId", Text(id)}, {"discipline", Text(discipline)}}, "pipeStocks",
                    RoutingSide(context).GetPipeStocksWithSpecification(id, discipline));
    document["announcements"] = context.announcements.Heard();
    return WithNativeModeNote(std::move(document),
                              "pipe stocks come from a managed server's classification");
}

// The document of a listing the active specification narrows.
ordered_json OfActiveSpecification(CommandContext& context, const char* key,
                                   const UStringNoCaseMap& listing) {
    return WithListing({{"specificationId", Text(context.app.GetActivePipeSpecification())}}, key,
                       listing);
}

ordered_json OverStocks(CommandContext& context) {
    return WithNativeModeNote(
        OfActiveSpecification(context, "overStocks", RoutingSide(context).GetOverStocks()),
        "over stocks come from a managed server's classification");
}

ordered_json PortEquipments(CommandContext& context) {
    return OfActiveSpecification(context, "portEquipments",
                                 NavigatorSide(context).GetPortEquipments());
}

ordered_json Instrumentations(CommandContext& context) {
    return OfActiveSpecification(context, "instrumentations", context.app.GetInstrumentions());
}

// The routing side finds a specification by its exact name, of whatever discipline.
void CheckSpecificationName(CommandContext& context, const std::string& typed) {
    std::vector<std::string> names;
    for (const auto& specification : Vantor::Reference::RoutingSide::AllSpecifications()) {
        if (specification->Name().utf8() == typed) {
            return;
        }
        names.push_back(specification->Name().utf8());
    }
    context.unknownNames.Add("specification", typed, names);
}

// A class id a classification query names; in native mode there are no classes to name.
void CheckQueriedClass(CommandContext& context, const std::string& typed, const char* kind) {
    if (Managed()) {
        CheckClassName(context, typed, kind);
    }
}

ordered_json Relationships(CommandContext& context) {
    const std::string specification = context.request.specification.value_or("");
    const std::string& node = context.request.classId;
    CheckSpecificationName(context, specification);
    CheckQueriedClass(context, node, "node");
    std::vector<Vantor::Routing::AttributeRelationship> relationships;
    RoutingSide(context).GetAttributeRelationships(UString(specification), UString(node),
                                                   relationships);
    ordered_json nodeIds = ordered_json::array();
    for (const auto& relationship : relationships) {
        nodeIds.push_back(Text(relationship.GetLibraryNodeId()));
    }
    return WithNativeModeNote(
        {{"specification", specification}, {"libraryNodeId", node}, {"relationships", nodeIds}},
        "attribute relationships come from a managed server's specifications");
}

constexpr const char* kClassesWhence = "classes come from a managed server's classification";

ordered_json Parents(CommandContext& context) {
    const std::string& classId = context.request.classId;
    CheckQueriedClass(context, classId, "class");
    return WithNativeModeNote(
        {{"classId", classId},
         {"parentClassIds", TextList(context.app.GetParentClassIds(UString(classId)))}},
        kClassesWhence);
}

ordered_json ClassSymbols(CommandContext& context) {
    CheckQueriedClass(context, context.request.classId, "class");
    UStringNoCaseMap symbols;
    context.app.GetAllSymbolsByClass(UString(context.request.classId), symbols);
    return WithNativeModeNote(
        WithListing({{"classId", context.request.classId}}, "symbols", symbols), kClassesWhence);
}

ordered_json ClassPorts(CommandContext& context) {
    CheckQueriedClass(context, context.request.classId, "class");
    UStringNoCaseMap ports;
    context.app.GetAllPortsByClass(UString(context.request.classId), ports);
    return WithNativeModeNote(WithListing({{"classId", context.request.classId}}, "ports", ports),
                              kClassesWhence);
}

// The main object's id leads the list when the file names one (and comes again at its place
// among the objects when the file lists it there too).
ordered_json EquipmentIds(CommandContext& context) {
    const std::string& file = context.request.symbolId;
    const std::vector<UString> ids = NavigatorSide(context).GetSymbolIdsOfEquipments(UString(file));
    UString mainName;
    std::vector<UString> objectNames;
    Vantor::DiagrammingLibAuthor::GetIcoNamesInSymbolFile(UString(file), mainName, objectNames);
    const bool hasMain = !ids.empty() && !mainName.empty();
    return {{"symbolFile", file},
            {"symbolIds", TextList(ids)},
            {"mainSymbolId", hasMain ? Text(ids.front()) : ordered_json(nullptr)}};
}

ordered_json IsTee(CommandContext& context) {
    const std::string& name = context.request.text;
    return {{"name", name}, {"isTee", context.app.IsTee(UString(name))}};
}

}  // namespace

std::optional<UString> ListedSpecificationId(CommandContext& context, const std::string& typed) {
    const UStringNoCaseMap listed = ListedSpecifications(context);
    const std::optional<UString> id = SpecificationIdOf(listed, UString(typed));
    if (!id) {
        std::vector<std::string> names;
        for (const auto& entry : listed) {
            names.push_back(entry.second.utf8());
        }
        context.unknownNames.Add("specification", typed, names);
    }
    return id;
}

UString ResolveSpecificationId(CommandContext& context, const std::string& typed) {
    return ListedSpecificationId(context, typed).value_or(UString(typed));
}

UStringNoCaseMap ListedSpecifications(CommandContext& context) {
    UString markedId;
    return ListSpecifications(context, markedId);
}

void AddRoutingDataCommands(CommandTable& table) {
    table.insert({
        {"line-types", LineTypes},
        {"line-type-images", LineTypeImages},
        {"unassigned-line-type", UnassignedLineType},
        {"connection-line-types", ConnectionLineTypes},
        {"find-line-type", FindLineType},
        {"pipe-specs", PipeSpecifications},
        {"set-spec", SetSpecification},
        {"pipe-stocks", PipeStocks},
        {"over-stocks", OverStocks},
        {"relationships", Relationships},
        {"parents", Parents},
        {"ports", PortEquipments},
        {"instruments", Instrumentations},
        {"equipment-ids", EquipmentIds},
        {"is-tee", IsTee},
        {"class-symbols", ClassSymbols},
        {"class-ports", ClassPorts},
    });
}

}  // namespace ReusoInspect

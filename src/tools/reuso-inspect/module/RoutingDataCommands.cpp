// The routing side's commands: what the schematic and routing side asks the
// application for (line types, pipe specifications and stocks, port equipments,
// instrumentation, tees, classes), asked the way the routing side asks it.

#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "Commands.h"
#include "host/routing/AttributeRelationship.h"
#include "host/routing/ReuseLibraryDatabase.h"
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
// a listed name equal to it ignoring case selects its id; anything else is
// passed on as it is.
UString SpecificationIdOf(const UStringNoCaseMap& listed, const UString& typed) {
    if (const auto id = listed.find(typed); id != listed.end()) {
        return id->first;
    }
    for (const auto& [id, name] : listed) {
        if (name.equal_i(typed)) {
            return id;
        }
    }
    return typed;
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

ordered_json LineTypes(CommandContext& context) {
    const bool all = context.request.all;
    return WithListing({{"all", all}}, "lineTypes", RoutingSide(context).GetLineTypes(all));
}

ordered_json LineTypeImages(CommandContext& context) {
    RoutingSide(context).GetLineTypes(true);
    return WithListing(ordered_json::object(), "lineTypeImages", context.app.GetLineTypeImages());
}

ordered_json UnassignedLineType(CommandContext& context) {
    return {{"unassignedLineType", Text(context.app.GetUnassignedLineType())}};
}

ordered_json ConnectionLineTypes(CommandContext& context) {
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
    return {{"specificationId", Text(id)},
            {"refresh", refresh},
            {"before", Text(before)},
            {"after", Text(RoutingSideSpecificationName())},
            {"changed", changed},
            {"announcements", context.announcements.Heard()},
            {"listenersTold", context.announcements.Any()}};
}

ordered_json PipeStocks(CommandContext& context) {
    const UString id = RequestedSpecificationId(context);
    const UString discipline = context.request.discipline
                                   ? UString(*context.request.discipline)
                                   : RoutingSide(context).GetInitialDiscipline();
    ordered_json document =
        WithListing({{"specificationId", Text(id)}, {"discipline", Text(discipline)}}, "pipeStocks",
                    RoutingSide(context).GetPipeStocksWithSpecification(id, discipline));
    document["announcements"] = context.announcements.Heard();
    return document;
}

// The document of a listing the active specification narrows.
ordered_json OfActiveSpecification(CommandContext& context, const char* key,
                                   const UStringNoCaseMap& listing) {
    return WithListing({{"specificationId", Text(context.app.GetActivePipeSpecification())}}, key,
                       listing);
}

ordered_json OverStocks(CommandContext& context) {
    return OfActiveSpecification(context, "overStocks", RoutingSide(context).GetOverStocks());
}

ordered_json PortEquipments(CommandContext& context) {
    return OfActiveSpecification(context, "portEquipments",
                                 NavigatorSide(context).GetPortEquipments());
}

ordered_json Instrumentations(CommandContext& context) {
    return OfActiveSpecification(context, "instrumentations", context.app.GetInstrumentions());
}

ordered_json Relationships(CommandContext& context) {
    const std::string specification = context.request.specification.value_or("");
    const std::string& node = context.request.classId;
    std::vector<Vantor::Routing::AttributeRelationship> relationships;
    RoutingSide(context).GetAttributeRelationships(UString(specification), UString(node),
                                                   relationships);
    ordered_json nodeIds = ordered_json::array();
    for (const auto& relationship : relationships) {
        nodeIds.push_back(Text(relationship.GetLibraryNodeId()));
    }
    return {{"specification", specification}, {"libraryNodeId", node}, {"relationships", nodeIds}};
}

ordered_json Parents(CommandContext& context) {
    const std::string& classId = context.request.classId;
    return {{"classId", classId},
            {"parentClassIds", TextList(context.app.GetParentClassIds(UString(classId)))}};
}

ordered_json ClassSymbols(CommandContext& context) {
    UStringNoCaseMap symbols;
    context.app.GetAllSymbolsByClass(UString(context.request.classId), symbols);
    return WithListing({{"classId", context.request.classId}}, "symbols", symbols);
}

ordered_json ClassPorts(CommandContext& context) {
    UStringNoCaseMap ports;
    context.app.GetAllPortsByClass(UString(context.request.classId), ports);
    return WithListing({{"classId", context.request.classId}}, "ports", ports);
}

ordered_json EquipmentIds(CommandContext& context) {
    const std::string& file = context.request.symbolId;
    return {
        {"symbolFile", file},
        {"symbolIds", TextList(NavigatorSide(context).GetSymbolIdsOfEquipments(UString(file)))}};
}

ordered_json IsTee(CommandContext& context) {
    const std::string& name = context.request.text;
    return {{"name", name}, {"isTee", context.app.IsTee(UString(name))}};
}

}  // namespace

UString ResolveSpecificationId(CommandContext& context, const std::string& typed) {
    UString markedId;
    const UStringNoCaseMap listed = ListSpecifications(context, markedId);
    return SpecificationIdOf(listed, UString(typed));
}

UStringNoCaseMap ListedSpecifications(CommandContext& context) {
    UString markedId;
    return ListSpecifications(context, markedId);
}

std::optional<UString> ListedSpecificationId(CommandContext& context, const std::string& typed) {
    const UStringNoCaseMap listed = ListedSpecifications(context);
    const UString id = SpecificationIdOf(listed, UString(typed));
    if (listed.find(id) == listed.end()) {
        return std::nullopt;
    }
    return id;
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

#pragma once
// What the inspection module's commands share: the JSON forms of host texts and
// listings, and the table through which Inspect finds a command by its name.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "../Inspection.h"
#include "SpecificationAnnouncements.h"
#include "host/core/UString.h"
#include "host/core/UStringContainers.h"

namespace Vantor::SchematicReuso {
class SchematicApp;
}

namespace ReusoInspect {

inline nlohmann::ordered_json Text(const Vantor::UString& text) {
    return text.utf8();
}

inline nlohmann::ordered_json TextList(const std::vector<Vantor::UString>& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const Vantor::UString& text : list) {
        array.push_back(text.utf8());
    }
    return array;
}

// A map as a JSON object in the map's own order (a listing: id to name).
inline nlohmann::ordered_json TextMap(const Vantor::UStringNoCaseMap& map) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map) {
        object[key.utf8()] = value.utf8();
    }
    return object;
}

// What a command works with: the activated application, the request, and the
// announcements the routing side heard while the command ran.
struct CommandContext {
    Vantor::SchematicReuso::SchematicApp& app;
    const InspectionRequest& request;
    SpecificationAnnouncements& announcements;
};

// Command name to what it shows (the --json document without the diagnostics).
using CommandTable = std::map<std::string, std::function<nlohmann::ordered_json(CommandContext&)>>;

// Adds the routing side's commands: line types, pipe specifications and stocks,
// port equipments, instrumentation, tees and class listings.
void AddRoutingDataCommands(CommandTable& table);
// Adds the navigator's commands: the filtered tree, expansion and refresh.
void AddNavigatorCommands(CommandTable& table);
// Adds release-view, which gathers what diff compares through the commands in the table (so it
// is added after all of them).
void AddReleaseViewCommand(CommandTable& table);

// The specification id that what a person typed stands for, after listing the
// specifications as the routing side does: a listed id, else the id of a listed name
// equal to it ignoring case, else the text as it is.
Vantor::UString ResolveSpecificationId(CommandContext& context, const std::string& typed);

}  // namespace ReusoInspect

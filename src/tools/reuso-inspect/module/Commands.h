#pragma once
// What the inspection module's commands share: the JSON forms of host texts and
// listings, and the table through which Inspect finds a command by its name.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "../Inspection.h"
#include "../JsonMembers.h"
#include "SpecificationAnnouncements.h"
#include "UnknownNames.h"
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
        // A no-case map's keys differ even when letter case is ignored.
        AppendDistinctMember(object, key.utf8(), value.utf8());
    }
    return object;
}

// What a command works with: the activated application, the request, the
// announcements the routing side heard while the command ran, and the names it was given
// that match nothing.
struct CommandContext {
    Vantor::SchematicReuso::SchematicApp& app;
    const InspectionRequest& request;
    SpecificationAnnouncements& announcements;
    UnknownNames& unknownNames;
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
// equal to it ignoring case, else the text as it is, which is then an unknown name.
Vantor::UString ResolveSpecificationId(CommandContext& context, const std::string& typed);

// Names that must name something (KnownNames.cpp); each records an unknown name.
// A discipline of the application's configuration, letter case ignored as the application
// compares it.
void CheckDisciplineName(CommandContext& context, const std::string& typed);
// A class of the managed server (exact), of kind "class" or "node".
void CheckClassName(CommandContext& context, const std::string& typed, const char* kind);

// Whether the host runs in managed mode.
bool Managed();
// A query that only a managed server answers: in native mode the document gets a "note" that
// says where the answer comes from ("line types come from a managed server's folders") and
// that native mode has none; the inspector tells it on standard error.
nlohmann::ordered_json WithNativeModeNote(nlohmann::ordered_json document,
                                          const std::string& whence);
// Why a change of the pipe specification cannot be made in native mode.
inline constexpr const char* kNativeSpecificationRefusal =
    "pipe specifications change only with a managed server";

// The specifications as the routing side lists them (id to name; the entry for no
// specification has the empty id).
Vantor::UStringNoCaseMap ListedSpecifications(CommandContext& context);

// A symbol's attributes as the routing side reads them: [{"id", "name" (null when the
// attribute has no definition), "value"}].
nlohmann::ordered_json SymbolAttributes(Vantor::SchematicReuso::SchematicApp& app,
                                        const Vantor::UString& symbolId);

// The listed id that what a person typed stands for (a listed id, else a listed name equal
// to it ignoring case); nullopt when it stands for none of them, which is then an unknown
// name.
std::optional<Vantor::UString> ListedSpecificationId(CommandContext& context,
                                                     const std::string& typed);

}  // namespace ReusoInspect

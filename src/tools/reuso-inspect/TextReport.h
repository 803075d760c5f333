#pragma once
// Text output for people: a JSON report drawn as aligned "label  value" lines,
// nested objects and lists as indented sections. Labels are the JSON keys
// written as words ("appDisplayName" -> "App display name"), each thing named one
// way whatever the member's name ("libraryDir" -> "Library folder", "config" and
// "configure" -> "configuration", "spec" -> "specification", "quarn" -> "managed");
// keys of maps that hold library data (variable names, ids, listings) are shown as
// they are. Where there is no value (an empty text or key, null, an empty list) every
// command prints "(none)". A navigator tree is drawn as TreeText draws it.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace ReusoInspect {

void WriteTextReport(std::ostream& out, const nlohmann::ordered_json& report);
// "code  text" lines of the diagnostics array, for standard error.
void WriteDiagnostics(std::ostream& out, const nlohmann::ordered_json& diagnostics);
std::string LabelOf(const std::string& key);

}  // namespace ReusoInspect

#pragma once
// What text output shows of a command's report: the JSON document in a library administrator's
// words. Host codes become words (symbol types, attribute value types, the authoring type, the
// placement a button starts: DomainWords.h), names that only the host knows are left out (the
// placement button, the navigator's expansion mode: JSON keeps them), an absent discipline
// reads "all disciplines", the configuration shows the members the host's mode fills, and an
// equipment file's main object is marked. The "note" of a query the mode cannot answer is
// left out too: the inspector says it on standard error. JSON output is never changed here.

#include <nlohmann/json.hpp>
#include <string>

namespace ReusoInspect {

// command: as the command line names it; managed: whether the host ran in managed mode.
// The report's tree moves into the result (a library's tree is large); the rest is copied.
nlohmann::ordered_json ReportForPeople(const std::string& command, bool managed,
                                       nlohmann::ordered_json& report);

}  // namespace ReusoInspect

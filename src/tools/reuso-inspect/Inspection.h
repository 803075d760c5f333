#pragma once
// The inspection module's interface. The module links against the plug-in's
// exported classes, so the inspector loads it only after it has loaded the
// plug-in; it registers one Inspection object with the host's library-callback
// registry under the library name "libreusoinspect".

#include <nlohmann/json.hpp>
#include <string>

namespace ReusoInspect {

inline constexpr const char* kInspectionLibraryName = "libreusoinspect";

struct InspectionRequest {
    std::string command;           // "identity", "config", "attributes", "check"
    std::string discipline;        // attributes: the discipline, empty for all
    std::string symbolId;          // symbol, select, insert, edit
    bool withoutWorkPart = false;  // insert: as a host with no work part
};

class Inspection {
public:
    // What the command shows, as the JSON document of --json output (without
    // the diagnostics, which the inspector adds). Throws std::invalid_argument
    // for a command the module does not know.
    virtual nlohmann::ordered_json Inspect(const InspectionRequest& request) = 0;

protected:
    ~Inspection() = default;
};

}  // namespace ReusoInspect

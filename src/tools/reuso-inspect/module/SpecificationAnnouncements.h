#pragma once
// Stands in for the routing side's listener to changes of the current pipe
// specification: on each announcement it notes the routing side's current
// specification name, then lets the application filter the navigator
// (ApplyFilter), as the routing side does, and notes whether that filtered it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vantor::CavelReuso {
class IApplication;
}

namespace ReusoInspect {

class SpecificationAnnouncements {
public:
    // Adds the listener to the routing side on the first call; it asks routingSide,
    // which must outlive the process's announcements. Later calls change nothing.
    void Listen(Vantor::CavelReuso::IApplication& routingSide);
    // Forgets what was heard so far.
    void Forget();

    bool Any() const { return !heard.empty(); }
    // [{"specification": name, "navigatorFiltered": bool}] in the order heard.
    nlohmann::ordered_json Heard() const;

private:
    struct Announcement {
        std::string specification;
        bool navigatorFiltered;
    };

    void Hear();

    Vantor::CavelReuso::IApplication* routingSide = nullptr;
    std::vector<Announcement> heard;
};

}  // namespace ReusoInspect

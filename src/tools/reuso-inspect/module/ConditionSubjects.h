#pragma once
// Which symbol an internal condition report was about. The application's report
// (ERROR_assertion_failed) names only its own source line; the inspector knows what it was
// asking the application when the report came, and notes it here. Reports the application
// raised while nobody asked about a symbol (activation, the navigator's own walk) are about
// none.

#include <cstddef>
#include <string>
#include <vector>

namespace ReusoInspect {

class ConditionSubjects {
public:
    // While one lives, the reports the application raises are about symbolId (an inner
    // scope's symbol wins over an outer one's).
    class AskingAbout {
    public:
        explicit AskingAbout(std::string symbolId);
        ~AskingAbout();
        AskingAbout(const AskingAbout&) = delete;
        AskingAbout& operator=(const AskingAbout&) = delete;

    private:
        std::string symbolId;
        std::size_t reportsBefore;
    };

    // For each report the reference host recorded so far, in order, the symbol it was about;
    // empty where none.
    static std::vector<std::string> All();
};

}  // namespace ReusoInspect

#include "ConditionSubjects.h"

#include "host/reference/Diagnostics.h"

namespace ReusoInspect {

namespace {

std::size_t ReportCount() {
    return Vantor::Reference::Diagnostics::Assertions().size();
}

// The subject of each report, as far as one is known; shorter than the reports while the
// latest were about none.
std::vector<std::string>& Subjects() {
    static std::vector<std::string> subjects;
    return subjects;
}

}  // namespace

ConditionSubjects::AskingAbout::AskingAbout(std::string symbolId)
    : symbolId(std::move(symbolId)), reportsBefore(ReportCount()) {}

ConditionSubjects::AskingAbout::~AskingAbout() {
    std::vector<std::string>& subjects = Subjects();
    const std::size_t reportsAfter = ReportCount();
    if (subjects.size() < reportsAfter) {
        subjects.resize(reportsAfter);
    }
    for (std::size_t i = reportsBefore; i < reportsAfter; ++i) {
        if (subjects[i].empty()) {
            subjects[i] = symbolId;
        }
    }
}

std::vector<std::string> ConditionSubjects::All() {
    std::vector<std::string> all = Subjects();
    all.resize(ReportCount());
    return all;
}

}  // namespace ReusoInspect

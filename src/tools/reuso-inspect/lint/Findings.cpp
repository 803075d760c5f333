/*
 * Error and Warning only fix the severity; both go through Add, which alone decides whether a
 * finding is listed.
 */
#include "Findings.h"

namespace ReusoInspect {

void Findings::Error(const std::string& code, const Place& place, const std::string& message) {
    Add({Finding::Severity::Error, code, place, message});
}

void Findings::Warning(const std::string& code, const Place& place, const std::string& message) {
    Add({Finding::Severity::Warning, code, place, message});
}

void Findings::Add(Finding finding) {
    // The key copies the strings, so the finding can be moved afterwards; no line counts as 0.
    const Key key{static_cast<int>(finding.severity), finding.code, finding.place.file,
                  finding.place.line.value_or(0), finding.message};
    if (listed.insert(key).second) {
        list.push_back(std::move(finding));
    }
}

}  // namespace ReusoInspect

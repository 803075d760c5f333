#pragma once
// One run of the inspector: sets the reference host up from the profile, makes the
// scratch folder for the host's temporary files, loads the plug-in and the inspection
// module as the host does, runs the command and writes its answer (text for people, or one
// JSON document, whose texts and keys are in their readable form, ReadableText.h; text output
// and standard error get that form from main's ReadableStream), then tells the exit status:
//   0 the command ran and found nothing wrong;
//   1 it ran and a script should notice: check found a diagnostic or an error (with
//     --strict a warning too), a symbol id of symbol, select, insert or edit names nothing
//     in the library, find-line-type found no line type, or diff-specs was given a
//     specification that matches none listed (other commands show
//     diagnostics without making them their outcome);
//   2 it could not run (an unusable profile, snapshot, plug-in or HTML file).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HostProfile.h"
#include "Options.h"
#include "lint/LibraryLint.h"

namespace ReusoInspect {

class Inspector {
public:
    explicit Inspector(Options options);

    // Runs the command; throws std::exception for what makes it unusable (status 2).
    int Run();

private:
    // What the command answered, before it is written.
    struct Answer {
        nlohmann::ordered_json report;  // the command's document
        nlohmann::ordered_json diagnostics;
        nlohmann::ordered_json conditions;
        std::optional<LintReport> lint;                               // check
        std::vector<std::pair<std::string, std::string>> unknownIds;  // id, why
    };

    // Loads the plug-in and the inspection module and runs the command.
    Answer Ask(const HostProfile& profile) const;
    bool Noticed(const Answer& answer) const;
    void WriteJson(Answer& answer) const;
    void WriteText(const Answer& answer, bool managed) const;
    // The command's report; several symbols' reports one after another.
    void WriteReports(const nlohmann::ordered_json& report) const;
    // Native symbol paths typed relative to where the command was given, made absolute
    // (the host runs in the profile's folder).
    void AnchorNativeIds(bool managed);
    // The symbol ids that name nothing, with why.
    std::vector<std::pair<std::string, std::string>> UnknownIds(bool managed) const;
    // Tells each of them on standard error, after the command's output.
    void SayUnknownIds(const Answer& answer) const;
    bool IsSymbolCommand() const;
    // The library check of check, with progress on a terminal's standard error.
    LintReport Check(const HostProfile& profile) const;

    Options options;
    const std::string startFolder;  // where the command was given
};

}  // namespace ReusoInspect

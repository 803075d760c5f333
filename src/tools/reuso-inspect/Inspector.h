#pragma once
// One run of the inspector: chooses the host profile (ProfileDiscovery.h), sets the reference
// host up from it, makes the scratch folder for the host's temporary files, loads the plug-in
// and the inspection module as the host does, runs the command and writes its answer (text
// for people, or one JSON document, whose texts and keys are in their readable form,
// ReadableText.h; text output and standard error get that form from main's ReadableStream),
// then tells the exit status:
//   0 the command ran and found nothing wrong;
//   1 it ran and a script should notice: check found a diagnostic or an error (with
//     --strict a warning too), an id or a name the command was given names nothing in the
//     library (diff-specs: a specification that matches none listed), a change it was asked for
//     cannot be made in this mode, or find-line-type found no line type (other commands show
//     diagnostics without making them their outcome);
//   2 it could not run (an unusable profile, snapshot, plug-in or HTML file); with --json a
//     JSON document still says why. For check a profile or snapshot the host refuses is a
//     finding (status 1).
// Every report names what it inspected: the text's first line, and "profile",
// "profileSource" and "library" (the library folder, or in managed mode the server snapshot)
// in JSON.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HostProfile.h"
#include "Options.h"
#include "ProfileDiscovery.h"
#include "lint/LibraryLint.h"
#include "lint/SymbolIdLookup.h"

namespace ReusoInspect {

class Inspector {
public:
    explicit Inspector(Options options);

    // Runs the command; what makes it unusable is said on standard error, or with --json in
    // the JSON document, and gives status 2.
    int Run();

private:
    // What the command answered, before it is written.
    struct Answer {
        nlohmann::ordered_json report;  // the command's document
        nlohmann::ordered_json diagnostics;
        nlohmann::ordered_json conditions;
        std::optional<LintReport> lint;  // check
        std::vector<std::pair<std::string, SymbolIdLookup::Unknown>> unknownIds;
    };

    int RunCommand();
    // Loads the plug-in and the inspection module and runs the command.
    Answer Ask(const HostProfile& profile);
    // A profile or snapshot the host refused: check's one finding, else status 2.
    int Refused(const ProfileError& error);
    // What could not be used, on standard error or as the JSON document; status 2.
    int Unusable(const std::string& message, const std::optional<Place>& place) const;
    // Writes the answer in the output asked for; the exit status.
    int Write(Answer& answer) const;
    // The folder check's SARIF and JUnit reports name files relative to: the native library
    // folder, or the managed snapshot's; empty without a library.
    std::string ReportFolder() const;
    bool Noticed(const Answer& answer) const;
    // Writes the answer's JSON document; the answer's report is moved into it.
    void WriteJson(Answer& answer) const;
    void WriteText(Answer& answer, bool managed) const;
    // The first line of text output: what is inspected, with which profile; written once.
    std::string HeadLine() const;
    void ShowHeadLine() const;
    // The document's head: "profile", "profileSource" and "library".
    nlohmann::ordered_json Head() const;
    // The command's report; several symbols' reports one after another.
    void WriteReports(const nlohmann::ordered_json& report) const;
    // Native symbol paths typed relative to where the command was given, made absolute
    // (the host runs in the profile's folder).
    void AnchorNativeIds(bool managed);
    // The ids the command was given that the library must have (symbol ids, the file of
    // equipment-ids).
    std::vector<std::string> IdsToFind() const;
    bool TakesIds() const;
    std::vector<std::pair<std::string, SymbolIdLookup::Unknown>> UnknownIds(bool managed) const;
    // Tells each id and name that names nothing, and a refused change, on standard error,
    // after the command's output.
    void SayUnknown(const Answer& answer) const;
    bool IsSymbolCommand() const;
    // tree --html -: standard output is the page's alone.
    bool PageOnStandardOutput() const;
    bool IsCheck() const { return options.request.command == "check"; }
    // The library check of check, with progress on a terminal's standard error.
    LintReport Check(const HostProfile& profile, const Answer& answer) const;

    Options options;
    const std::string startFolder;           // where the command was given
    const std::string givenTemporaryFolder;  // the TMPDIR the command was given
    ProfileChoice profileChoice;
    std::optional<std::string> library;  // what the report names as inspected
    bool managed = false;
    mutable bool headLineShown = false;
};

}  // namespace ReusoInspect

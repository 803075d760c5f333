/*
 * Turns a lint report and the plug-in's diagnostics into one SARIF run. Document puts the
 * diagnostics into the invocation as notifications and takes the rest from Rules and Results;
 * Results has Location name each finding's file. Rules and Results each derive the code list
 * through RuleCodes from the same lint report, which is what makes a result's ruleIndex point at
 * its rule. The report is held by reference, so it must outlive this object and stay unchanged
 * during the call.
 */
#include "SarifReport.h"

#include <cctype>
#include <cstdio>

#include "FolderRelative.h"
#include "lint/FindingCodes.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

constexpr const char* kSchema =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";
constexpr const char* kLibraryBase = "LIBRARY";

// A path as a URI reference: every byte but the unreserved characters and "/" percent-encoded,
// so that spaces and names in any encoding survive.
std::string UriOfPath(const std::string& path) {
    std::string uri;
    for (const char c : path) {
        // isalnum needs a non-negative value, and a negative char would print as more than two
        // hexadecimal digits.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            uri += c;
        } else {
            // Room for the percent sign, two digits and the terminating null: a space becomes %20.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri;
}

// A file's URI: file:///... for an absolute path, a relative reference otherwise.
std::string FileUri(const std::string& path) {
    return (path.empty() || path[0] != '/' ? "" : "file://") + UriOfPath(path);
}

const char* Level(Finding::Severity severity) {
    return severity == Finding::Severity::Error ? "error" : "warning";
}

// The index of a code among the rules; codes the table lacks follow it in order of
// appearance.
std::size_t RuleIndex(const std::vector<std::string>& codes, const std::string& code) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == code) {
            return i;
        }
    }
    // The size, one past the last index, means not found; RuleCodes tests for it before it adds a
    // code.
    return codes.size();
}

// The table's codes come first, in table order, so their indexes do not depend on the findings. An
// unknown code is added once, however many findings carry it.
std::vector<std::string> RuleCodes(const LintReport& lint) {
    std::vector<std::string> codes;
    for (const FindingCode& known : FindingCodes()) {
        codes.push_back(known.code);
    }
    for (const Finding& finding : lint.findings) {
        if (RuleIndex(codes, finding.code) == codes.size()) {
            codes.push_back(finding.code);
        }
    }
    return codes;
}

}  // namespace

ordered_json SarifReport::Document(const ordered_json& diagnostics, int exitStatus) const {
    ordered_json notifications = ordered_json::array();
    for (const ordered_json& diagnostic : diagnostics) {
        // A diagnostic displayed as "error" with code 5 and text "no file" gives "error 5: no
        // file" at level error; every other display value becomes a warning.
        const bool error = diagnostic.at("display") == "error";
        notifications.push_back({{"message",
                                  {{"text", diagnostic.at("display").get<std::string>() + " " +
                                                std::to_string(diagnostic.at("code").get<int>()) +
                                                ": " + diagnostic.at("text").get<std::string>()}}},
                                 {"level", error ? "error" : "warning"}});
    }
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, so
    // the one-element lists here are made with ordered_json::array.
    ordered_json run = {
        {"tool",
         {{"driver",
           {{"name", "reuso-inspect"}, {"version", REUSO_INSPECT_VERSION}, {"rules", Rules()}}}}},
        {"invocations", ordered_json::array({{{"executionSuccessful", true},
                                              {"exitCode", exitStatus},
                                              {"toolExecutionNotifications", notifications}}})},
    };
    if (!libraryFolder.empty()) {
        // The closing slash matters: when a relative URI is resolved, whatever follows the base's
        // last slash is dropped, which would be the library folder's own name.
        run["originalUriBaseIds"] = {{kLibraryBase, {{"uri", FileUri(libraryFolder) + "/"}}}};
    }
    run["results"] = Results();
    return {{"$schema", kSchema}, {"version", "2.1.0"}, {"runs", ordered_json::array({run})}};
}

ordered_json SarifReport::Rules() const {
    ordered_json rules = ordered_json::array();
    for (const std::string& code : RuleCodes(lint)) {
        // Stays for a code that the table lacks, so such a rule still has a description.
        std::string description = "A finding of the library check";
        for (const FindingCode& known : FindingCodes()) {
            if (known.code == code) {
                description = known.description;
            }
        }
        rules.push_back({{"id", code}, {"shortDescription", {{"text", description}}}});
    }
    return rules;
}

ordered_json SarifReport::Results() const {
    const std::vector<std::string> codes = RuleCodes(lint);
    ordered_json results = ordered_json::array();
    for (const Finding& finding : lint.findings) {
        results.push_back({{"ruleId", finding.code},
                           {"ruleIndex", RuleIndex(codes, finding.code)},
                           {"level", Level(finding.severity)},
                           {"message", {{"text", finding.message}}},
                           {"locations", ordered_json::array({Location(finding.place)})}});
    }
    return results;
}

ordered_json SarifReport::Location(const Place& place) const {
    ordered_json artifact;
    if (const auto relative = FolderRelative(place.file, libraryFolder)) {
        artifact = {{"uri", UriOfPath(*relative)}, {"uriBaseId", kLibraryBase}};
    } else {
        artifact = {{"uri", FileUri(place.file)}};
    }
    ordered_json physical = {{"artifactLocation", std::move(artifact)}};
    // Without a known line the region is left out and the result refers to the file as a whole.
    if (place.line) {
        physical["region"] = {{"startLine", *place.line}};
    }
    return {{"physicalLocation", std::move(physical)}};
}

}  // namespace ReusoInspect

#pragma once
// Which schematic library configuration file the application reads, found as the
// application finds it but told in the terms a person fixes: the file itself (in managed
// mode the server's dataset file, never the downloaded copy), the preference that names it
// and what is wrong with that preference.
//
// The managed source applies when the host runs in managed mode and the preference
// Schematic_Library_ConfigurationFile_Rules is the integer 0: then the preference
// Schematic_Library_ConfigurationFile_Quarn names the server's item revision
// (@DB/ITEM/REVISION) whose latest "Text" dataset is the file. Otherwise the preference
// Schematic_Library_ConfigurationFile_WIN is the file's path, environment references
// expanded and relative to the profile's folder.

#include <optional>
#include <string>

#include "LintContext.h"

namespace ReusoInspect {

struct ConfigurationLocation {
    bool managedSource = false;
    std::string file;  // empty when no file is named
    Place namedAt;     // the preference in the profile
};

class ConfigurationLocator {
public:
    explicit ConfigurationLocator(LintContext& context) : context(context) {}

    // Reports what keeps the application from a file (missing-preference,
    // undefined-variable, unknown-item, missing-dataset).
    ConfigurationLocation Locate();

    // Whether the host's preferences take the file from the managed server.
    static bool ManagedSource(bool managedMode);
    // The preference that names the file when it is not set; nothing when it is set.
    static std::optional<std::string> UnsetPreference(bool managedMode);

private:
    std::optional<std::string> TextPreference(const std::string& name, const Place& place);
    void LocateNative(ConfigurationLocation& location);
    void LocateManaged(ConfigurationLocation& location);

    LintContext& context;
};

}  // namespace ReusoInspect

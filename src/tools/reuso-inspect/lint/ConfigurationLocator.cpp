/*
 * Finds the schematic library configuration file by way of the host's preferences and reports what
 * stands in the way. Locate first settles which of two sources applies, then the place of the
 * preference that names the file, and hands both to LocateNative or LocateManaged, which fill in
 * the file. Where a step fails, the file stays empty and the finding points at that preference.
 */
#include "ConfigurationLocator.h"

#include "EnvironmentText.h"
#include "ServerView.h"
#include "host/managedserver/ManagedPartName.h"
#include "host/reference/Preferences.h"

namespace ReusoInspect {

namespace {

using Vantor::Reference::Preferences;

constexpr const char* kRules = "Schematic_Library_ConfigurationFile_Rules";
constexpr const char* kNativeFile = "Schematic_Library_ConfigurationFile_WIN";
constexpr const char* kManagedItem = "Schematic_Library_ConfigurationFile_Quarn";

// Locate and UnsetPreference both take the name from here, so they agree on which preference
// counts for a source.
const char* SourcePreference(bool managedSource) {
    return managedSource ? kManagedItem : kNativeFile;
}

}  // namespace

bool ConfigurationLocator::ManagedSource(bool managedMode) {
    const std::optional<Preferences::Value> rules = Preferences::Find(kRules);
    // The pointer is null when the preference is unset or holds another type, so a text "0" does
    // not select the managed source; only the integer 0 does, and only in managed mode.
    const int* number = rules ? std::get_if<int>(&*rules) : nullptr;
    return managedMode && number != nullptr && *number == 0;
}

// Asks only whether the preference is set. One that holds a number counts as set here, though
// TextPreference turns it down when the file is located.
std::optional<std::string> ConfigurationLocator::UnsetPreference(bool managedMode) {
    const char* name = SourcePreference(ManagedSource(managedMode));
    return Preferences::Find(name) ? std::nullopt : std::optional<std::string>(name);
}

ConfigurationLocation ConfigurationLocator::Locate() {
    ConfigurationLocation location;
    location.managedSource = ManagedSource(context.settings.managed);
    // Must come before either Locate method is called, since both report their findings at
    // namedAt.
    location.namedAt = context.profile.Preference(SourcePreference(location.managedSource));
    if (location.managedSource) {
        LocateManaged(location);
    } else {
        LocateNative(location);
    }
    return location;
}

// Gives the preference's text or reports why there is none, so callers return on an empty result
// without a finding of their own.
std::optional<std::string> ConfigurationLocator::TextPreference(const std::string& name,
                                                                const Place& place) {
    const std::optional<Preferences::Value> value = Preferences::Find(name);
    if (!value) {
        context.findings.Error("missing-preference", place,
                               "preference " + name +
                                   " is not set, so the application reads no schematic library "
                                   "configuration file");
        return std::nullopt;
    }
    if (const std::string* text = std::get_if<std::string>(&*value)) {
        return *text;
    }
    context.findings.Error("missing-preference", place,
                           "preference " + name + " is a number; it must name a file");
    return std::nullopt;
}

void ConfigurationLocator::LocateNative(ConfigurationLocation& location) {
    const std::optional<std::string> text = TextPreference(kNativeFile, location.namedAt);
    if (!text) {
        return;
    }
    const ExpandedText expanded = EnvironmentText::Expand(*text);
    // One finding for each undefined name, so a path with two unknown variables gives two.
    for (const std::string& name : expanded.undefined) {
        context.findings.Error("undefined-variable", location.namedAt,
                               "preference " + std::string(kNativeFile) + " (\"" + *text +
                                   "\") refers to $" + name + ", which no variable defines");
    }
    // A partly expanded path is never used: one undefined reference is enough to leave the file
    // empty, which stands for no file named.
    if (expanded.undefined.empty() && !expanded.text.empty()) {
        location.file = LibraryFolders::Key(expanded.text);
    }
}

void ConfigurationLocator::LocateManaged(ConfigurationLocation& location) {
    const std::optional<std::string> text = TextPreference(kManagedItem, location.namedAt);
    if (!text) {
        return;
    }
    const std::string preference = "preference " + std::string(kManagedItem);
    const std::optional<std::string> partName =
        Vantor::Reference::Server::ManagedPartName::Decode(*text);
    const ServerView server;
    // The item is null both for a text that does not decode and for an item that is not found, so
    // the chain below has to test partName first to tell the two apart.
    const ServerView::Item* item = partName ? server.FindItem(*partName) : nullptr;
    if (!partName) {
        context.findings.Error("unknown-item", location.namedAt,
                               preference + " is \"" + *text +
                                   "\", which is no managed part-file name (@DB/ITEM/REVISION)");
    } else if (item == nullptr) {
        context.findings.Error(
            "unknown-item", location.namedAt,
            preference + " names " + *text + ", an item revision the server does not have");
    } else if (const ServerView::Dataset* dataset = ServerView::LatestDataset(*item, "Text")) {
        // The dataset's path is taken as it stands; the expansion of environment references
        // belongs to the native source alone.
        location.file = dataset->path;
    } else {
        context.findings.Error(
            "missing-dataset", location.namedAt,
            preference + " names " + *text + ", whose item revision has no \"Text\" dataset");
    }
}

}  // namespace ReusoInspect

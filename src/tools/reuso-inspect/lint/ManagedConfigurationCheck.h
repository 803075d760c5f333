#pragma once
// The check of a managed library configuration (root PIDQuarnLibraryConfiguration, keys as
// child elements; or the older Quarninformation, keys as attributes of the root) against
// the server: every class, folder, instance and attribute id it names must be one the server
// has.
//   - the classification root class and the specification folder: an error when unknown or
//     not named (the application reports and clears them);
//   - a class or folder list (pipe stocks, over stocks, tees, nozzles, instrumentation,
//     hidden classes, line-type folders): an unknown id is a warning while another id of the
//     list is known (the application uses those), an error when none is; an id listed twice
//     is a warning;
//   - a generic instance: an error when the server has no object of that id, and when none
//     is named where the application requires one (the generic tee and nozzle; with
//     instrumentation, 5.2.7 on, the generic instrument tees, nozzle and symbol too);
//   - an attribute id (symbol name, proxy, pipe stock name): not a whole number is an error,
//     one without an attribute definition on the server a warning.
// A file in the older format is a warning of its own that names the command that upgrades it.

#include <string>
#include <vector>

#include "LintContext.h"
#include "ManagedConfigurationKeys.h"

namespace ReusoInspect {

// What the rest of the check needs from the configuration.
struct ManagedConfiguration {
    int symbolNameAttributeId = 0;
    int proxyAttributeId = 0;
    std::vector<std::string> lineTypeFolderIds;  // the ones the server has
};

class ManagedConfigurationCheck {
public:
    explicit ManagedConfigurationCheck(LintContext& context) : context(context) {}

    // Checks the parsed configuration at path (root PIDQuarnLibraryConfiguration or
    // Quarninformation).
    ManagedConfiguration Check(const std::string& path, const LibraryFile& file);

    using Kind = ManagedKeyKind;
    using Key = ManagedKey;
    struct Entry {
        std::string id;
        Place place;
    };

private:
    std::vector<Entry> Entries(const Key& key, const std::string& path,
                               const LibraryFile& file) const;
    void CheckKey(const Key& key, const std::vector<Entry>& entries, bool named,
                  ManagedConfiguration& configuration);
    void CheckList(const Key& key, const std::vector<Entry>& entries);
    void CheckSingle(const Key& key, const Entry& entry, ManagedConfiguration& configuration);
    bool Known(Kind kind, const std::string& id) const;
    // Whether the application requires the key to name something.
    bool Required(Kind kind) const;
    // The key as the file's format spells it.
    const char* NameOf(const Key& key) const;

    LintContext& context;
    bool older = false;  // the file is in the older format
};

}  // namespace ReusoInspect

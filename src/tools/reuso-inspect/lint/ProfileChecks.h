#pragma once
// What the host's own settings name besides the configuration file:
//   - the process variable PID_TEE_DIR (read in native mode): a list of tee folders that
//     must exist;
//   - the preference Schematic_SpecificationsFolder_WIN: a folder that must exist, whose
//     ".xml" files are the native specifications (each must parse with the root
//     Specification, or the routing side leaves it out; its "disciplines" must be whole
//     numbers, or the routing side ignores them).
// Findings name the profile and the line that sets the value.

#include "LintContext.h"

namespace ReusoInspect {

class ProfileChecks {
public:
    explicit ProfileChecks(LintContext& context) : context(context) {}

    // nativeEntries: the application reads the native entries (not the managed
    // configuration), PID_TEE_DIR among them.
    void Check(bool nativeEntries);

private:
    void CheckTeeFolders();
    void CheckSpecifications();

    LintContext& context;
};

}  // namespace ReusoInspect

/*
 * Turns configured path texts into usable paths by letting the host expand their references and
 * then checking the result on disk. Both resolving functions expand first and silently drop what
 * does not exist, so callers see no error.
 */
#include "schematicreuso/no/ind/SchematicReuso_EnvironmentReference.h"

#include "host/files/CFI.h"
#include "host/reuseutils/ReusoUtils.h"
#include "schematicreuso/no/ind/SchematicReuso_HostText.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;

UString ExpandEnvironmentReferences(const UString& text) {
    HostText expanded;
    ReusoUtils::AskFullPathOfEnv(text.utf8_str(), expanded.Out());
    return expanded.ToUString();
}

void ResolveExisting(const UString& reference, ResolvedKind kind, UString& member) {
    const UString expanded = ExpandEnvironmentReferences(reference);
    // Both host queries return 0 when the item exists, so nonzero means missing.
    const int missing = kind == ResolvedKind::File ? CFI_ask_file_exist(expanded.utf8_str())
                                                   : CFI_ask_directory_exist(expanded.utf8_str());
    if (missing == 0) {
        member = expanded;
    }
}

void ResolveExistingDirectories(const UString& reference, UStringList& member) {
    const UString expanded = ExpandEnvironmentReferences(reference);
    HostTextArray directories;
    // Out() resets the count before the host call fills both outputs, so the order in which the
    // arguments are evaluated does not matter.
    ReusoUtils::UnpackPathToDirs(expanded.utf8_str(), directories.OutCount(), directories.Out());
    for (int i = 0; i < directories.Count(); ++i) {
        if (CFI_ask_directory_exist(directories[i]) == 0) {
            member.push_back(UString::from_locale(directories[i]));
        }
    }
}

}  // namespace Vantor::SchematicReuso

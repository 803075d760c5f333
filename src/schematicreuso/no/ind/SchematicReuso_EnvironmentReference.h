#pragma once
// Resolution of environment references through the host's path expansion.

#include "host/core/UString.h"
#include "host/core/UStringContainers.h"

namespace Vantor::SchematicReuso {

// text with its "$" references expanded by the host.
UString ExpandEnvironmentReferences(const UString& text);

enum class ResolvedKind { File, Directory };

// Expands reference and, when the result names an existing file or directory,
// assigns it to member; otherwise member is left as it was.
void ResolveExisting(const UString& reference, ResolvedKind kind, UString& member);
// Expands reference, splits it into directories and appends the existing ones, in order.
void ResolveExistingDirectories(const UString& reference, UStringList& member);

}  // namespace Vantor::SchematicReuso

#pragma once
// The inspector's part of a release view (the inspection module's release-view gathers the
// rest, module/ReleaseViewCommand.cpp): the library check's findings, when they were asked
// for, as the kind "findings" (key [severity, code, file, message], value {"line"}); and every
// text that names a place in the profile's folder written relative to it ("app/library/...",
// the folder itself "."), so that two copies of one library in different places give the same
// view. A place is only taken where the folder's path starts a path in the text (at its start
// or after a character that no path holds) and ends at a "/" or where the path does.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "lint/LibraryLint.h"

namespace ReusoInspect {

void CompleteReleaseView(nlohmann::ordered_json& view, const std::optional<LintReport>& lint,
                         const std::string& profileFolder);

// text with every place in folder written relative to it.
std::string RelativeToFolder(const std::string& text, const std::string& folder);

}  // namespace ReusoInspect

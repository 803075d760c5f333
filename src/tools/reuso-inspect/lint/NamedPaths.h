#pragma once
// The files and folders that a configuration text names: the text's environment references
// expanded (a name no variable defines is an undefined-variable finding, and the text then
// names nothing), relative paths taken from the profile's folder (where the host runs), and
// each path checked to exist (missing-file, missing-folder; a folder listed twice in one
// list is a duplicate-entry warning). what names the text in the messages ("the generic
// Nozzle of discipline Piping").

#include <optional>
#include <string>
#include <vector>

#include "LintContext.h"

namespace ReusoInspect {

class NamedPaths {
public:
    explicit NamedPaths(LintContext& context) : context(context) {}

    // The absolute path the text names; nothing for an empty text or an undefined variable.
    std::optional<std::string> Path(const std::string& text, const Place& place,
                                    const std::string& what);
    // The existing file the text names.
    std::optional<std::string> File(const std::string& text, const Place& place,
                                    const std::string& what);
    // The existing folder the text names (not expanded when expand is false: the text is
    // used as written).
    std::optional<std::string> Folder(const std::string& text, const Place& place,
                                      const std::string& what, bool expand = true);
    // The existing folders of the path list the text names, in order, each once.
    std::vector<std::string> Folders(const std::string& text, const Place& place,
                                     const std::string& what);

private:
    bool IsFolder(const std::string& path, const Place& place, const std::string& what,
                  const std::string& note = "");

    LintContext& context;
};

}  // namespace ReusoInspect

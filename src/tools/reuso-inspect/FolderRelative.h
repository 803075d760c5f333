#pragma once
// A file's path relative to a folder it lies in ("symbols/valves/gate_valve.xml" in the library
// folder), for reports that name files the way a repository does; nothing for a file outside
// the folder (or no folder).

#include <optional>
#include <string>

namespace ReusoInspect {

inline std::optional<std::string> FolderRelative(const std::string& file,
                                                 const std::string& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    return file.substr(prefix.size());
}

}  // namespace ReusoInspect

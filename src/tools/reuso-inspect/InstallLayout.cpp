#include "InstallLayout.h"

#include <filesystem>

namespace ReusoInspect {

namespace fs = std::filesystem;

InstallLayout InstallLayout::Find() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    const fs::path prefix = executable.parent_path().parent_path();
    const fs::path libraries = prefix / "lib" / "schematicreuso";
    const fs::path example =
        prefix / "share" / "schematicreuso" / "examples" / "native" / "profile.json";
    // The build tree has the same bin and lib folders, but its examples are the sources'.
    if (!error && fs::is_regular_file(libraries / REUSO_PLUGIN_FILE_NAME, error) &&
        fs::is_regular_file(example, error)) {
        return {(libraries / REUSO_PLUGIN_FILE_NAME).string(),
                (libraries / REUSO_INSPECTION_FILE_NAME).string(), example.string()};
    }
    return {REUSO_DEFAULT_PLUGIN, REUSO_DEFAULT_INSPECTION, REUSO_DEFAULT_PROFILE};
}

}  // namespace ReusoInspect

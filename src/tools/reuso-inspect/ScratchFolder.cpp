#include "ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace ReusoInspect {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::optional<std::string>& keep, const std::string& givenBase) {
    if (keep) {
        std::error_code error;
        fs::create_directories(*keep, error);
        if (!fs::is_directory(*keep)) {
            throw std::runtime_error("--keep-files: cannot make the folder " + *keep +
                                     (error ? ": " + error.message() : std::string()));
        }
        path = *keep;
    } else {
        const char* now = std::getenv("TMPDIR");
        const std::string base = now && *now ? now : !givenBase.empty() ? givenBase : "/tmp";
        std::string pattern = fs::absolute(base).string() + "/reuso-inspect-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                     std::strerror(errno));
        }
        path = pattern;
        removeAtEnd = true;
    }
    ::setenv("TMPDIR", path.c_str(), 1);
}

ScratchFolder::~ScratchFolder() {
    if (removeAtEnd) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}

}  // namespace ReusoInspect

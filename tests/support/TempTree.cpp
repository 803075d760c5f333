/*
 * Creates a uniquely named directory on construction, keeps its path in root, from which the other
 * methods build theirs, and removes it with all its content on destruction.
 */
#include "support/TempTree.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace ReusoTest {

namespace fs = std::filesystem;

TempTree::TempTree() {
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR gives /tmp. mkdtemp replaces the six X in place, so pattern holds
    // the real name afterwards.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/reuso-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    }
    root = pattern;
}

TempTree::~TempTree() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::string TempTree::Path(const std::string& relative) const {
    return root + "/" + relative;
}

std::string TempTree::Write(const std::string& relative, const std::string& content) const {
    const fs::path file = Path(relative);
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

std::string TempTree::Folder(const std::string& relative) const {
    fs::create_directories(Path(relative));
    return Path(relative);
}

}  // namespace ReusoTest

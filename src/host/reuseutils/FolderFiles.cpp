#include "host/reuseutils/FolderFiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "host/files/FileTypes.h"
#include "host/files/ListedFiles.h"

namespace Vantor::Cavel::Core {

namespace {

// A name that is only the extension (".xml") has no extension, as for every other file name.
bool HasTypeExtension(const std::string& name, int fileTypeCode) {
    const char* extension = Files::FileTypes::Extension(fileTypeCode);
    return extension != nullptr && Files::FileTypes::HasExtension(name, fileTypeCode) &&
           name.size() > std::strlen(extension);
}

}  // namespace

std::vector<std::string> FileNamesOfType(const std::string& directory, int fileTypeCode) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // A text with a NUL byte names, for the operating system, a shorter path than it shows.
    if (directory.empty() || directory.find('\0') != std::string::npos) {
        return names;
    }
    using Listed = Files::ListedFiles::FolderEntry;
    std::vector<Listed> listed;
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        listed.push_back(Listed::Of(*entries));
        if (entries->is_regular_file(ignored) &&
            HasTypeExtension(listed.back().name, fileTypeCode)) {
            names.push_back(listed.back().name);
        }
    }
    if (!error) {
        Files::ListedFiles::NoteFolder(directory, listed);
    }
    // std::string orders by unsigned bytes.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Vantor::Cavel::Core

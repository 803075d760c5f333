/*
 * Answers questions about paths and builds new ones behind a C-style interface. The existence
 * checks ask ListedFiles, the extension rules come from FileTypes, and each built path leaves
 * through HandOut, which makes the copy the caller frees. The building functions clear their
 * output before they check the other arguments, so a failed call leaves no old pointer in it.
 */
#include "host/files/CFI.h"

#include <cstdlib>
#include <string>

#include "host/files/FileTypes.h"
#include "host/files/ListedFiles.h"
#include "host/memory/SM.h"
#include "host/reference/HostCalls.h"

using Vantor::Files::FileTypes;
using Vantor::Reference::HostCalls;

namespace {

using Vantor::Files::ListedFiles;
using Vantor::Files::PathKind;

bool IsKind(const char* path, PathKind kind) {
    return path != nullptr && *path != '\0' && ListedFiles::KindOf(path) == kind;
}

int HandOut(const std::string& text, char** result) {
    *result = SM_string_copy(text.c_str());
    return *result == nullptr ? 1 : 0;
}

}  // namespace

int CFI_ask_file_exist(const char* path) {
    HostCalls::Count<"CFI_ask_file_exist">();
    return IsKind(path, PathKind::Regular) ? 0 : 1;
}

int CFI_ask_directory_exist(const char* path) {
    HostCalls::Count<"CFI_ask_directory_exist">();
    return IsKind(path, PathKind::Directory) ? 0 : 1;
}

int CFI_merge_filespec(const char* directory, const char* name, int fileType, char** path) {
    HostCalls::Count<"CFI_merge_filespec">();
    if (path == nullptr) {
        return 1;
    }
    *path = nullptr;
    if (directory == nullptr || name == nullptr) {
        return 1;
    }
    // Checked before anything is built, because appending a null extension further down would be
    // undefined.
    if (fileType != FileTypes::None && FileTypes::Extension(fileType) == nullptr) {
        return 1;
    }
    std::string merged = directory;
    // An empty directory gets no slash, which would turn a relative name into an absolute path.
    if (!merged.empty() && merged.back() != '/' && *name != '/') {
        merged += '/';
    }
    merged += name;
    // With PartFile, "lib" and "a" give "lib/a.xml", while "lib" and "a.XML" give "lib/a.XML".
    if (fileType != FileTypes::None && !FileTypes::HasExtension(merged, fileType)) {
        merged += FileTypes::Extension(fileType);
    }
    return HandOut(merged, path);
}

int CFI_get_file_type(const char* path) {
    HostCalls::Count<"CFI_get_file_type">();
    return path == nullptr ? FileTypes::None : FileTypes::CodeOf(path);
}

int CFI_remove_extension(const char* path, int fileType, char** result) {
    HostCalls::Count<"CFI_remove_extension">();
    if (result == nullptr) {
        return 1;
    }
    *result = nullptr;
    if (path == nullptr) {
        return 1;
    }
    std::string text = path;
    if (FileTypes::HasExtension(text, fileType)) {
        // HasExtension has shown that the extension exists and the text is at least as long, so
        // the subtraction cannot wrap: "a.XML" has 5 characters, less 4 leaves "a".
        text.resize(text.size() - std::string(FileTypes::Extension(fileType)).size());
    }
    return HandOut(text, result);
}

int CFI_add_extension(const char* path, int fileType, char** result) {
    HostCalls::Count<"CFI_add_extension">();
    if (result == nullptr) {
        return 1;
    }
    *result = nullptr;
    const char* extension = FileTypes::Extension(fileType);
    if (path == nullptr || extension == nullptr) {
        return 1;
    }
    // Appends without looking at the present ending: "a.xml" with PartFile becomes "a.xml.xml".
    return HandOut(std::string(path) + extension, result);
}

const char* CFI_ask_temporary_directory() {
    HostCalls::Count<"CFI_ask_temporary_directory">();
    // Runs on the first call only, and a failure is kept too: later calls go on returning null
    // even if TMPDIR has changed since.
    static const std::string directory = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/reuso-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so afterwards pattern holds the
        // real path.
        if (::mkdtemp(pattern.data()) == nullptr) {
            return std::string();
        }
        ListedFiles::Changed(pattern);
        return pattern;
    }();
    return directory.empty() ? nullptr : directory.c_str();
}

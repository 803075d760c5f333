// Environment references, path lists, native folder listings and the naming of downloaded
// files. Nothing here runs a shell: references are expanded by hand from the process
// environment (EnvironmentReferences.cpp), and names from the server are encoded before they
// become file names.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/memory/SM.h"
#include "host/reference/HostCalls.h"
#include "host/reuseutils/EnvironmentReferences.h"
#include "host/reuseutils/FolderFiles.h"
#include "host/reuseutils/ReusoUtils.h"

namespace Vantor::Cavel::Core {

namespace {

using Reference::HostCalls;

// --- Path lists ---

std::vector<std::string_view> SplitPathList(std::string_view list) {
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        if (colon > start) {
            entries.push_back(list.substr(start, colon - start));
        }
        start = colon + 1;
    }
    return entries;
}

// One block: the array of entries.size() + 1 pointers (the last one null), then the texts.
char** PackTexts(const std::vector<std::string_view>& entries) {
    const std::size_t pointerBytes = (entries.size() + 1) * sizeof(char*);
    std::size_t totalBytes = pointerBytes;
    for (const auto entry : entries) {
        totalBytes += entry.size() + 1;
    }
    auto* block = static_cast<char*>(SM_calloc(1, totalBytes));
    if (block == nullptr) {
        return nullptr;
    }
    auto** array = reinterpret_cast<char**>(block);
    char* text = block + pointerBytes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        array[i] = text;
        std::memcpy(text, entries[i].data(), entries[i].size());
        text += entries[i].size() + 1;
    }
    return array;
}

// A text with a NUL byte names, for the operating system, a shorter path than it shows.
bool HoldsNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    return directory.back() == '/' ? directory + name : directory + '/' + name;
}

// --- Downloaded file names ---

constexpr std::size_t kMaximumFileNameBytes = 255;

bool IsControlCharacter(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// '%' is encoded too, so that distinct part names always give distinct file names.
bool NeedsEncoding(unsigned char c) {
    return c == '/' || c == '.' || c == '%' || IsControlCharacter(c);
}

bool IsRelativeStep(std::string_view segment) {
    return segment == "." || segment == "..";
}

bool HasRelativeStep(std::string_view partName) {
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = partName.find('/', start);
        if (IsRelativeStep(partName.substr(start, slash - start))) {
            return true;
        }
        if (slash == std::string_view::npos) {
            return false;
        }
        start = slash + 1;
    }
}

bool ReducesToNothing(std::string_view partName) {
    return std::all_of(partName.begin(), partName.end(), [](char c) {
        return c == '/' || c == '.' || IsControlCharacter(static_cast<unsigned char>(c));
    });
}

// The part name as one path component that can neither name another directory nor step
// out of one: separators, dots, '%' and control characters become %XX. Nothing for a name
// that holds only such characters or that reads as a relative path.
std::optional<std::string> SafeComponentOf(std::string_view partName) {
    if (ReducesToNothing(partName) || HasRelativeStep(partName)) {
        return std::nullopt;
    }
    std::string component;
    for (const char c : partName) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEncoding(byte)) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned>(byte));
            component += escape;
        } else {
            component += c;
        }
    }
    return component;
}

// The extension of a file name with its dot; a leading dot starts no extension.
std::string ExtensionOf(const std::string& fileName) {
    const std::size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? std::string() : fileName.substr(dot);
}

bool HoldsControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return IsControlCharacter(static_cast<unsigned char>(c)); });
}

bool IsPlainFile(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The path in the local file's directory that the item's download takes, or nothing when
// the part name gives no safe name.
std::optional<std::string> UniquePathFor(std::string_view partName, const std::string& local) {
    const std::size_t slash = local.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "" : local.substr(0, slash + 1);
    const std::string fileName = local.substr(directory.size());
    const std::optional<std::string> component = SafeComponentOf(partName);
    if (fileName.empty() || !component || HoldsNul(local)) {
        return std::nullopt;
    }
    // The export's name comes from the server's dataset as well.
    const std::string extension = ExtensionOf(fileName);
    const std::string uniqueName = *component + extension;
    if (HoldsControlCharacter(extension) || uniqueName.size() > kMaximumFileNameBytes) {
        return std::nullopt;
    }
    return directory + uniqueName;
}

// Only a plain file is replaced: since distinct part names encode to distinct names, a plain
// file at the item's name is that item's earlier download. A directory or a link there is
// not ours, and is left alone.
bool MoveOverEarlierDownload(const std::string& from, const std::string& to) {
    if (!IsPlainFile(from) || (Exists(to) && !IsPlainFile(to))) {
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

int ReusoUtils::AskFullPathOfEnv(const char* text, char** fullPath) {
    HostCalls::Count("ReusoUtils::AskFullPathOfEnv");
    if (fullPath == nullptr) {
        return 1;
    }
    *fullPath = SM_string_copy(ExpandEnvironmentReferences(text == nullptr ? "" : text).c_str());
    return *fullPath == nullptr ? 1 : 0;
}

int ReusoUtils::UnpackPathToDirs(const char* list, int* count, char*** dirs) {
    HostCalls::Count("ReusoUtils::UnpackPathToDirs");
    if (count != nullptr) {
        *count = 0;
    }
    if (dirs != nullptr) {
        *dirs = nullptr;
    }
    if (count == nullptr || dirs == nullptr) {
        return 1;
    }
    const std::vector<std::string_view> entries = SplitPathList(list == nullptr ? "" : list);
    *dirs = PackTexts(entries);
    if (*dirs == nullptr) {
        return 1;
    }
    *count = static_cast<int>(entries.size());
    return 0;
}

void ReusoUtils::AskNativeFolderContents(const UString& directory, int fileTypeCode,
                                         std::vector<UString>& paths) {
    HostCalls::Count("ReusoUtils::AskNativeFolderContents");
    for (const std::string& name : FileNamesOfType(directory.utf8(), fileTypeCode)) {
        paths.emplace_back(JoinPath(directory.utf8(), name));
    }
}

UString ReusoUtils::MakeDownloadedFileUnique(const UString& decodedPartName,
                                             const UString& localFile) {
    HostCalls::Count("ReusoUtils::MakeDownloadedFileUnique");
    const std::optional<std::string> unique =
        UniquePathFor(decodedPartName.utf8(), localFile.utf8());
    if (!unique || *unique == localFile.utf8() ||
        !MoveOverEarlierDownload(localFile.utf8(), *unique)) {
        return localFile;
    }
    return UString(*unique);
}

}  // namespace Vantor::Cavel::Core

// Environment references, path lists, native folder listings and the naming of downloaded
// files. Nothing here runs a shell: references are expanded by hand from the process
// environment (EnvironmentReferences.cpp), and names from the server are encoded before they
// become file names.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/ListedFiles.h"
#include "host/memory/SM.h"
#include "host/reference/HostCalls.h"
#include "host/reusecore/ExportedFiles.h"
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

using Reference::Server::ExportedDataset;
using Reference::Server::ExportedFiles;

constexpr std::size_t kMaximumFileNameBytes = 255;
// Beyond this many names taken by other files a download keeps the export's own name.
constexpr int kMaximumNameAttempts = 10000;

bool IsControlCharacter(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// '%' is encoded too, so that distinct texts always give distinct names, and '~', which
// separates the item from its dataset in a download's name.
bool NeedsEncoding(unsigned char c) {
    return c == '/' || c == '.' || c == '%' || c == '~' || IsControlCharacter(c);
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

// Separators, dots, '%', '~' and control characters as %XX: the text can then neither name
// another directory nor step out of one.
std::string Encoded(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEncoding(byte)) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned>(byte));
            encoded += escape;
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// The part name as one path component; nothing for a name that holds only separators, dots
// and control characters or that reads as a relative path.
std::optional<std::string> SafeComponentOf(std::string_view partName) {
    if (ReducesToNothing(partName) || HasRelativeStep(partName)) {
        return std::nullopt;
    }
    return Encoded(partName);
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

// A local file split into its directory (with its trailing '/', empty for a relative name)
// and its name; nothing for a text without a file name or with a NUL byte.
struct LocalFile {
    std::string directory;
    std::string name;
};

std::optional<LocalFile> SplitLocalFile(const std::string& local) {
    const std::size_t slash = local.find_last_of('/');
    LocalFile file;
    file.directory = slash == std::string::npos ? "" : local.substr(0, slash + 1);
    file.name = local.substr(file.directory.size());
    if (file.name.empty() || HoldsNul(local)) {
        return std::nullopt;
    }
    return file;
}

// The path beside the local file that is named stem plus the local file's extension; nothing
// when that is no safe file name. The export's name comes from the server's dataset as well.
std::optional<std::string> PathBeside(const LocalFile& local, const std::string& stem) {
    const std::string extension = ExtensionOf(local.name);
    const std::string name = stem + extension;
    if (HoldsControlCharacter(extension) || name.size() > kMaximumFileNameBytes) {
        return std::nullopt;
    }
    return local.directory + name;
}

// A rename the host made, told to the open listing: each file the host renames is a regular
// file.
bool Renamed(const std::string& from, const std::string& to) {
    Files::ListedFiles::Changed(from);
    Files::ListedFiles::Made(to);
    return true;
}

// Renames from over to; false when that fails.
bool Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 && Renamed(from, to);
}

// Renames from to to only when nothing is at to; false with errno EEXIST when something is.
// A link at to is an entry like any other: it is neither followed nor replaced.
bool RenameToFreeName(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return Renamed(from, to);
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return false;
    }
    // A file system that cannot rename exclusively: a new link fails just as well on a name
    // that is taken.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return Renamed(from, to);
}

// --- A file the host did not export ---

// The path in the local file's directory that the item's download takes, or nothing when
// the part name gives no safe name.
std::optional<std::string> ItemPathFor(std::string_view partName, const std::string& local) {
    const std::optional<LocalFile> file = SplitLocalFile(local);
    const std::optional<std::string> component = SafeComponentOf(partName);
    if (!file || !component) {
        return std::nullopt;
    }
    return PathBeside(*file, *component);
}

// Only a plain file that holds no dataset the host exported is replaced: since distinct part
// names encode to distinct names, that is the item's earlier download with this extension. A
// directory, a link or a dataset's file there is not ours, and is left alone.
bool MoveOverEarlierDownload(const std::string& from, const std::string& to) {
    if (!IsPlainFile(from) || (Exists(to) && (!IsPlainFile(to) || ExportedFiles::Find(to)))) {
        return false;
    }
    return Rename(from, to);
}

UString NameAfterItem(const UString& decodedPartName, const UString& localFile) {
    const std::optional<std::string> unique = ItemPathFor(decodedPartName.utf8(), localFile.utf8());
    if (!unique || *unique == localFile.utf8() ||
        !MoveOverEarlierDownload(localFile.utf8(), *unique)) {
        return localFile;
    }
    return UString(*unique);
}

// --- A dataset the host exported ---

// ITEM%2FREVISION~KIND, with ~N for the Nth dataset of the kind from the second on, and
// -M after that for the Mth name tried when other files take the earlier ones.
std::optional<std::string> DatasetStem(const ExportedDataset& dataset, int attempt) {
    const std::optional<std::string> item = SafeComponentOf(dataset.partName.utf8());
    if (!item) {
        return std::nullopt;
    }
    std::string stem = *item + '~' + Encoded(dataset.kind.utf8());
    if (dataset.position > 0) {
        stem += '~' + std::to_string(dataset.position + 1);
    }
    if (attempt > 0) {
        stem += '-' + std::to_string(attempt);
    }
    return stem;
}

// Tries the dataset's names in turn: a free one is taken (exclusively), one that holds the
// same dataset's earlier copy is replaced, any other is passed by.
UString NameAfterDataset(const ExportedDataset& dataset, const std::string& local) {
    const std::optional<LocalFile> file = SplitLocalFile(local);
    for (int attempt = 0; file && attempt < kMaximumNameAttempts; ++attempt) {
        const std::optional<std::string> stem = DatasetStem(dataset, attempt);
        const std::optional<std::string> candidate = stem ? PathBeside(*file, *stem) : std::nullopt;
        if (!candidate || *candidate == local) {
            break;
        }
        // A free name is taken at once; a taken one only when it holds the same dataset's
        // earlier copy.
        bool moved = RenameToFreeName(local, *candidate);
        if (!moved && errno == EEXIST) {
            if (ExportedFiles::Find(*candidate) != dataset) {
                continue;
            }
            moved = Rename(local, *candidate);
        }
        if (!moved) {
            break;
        }
        ExportedFiles::Moved(local, *candidate);
        return UString(*candidate);
    }
    return UString(local);
}

}  // namespace

int ReusoUtils::AskFullPathOfEnv(const char* text, char** fullPath) {
    HostCalls::Count<"ReusoUtils::AskFullPathOfEnv">();
    if (fullPath == nullptr) {
        return 1;
    }
    *fullPath = SM_string_copy(ExpandEnvironmentReferences(text == nullptr ? "" : text).c_str());
    return *fullPath == nullptr ? 1 : 0;
}

int ReusoUtils::UnpackPathToDirs(const char* list, int* count, char*** dirs) {
    HostCalls::Count<"ReusoUtils::UnpackPathToDirs">();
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
    HostCalls::Count<"ReusoUtils::AskNativeFolderContents">();
    for (const std::string& name : FileNamesOfType(directory.utf8(), fileTypeCode)) {
        paths.emplace_back(JoinPath(directory.utf8(), name));
    }
}

UString ReusoUtils::MakeDownloadedFileUnique(const UString& decodedPartName,
                                             const UString& localFile) {
    HostCalls::Count<"ReusoUtils::MakeDownloadedFileUnique">();
    // What the host exported is named after what the file holds, whatever item the caller
    // names.
    if (const std::optional<ExportedDataset> dataset = ExportedFiles::Find(localFile.utf8())) {
        return NameAfterDataset(*dataset, localFile.utf8());
    }
    return NameAfterItem(decodedPartName, localFile);
}

}  // namespace Vantor::Cavel::Core

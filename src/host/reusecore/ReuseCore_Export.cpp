// Export of managed datasets into local files: real copies of the dataset files of the
// managed-server model. The exported file is named after the dataset's file, reduced to one
// safe path component, and never replaces a file already in the directory unless the
// caller asks for that. Every file written is recorded with the dataset it holds
// (ExportedFiles), so that its download can be named after that dataset.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/files/CFI.h"
#include "host/files/DescriptorWrite.h"
#include "host/files/ListedFiles.h"
#include "host/managedserver/CurrentServer.h"
#include "host/managedserver/ItemDatasets.h"
#include "host/managedserver/ManagedPartName.h"
#include "host/memory/SM.h"
#include "host/reference/HostCalls.h"
#include "host/reusecore/ExportedFiles.h"
#include "host/reusecore/ReuseCore.h"

namespace {

namespace fs = std::filesystem;
namespace Server = Vantor::Reference::Server;
using ChooseDataset = const Server::DatasetRecord* (*)(const Server::ItemRevisionRecord&,
                                                       const Vantor::UString&);

// Beyond this many taken names an export gives up rather than search on.
constexpr int MaxNameAttempts = 10000;

// The latest "modified" wins; of equal times (or none), the first listed.
const Server::DatasetRecord* LastModifiedOfKind(const Server::ItemRevisionRecord& item,
                                                const Vantor::UString& kind) {
    const Server::DatasetRecord* latest = nullptr;
    for (const Server::DatasetRecord* dataset : Server::DatasetsOfKind(item, kind)) {
        if (latest == nullptr || dataset->modified > latest->modified) {
            latest = dataset;
        }
    }
    return latest;
}

// The last component of the dataset's path with control characters and backslashes made
// '_' and runs of dots made one dot, so that it is one harmless name in any directory.
std::string SafeFileName(std::string_view datasetPath) {
    const std::string name = fs::path(datasetPath).filename().string();
    std::string safe;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c1Control = byte == 0xC2 && i + 1 < name.size() &&
                               static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                               static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || byte == '\\' || c1Control) {
            safe += '_';
            i += c1Control ? 1 : 0;
        } else if (byte != '.' || safe.empty() || safe.back() != '.') {
            safe += name[i];
        }
    }
    return safe.empty() || safe == "." ? std::string("dataset") : safe;
}

// The names an export tries in turn: name, then stem-1.ext, stem-2.ext, ...
std::string CandidateName(const std::string& name, int attempt) {
    if (attempt == 0) {
        return name;
    }
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    return stem + "-" + std::to_string(attempt) + extension;
}

// Creates a new file for the export under the first candidate name that is free. O_EXCL
// never opens an existing entry, a symbolic link included. Returns the descriptor, or -1.
int CreateNewFile(const fs::path& directory, const std::string& name, fs::path& created) {
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        const fs::path candidate = directory / CandidateName(name, attempt);
        const int file = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file >= 0) {
            created = candidate;
            return file;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

// Opens the export's file: with overwriteExisting the file of that name (not through a
// symbolic link), otherwise, or when that cannot be opened, a new file.
int OpenTarget(const fs::path& directory, const std::string& name, bool overwriteExisting,
               fs::path& opened) {
    if (overwriteExisting) {
        const fs::path target = directory / name;
        const int file =
            ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file >= 0) {
            opened = target;
            return file;
        }
    }
    return CreateNewFile(directory, name, opened);
}

// Copies the source's bytes into target, hashing them on the way for the record of the file.
bool CopyContent(const std::string& source, int target, Server::ContentHash& hash) {
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool copied = true;
    for (;;) {
        const ssize_t count = ::read(input, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            copied = count == 0;
            break;
        }
        hash.Add(buffer.data(), static_cast<std::size_t>(count));
        if (!Vantor::Files::WriteAll(target, buffer.data(), static_cast<std::size_t>(count))) {
            copied = false;
            break;
        }
    }
    ::close(input);
    return copied;
}

// The directory to export into: the given one, or the host's temporary directory for an
// empty or null text; nothing when it is not an existing directory.
std::optional<fs::path> ExportDirectory(const char* directory) {
    const char* chosen =
        directory != nullptr && *directory != '\0' ? directory : CFI_ask_temporary_directory();
    if (chosen == nullptr ||
        Vantor::Files::ListedFiles::KindOf(chosen) != Vantor::Files::PathKind::Directory) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(chosen, error);
    return error ? std::nullopt : std::optional<fs::path>(absolute.lexically_normal());
}

// The first candidate name that nothing in the directory takes, not created: the answer of
// an export that the set-up has report a file it does not write.
std::optional<std::string> UnwrittenPath(const fs::path& directory, const std::string& name) {
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        const fs::path candidate = directory / CandidateName(name, attempt);
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) != 0) {
            return errno == ENOENT ? std::optional<std::string>(candidate.string()) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The export's file and the state the host left it in.
struct Written {
    std::string path;
    Server::FileState state;
};

std::optional<Written> WriteExport(const Server::DatasetRecord& dataset, const fs::path& directory,
                                   bool overwriteExisting) {
    fs::path target;
    const int file = OpenTarget(directory, SafeFileName(dataset.path), overwriteExisting, target);
    if (file < 0) {
        return std::nullopt;
    }
    Server::ContentHash hash;
    struct stat status {};
    const bool copied =
        CopyContent(std::string(dataset.path), file, hash) && ::fstat(file, &status) == 0;
    const bool written = ::close(file) == 0 && copied;
    if (!written) {
        ::unlink(target.c_str());
        Vantor::Files::ListedFiles::Changed(target.string());
        return std::nullopt;
    }
    Vantor::Files::ListedFiles::Made(target.string());
    return Written{target.string(), {status.st_dev, status.st_ino, status.st_size, hash.Value()}};
}

// The dataset's place among the item's datasets of its kind.
std::size_t PositionOf(const Server::ItemRevisionRecord& item,
                       const Server::DatasetRecord& dataset) {
    const auto ofKind = Server::DatasetsOfKind(item, dataset.kind);
    return static_cast<std::size_t>(std::find(ofKind.begin(), ofKind.end(), &dataset) -
                                    ofKind.begin());
}

// Whether an export function heeds ManagedServer::ReportUnwrittenExports.
enum class UnwrittenReports { Heeded, Ignored };

// Writes the export and records which dataset the file holds; while the set-up has exports
// of the dataset's kind reported unwritten (and the function heeds that), only answers a
// free path.
std::optional<std::string> Deliver(const Server::ItemRevisionRecord& item,
                                   const Server::DatasetRecord& dataset, std::size_t position,
                                   const fs::path& directory, bool overwriteExisting,
                                   UnwrittenReports unwritten) {
    if (unwritten == UnwrittenReports::Heeded && Server::ExportsReportedUnwritten(dataset.kind)) {
        return UnwrittenPath(directory, SafeFileName(dataset.path));
    }
    const std::optional<Written> written = WriteExport(dataset, directory, overwriteExisting);
    if (!written) {
        return std::nullopt;
    }
    Server::ExportedFiles::Record(written->path, written->state,
                                  {item.partName, dataset.kind, position});
    return written->path;
}

char* Export(const char* pathId, bool overwriteExisting, const char* datasetKind,
             const char* directory, ChooseDataset choose, UnwrittenReports unwritten) {
    if (pathId == nullptr || datasetKind == nullptr) {
        return nullptr;
    }
    const auto partName = Server::ManagedPartName::Decode(pathId);
    const Server::ItemRevisionRecord* item =
        partName ? Server::Current().itemRevisions.Find(*partName) : nullptr;
    const Server::DatasetRecord* dataset = item ? choose(*item, datasetKind) : nullptr;
    if (dataset == nullptr) {
        return nullptr;
    }
    const auto target = ExportDirectory(directory);
    const auto written = target ? Deliver(*item, *dataset, PositionOf(*item, *dataset), *target,
                                          overwriteExisting, unwritten)
                                : std::nullopt;
    return written ? SM_string_copy(written->c_str()) : nullptr;
}

// The item revision behind a database identifier, whose text is the object's server id; null
// for the null identifier, an unknown object and an object without an item revision.
const Server::ItemRevisionRecord* ItemOf(const Vantor::DataManagement::DatabaseIdentifier& id) {
    const Server::ObjectRecord* object = Server::Current().objects.Find(id.GetText());
    return object && !object->itemRevision.empty()
               ? Server::Current().itemRevisions.Find(object->itemRevision)
               : nullptr;
}

}  // namespace

char* REUSO_ask_exported_dataset(const char* pathId, bool overwriteExisting,
                                 const char* datasetKind, const char* directory) {
    Vantor::Reference::HostCalls::Count<"REUSO_ask_exported_dataset">();
    return Export(pathId, overwriteExisting, datasetKind, directory, Server::FirstDatasetOfKind,
                  UnwrittenReports::Heeded);
}

char* REUSO_exported_last_modified_dataset(const char* pathId, bool overwriteExisting,
                                           const char* datasetKind, const char* directory) {
    Vantor::Reference::HostCalls::Count<"REUSO_exported_last_modified_dataset">();
    return Export(pathId, overwriteExisting, datasetKind, directory, LastModifiedOfKind,
                  UnwrittenReports::Ignored);
}

std::vector<Vantor::UString> REUSO_ask_exported_dataset(
    const std::vector<Vantor::DataManagement::DatabaseIdentifier>& objects,
    const Vantor::UString& datasetKind, const Vantor::UString& directory) {
    Vantor::Reference::HostCalls::Count<"REUSO_ask_exported_dataset">();
    // A NUL byte would make the directory name a shorter path than the caller gave.
    const bool plainDirectory = directory.utf8().find('\0') == std::string::npos;
    const auto target = plainDirectory ? ExportDirectory(directory.utf8_str()) : std::nullopt;
    std::vector<Vantor::UString> written;
    for (const auto& id : objects) {
        const Server::ItemRevisionRecord* item = target ? ItemOf(id) : nullptr;
        if (item == nullptr) {
            continue;
        }
        const auto datasets = Server::DatasetsOfKind(*item, datasetKind);
        for (std::size_t position = 0; position < datasets.size(); ++position) {
            if (const auto path = Deliver(*item, *datasets[position], position, *target, false,
                                          UnwrittenReports::Heeded)) {
                written.emplace_back(*path);
            }
        }
    }
    return written;
}

#pragma once
// What the host saw of the file system in the listing that is open (Reference::FileListing):
// the kind of each path it checked and the entries of each folder it read. While a listing
// is open a path is checked once, and a path in a folder the listing read is answered from
// that reading (a name the folder did not hold is missing) without a system call; with no
// listing open every question checks again. The host's own writes are told (Changed), so
// they are seen at once; what others change meanwhile is seen by the next listing. Host
// thread only.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Files {

// What a path names, links followed (as stat sees it).
enum class PathKind { Missing, Regular, Directory, Other };

class ListedFiles {
public:
    // One entry of a folder as a reader of the folder found it: a link, or an entry whose
    // kind the reading did not tell, is checked when it is first asked about.
    struct FolderEntry {
        std::string name;
        enum class Kind { Regular, Directory, Unknown } kind = Kind::Unknown;

        // The entry a directory iterator read, its kind as the reading told it.
        static FolderEntry Of(const std::filesystem::directory_entry& entry);
        // Every entry of the folder but "." and "..", in the order of the system's reading,
        // appended to entries: false when the folder could not be opened or its reading
        // failed (entries then holds what was read before). No path is made of an entry,
        // and none is looked at unless the reading did not tell its kind.
        static bool ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries);
    };

    ListedFiles() = delete;

    static bool ListingOpen();
    static PathKind KindOf(const std::string& path);
    // A folder's complete reading; kept only while a listing is open.
    static void NoteFolder(const std::string& folder, const std::vector<FolderEntry>& entries);
    // The host made, changed, renamed or removed the file at path.
    static void Changed(const std::string& path);
    // The same, where the host knows that a regular file is at path now (it wrote the file,
    // or moved one there): the listing answers that without looking again.
    static void Made(const std::string& path);

    // Whoever keeps what it read of files for the length of a listing registers once; it is
    // told each path the host changed and, with null, that the listing closed.
    using Forget = void (*)(const std::string* path);
    static void OnForget(Forget forget);

    // Reference::FileListing's: the outermost of nested listings opens and closes.
    static void Open();
    static void Close();
};

}  // namespace Vantor::Files

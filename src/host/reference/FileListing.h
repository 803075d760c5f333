#pragma once
// A listing: one look of the host at the library's files, as the navigator takes one to fill
// its tree and the routing side one to gather a listing for the application. While a
// FileListing is alive (listings nest; the outermost opens and closes), the host reads each
// folder, checks each path and reads each symbol file at most once, and answers every later
// question of the listing from what it saw: a file is validated once per listing, not once
// per question. The host's own writes (exports, downloads, extracted previews) are seen at
// once; a change anyone else makes while the listing is open is seen by the next one. With
// no listing open, every question looks at the file system again.

namespace Vantor::Reference {

class FileListing {
public:
    FileListing();
    ~FileListing();
    FileListing(const FileListing&) = delete;
    FileListing& operator=(const FileListing&) = delete;
};

}  // namespace Vantor::Reference

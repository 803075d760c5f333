#pragma once
// The host's library utilities for reuse-library applications: the managed server's
// classification (classes, objects, attributes), managed and native folder listings,
// downloaded-file naming, and the expansion of environment references and path lists.
//
// Server ids (class, object, folder ids) are opaque texts that callers pass back unchanged.
// Functions that look something up answer "nothing" (null, empty text, empty list) for an
// id the server does not know and in native mode; they never raise for missing data.
// Character texts handed out through a char** are newly allocated; the caller releases them
// with SM_free. A returned int of 0 means success.

#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/classification/ClassificationAttribute.h"
#include "host/classification/IClassificationObject.h"
#include "host/core/SharedPtr.h"
#include "host/core/UString.h"
#include "host/reuseutils/Listing.h"

namespace Vantor::Cavel::Core {

// Classified objects, in the order the server gives them.
using ClassificationObjects = std::vector<SharedPtr<Classification::IClassificationObject>>;
// Class id (exact comparison) to the objects of that class.
using ClassificationObjectsByClass =
    std::unordered_map<UString, ClassificationObjects, UString::Hash>;
// Attribute id (ascending) to the value an object carries for it.
using AttributeValues = std::map<int, UString>;

class ReusoUtils {
public:
    ReusoUtils() = delete;

    // --- Classification ---

    // The object with this object id in this class, or null. An empty class id finds the
    // object by its object id alone, in any class.
    static SharedPtr<Classification::IClassificationObject> GetICOByICOId(const UString& classId,
                                                                          const UString& objectId);
    // The objects of one class; empty when the server does not know the class. With
    // directMembersOnly (what callers pass) only objects classified in the class itself,
    // otherwise those of its descendant classes as well.
    static ClassificationObjects GetClassICOsByClassId(const UString& classId,
                                                       bool directMembersOnly);
    // The objects of several classes in one request: each class the server knows maps to
    // its objects (an empty list included); unknown classes are absent. directMembersOnly as
    // for GetClassICOsByClassId.
    static ClassificationObjectsByClass GetClassICOsByClassIds(const std::vector<UString>& classIds,
                                                               bool directMembersOnly);
    // The parent classes of a class, nearest first, each once: with directOnly only its
    // direct parents (in the order the class lists them), otherwise every ancestor up to the
    // root. With includeClass the class itself comes first. Empty for an unknown class.
    static std::vector<UString> GetParentClassIdsByClassId(const UString& classId,
                                                           bool includeClass, bool directOnly);
    // The child classes of a class: with allDescendants (what callers pass) every class
    // below it, depth first in the server's order, otherwise its direct children only. The
    // class itself is not listed. A non-empty idFilter keeps only the ids that contain it;
    // the empty filter keeps all. Empty for an unknown class.
    static std::vector<UString> GetChildrenClassIdsByClassId(const UString& classId,
                                                             bool allDescendants,
                                                             const UString& idFilter);
    // Every attribute value the object carries; empty for a null object.
    static AttributeValues GetICOAttributesByICO(
        const SharedPtr<Classification::IClassificationObject>& object);
    // The definition of an attribute, or null when the server defines no attribute with
    // this id.
    static SharedPtr<Classification::ClassificationAttribute> GetClassAttrPtrByAttrId(
        int attributeId);

    // --- Classified symbol ids ---

    // The classified symbol id of an object: its class id and its object id in one text.
    // Any two texts, empty ones included, combine; SeparateICOSymbolId gives both back
    // exactly.
    static UString CombineICOSymbolId(const UString& classId, const UString& objectId);
    // Splits a classified symbol id into the class id and the object id it was combined
    // from. A text that no combination made gives the empty class id and the whole text as
    // the object id.
    static void SeparateICOSymbolId(const UString& symbolId, UString& classId, UString& objectId);

    // --- Display names ---

    // The name the server gives a classified object; empty for a null object.
    static UString GetICODisplayName(
        const SharedPtr<Classification::IClassificationObject>& object);
    // The path id of the item revision that holds a classified object's datasets (a managed
    // part-file name); empty for a null object or an object without an item revision.
    static UString GetICOItemRevPathId(
        const SharedPtr<Classification::IClassificationObject>& object);
    // The name of an item revision, given its decoded part name ("ITEM/REVISION"); empty
    // when the server has no such item revision.
    static UString GetItemRevDisplayName(const UString& partName);
    // The name shown for a native library file. A symbol definition file (a ".xml" file,
    // extension in any letter case, whose root is "Symbol") is named by its "name" attribute;
    // any other file, a definition file whose name is empty or absent, and a path that names
    // no readable regular file give the file name without folder and extension. A part's
    // symbol name is GetPartSymbolDisplayName's (the symbol-authoring library's).
    static UString GetNativeDisplayName(const UString& path);

    // --- Checks of a managed library configuration against the server ---

    // Validates groups of class ids in one request. classIds holds the groups one after the
    // other; groupSizes gives their lengths in order (their sum is classIds.size()). Per
    // group, in order, validFlags receives whether the group is valid (empty, or at least
    // one of its classes is known) and acceptedLists the known classes in their order. Both
    // outputs are replaced.
    static void ValidateClassLists(const std::vector<UString>& classIds,
                                   const std::vector<std::size_t>& groupSizes,
                                   std::vector<bool>& validFlags,
                                   std::vector<std::vector<UString>>& acceptedLists);
    // True when the folder list is empty or at least one of its folders is known.
    // knownFlags receives, per entry, whether that folder is known; acceptedFolderIds the
    // known folders in their order. Both outputs are replaced.
    static bool ValidateQuarnFolderList(const std::vector<UString>& folderIds,
                                        std::vector<bool>& knownFlags,
                                        std::vector<UString>& acceptedFolderIds);
    // True when the server has the folder; never for the empty id.
    static bool ValidateQuarnFolder(const UString& folderId);

    // --- Folder listings ---

    // Adds the items of the managed folders to the listing: each item's managed part-file
    // name with its item's name. An id already in the listing keeps its name. Unknown
    // folders contribute nothing.
    static void AskQuarnFolderContents(const std::vector<UString>& folderIds, Listing& listing);
    // Appends to paths the full paths of the directory's files of one host file type (181
    // part files, 2 symbol archives, ...), in bytewise order of their names. A directory
    // that does not exist contributes nothing.
    static void AskNativeFolderContents(const UString& directory, int fileTypeCode,
                                        std::vector<UString>& paths);
    // Renames a downloaded file in its own directory to a name of its own and returns the
    // file's path from then on (the caller uses it); the localFile's path when it keeps its
    // name. Names are one path component whatever the server's texts hold: '/', '.', '%',
    // '~' and control characters of the texts are written %XX.
    //
    // A file that one of the host's dataset exports wrote (REUSO_ask_exported_dataset,
    // REUSO_exported_last_modified_dataset), unchanged since, is named after the dataset it
    // holds, so that there is one file per item revision and dataset: ITEM%2FREVISION~KIND
    // plus the export's extension (none when it has none), with ~N before the extension for
    // the Nth dataset of the kind from the second on ("VLV-001%2FA~Text.xml",
    // "VLV-001%2FA~Image~2.png"). The item is the one whose dataset the host exported, also
    // when decodedPartName names another. A later download of the same dataset replaces that
    // dataset's earlier file while it is as the host left it (the download is a newer copy).
    // A name that anything else takes (another item's or dataset's file, a file the host did
    // not write or that was changed since, a link, a directory) is never replaced: the file
    // tries NAME-1, NAME-2, ... (before the extension) and takes the first that is free,
    // exclusively, or that holds this dataset's own earlier copy. It keeps the export's name
    // when no name is left or a name would be over 255 bytes.
    //
    // Any other local file is named after the item decodedPartName names ("ITEM/REVISION"):
    // ITEM%2FREVISION plus its extension. A plain file of that name that no dataset export of
    // the host holds is that item's earlier download and is replaced; a link, a directory or a
    // dataset's file there is left alone and the file keeps its name. A part name that holds
    // only '/', '.' and control characters or that reads as a relative path ("..", "A/./B")
    // gives no name.
    //
    // Nothing happens to a path that names no plain file (a link included) or holds a NUL
    // byte.
    static UString MakeDownloadedFileUnique(const UString& decodedPartName,
                                            const UString& localFile);

    // --- Environment references and path lists ---

    // Expands the environment references in text ($NAME and ${NAME}, from the process
    // environment; an undefined name expands to the empty text; nothing else is
    // interpreted) into *fullPath, newly allocated, also when text is empty or null (the
    // empty text). References inside an inserted value are expanded too, so a variable may
    // name a path through another; a reference back into a variable being expanded stays
    // as written. Returns 0; non-zero only when fullPath is null.
    static int AskFullPathOfEnv(const char* text, char** fullPath);
    // Splits a path list (entries separated by ':'; empty entries dropped) into its
    // directories, in order. Always sets *count and *dirs, also for an empty or null list
    // (0 entries). *dirs is one allocation holding the array and its texts: one SM_free of
    // *dirs releases all. Returns 0; non-zero only when count or dirs is null.
    static int UnpackPathToDirs(const char* list, int* count, char*** dirs);
};

}  // namespace Vantor::Cavel::Core

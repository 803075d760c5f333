#pragma once
// The check of one symbol file: a definition file (root Symbol), a part that carries a
// symbol (root Part holding a Symbol) or a symbol archive (root SymbolArchive holding
// Variant elements with a name, a Symbol and a base64 Preview). It judges:
//   - the root and the format (wrong-root, bad-symbol, not-well-formed);
//   - the symbol type against what the folder's use expects (bad-symbol-type, type-mismatch);
//   - objects and variants named twice, and two symbols of one folder that the navigator
//     shows under one display name (duplicate-entry, warnings);
//   - the preview: a part must have one, an archive variant's must decode to an image
//     (no-preview, bad-preview).
// A file is read once however many folders or objects lead to it.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "FolderUse.h"
#include "LibraryFolders.h"
#include "LintContext.h"

namespace ReusoInspect {

class SymbolFileCheck {
public:
    explicit SymbolFileCheck(LintContext& context) : context(context) {}

    // A native symbol file with its uses; its preview is the file beside it with the
    // extension .png, .jpg, .bmp or .gif (the first that exists).
    void CheckNative(const std::string& path, const SymbolFileUses& uses);
    // A managed symbol's definition dataset, used as uses says; previewFile is the item's
    // preview dataset (empty when it has none).
    void CheckDefinition(const std::string& path, const std::set<FolderUse>& uses,
                         const std::string& previewFile);

private:
    // The first file beside path with a preview extension, in the application's order; empty
    // when there is none.
    std::string SiblingPreview(const std::string& path);
    // Names of the folder's files among which those with a preview extension are its regular
    // files (or links to one) with a preview extension: the folder walk's listing
    // (ParsedFiles::ListedFiles), else the folder's own; null when the folder cannot be listed.
    const std::set<std::string>* PreviewsIn(const std::string& folder);
    // previewHint tells where a preview would be ("gate_valve.png, ... beside it").
    void Check(const std::string& path, const SymbolFileUses& uses, const std::string& previewFile,
               const std::string& previewHint);
    // The parsed file when its root is one of roots: a file named for a use must have one
    // (wrong-root), a file found in a folder may be none of the library's symbols.
    const LibraryFile* OpenSymbolFile(const std::string& path, bool named,
                                      std::initializer_list<const char*> roots);
    // Two native symbols of one folder under one display name (the host's: a definition's
    // "name", a part's symbol's or its own "name", else the file name without extension).
    void CheckDisplayName(const std::string& path, const LibraryFile& file);
    void CheckSymbol(const std::string& path, const LibraryFile& file, pugi::xml_node symbol,
                     const std::set<FolderUse>& uses);
    void CheckType(const Place& place, pugi::xml_node symbol, const std::set<FolderUse>& uses);
    void CheckObjects(const std::string& path, const LibraryFile& file, pugi::xml_node symbol);
    void CheckArchive(const std::string& path, const LibraryFile& file,
                      const std::set<FolderUse>& uses);
    void CheckVariant(const std::string& path, const LibraryFile& file, pugi::xml_node variant);
    void CheckPreviewFile(const std::string& previewFile, const Place& symbolPlace);

    LintContext& context;
    // Folder to the previews its one listing found (none when it could not be listed), for a
    // folder the walk did not list.
    std::map<std::string, std::optional<std::set<std::string>>> previewFiles;
    // Folder to display name to the first file of that name.
    std::map<std::string, std::map<std::string, std::string>> displayNames;
};

}  // namespace ReusoInspect

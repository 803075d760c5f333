#pragma once
// The host's reuse-library core: export of managed datasets into local files, decoding of
// managed part-file names, the registry of applications' library files, and refreshing of
// classification nodes in the navigator.
//
// A path id is the managed part-file name of an item revision; a dataset kind names one
// kind of dataset ("Text", "Image", "Bitmap", "JPEG", ...). Character texts are UTF-8; a
// returned char* is newly allocated and released by the caller with SM_free. An int result
// of 0 means success. Exported files stay where the host wrote them; the host remembers which
// dataset each one holds, so that ReusoUtils::MakeDownloadedFileUnique can name its download
// after that dataset.

#include <vector>

#include "host/core/UString.h"
#include "host/datamanagement/DatabaseIdentifier.h"

// Exports the first dataset of a kind of the item revision named by pathId into a local
// file and returns that file's full path, or null when the item has no such dataset. An
// empty directory means the host's temporary directory. Every call exports anew; without
// overwriteExisting (what callers pass) a file already in the directory is never replaced:
// the export then gets a file name of its own.
char* REUSO_ask_exported_dataset(const char* pathId, bool overwriteExisting,
                                 const char* datasetKind, const char* directory);

// Exports the datasets of a kind of the listed objects into the directory and returns the
// full paths it wrote, in the order of the objects (possibly empty). Null identifiers and
// objects without such a dataset contribute nothing.
std::vector<Vantor::UString> REUSO_ask_exported_dataset(
    const std::vector<Vantor::DataManagement::DatabaseIdentifier>& objects,
    const Vantor::UString& datasetKind, const Vantor::UString& directory);

// As the character form of REUSO_ask_exported_dataset, but exports the item's most recently
// modified dataset of the kind.
char* REUSO_exported_last_modified_dataset(const char* pathId, bool overwriteExisting,
                                           const char* datasetKind, const char* directory);

// Decodes a managed part-file name into its part name ("@DB/ITEM/REVISION" gives
// "ITEM/REVISION") in *partName, newly allocated. Returns 0 on success; any other text is
// not a managed part-file name: a non-zero code, and *partName is set to null.
int REUSO_QUARN_decode_cli_part_file(const char* cliName, char** partName);

// The part name that the character form decodes, or the empty text when cliName is not a
// managed part-file name.
Vantor::UString REUSO_QUARN_decode_cli_part_file(const Vantor::UString& cliName);

// The library configuration file registered for an application name (exact comparison),
// or the empty text when none is registered.
Vantor::UString REUSO_get_register_application_lbf_file(const Vantor::UString& applicationName);

// Registers the library configuration file of an application name, replacing any file
// registered for it before.
void REUSO_add_register_application_lbf_file(const Vantor::UString& applicationName,
                                             const Vantor::UString& file);

// Has the navigator reload the classification node of a class id, with its content, from
// the server. An id the navigator does not show is ignored.
void REUSO_refresh_classification_node(Vantor::UString classId);

#pragma once
// The managed server's part names. A managed part-file name ("@DB/ITEM/REVISION": ITEM and
// REVISION not empty, without '/' or control characters) names an item revision as a part
// file; its part name is "ITEM/REVISION". Any other text is not a managed part-file name.
//
// Texts are UTF-8. A returned char* is newly allocated and released by the caller with
// SM_free. A result of 0 means success; on failure the outputs hold no text (null pointers,
// empty buffers).

#include <cstddef>

// The size in bytes of each caller-owned buffer of BRIXMGR_decode_part_filename.
constexpr std::size_t BRIXMGR_name_buffer_size = 400;

// True when name is a managed part-file name; false for any other text and for null.
bool BRIXMGR_is_hookup_full_name(const char* name);

// Converts a part name ("ITEM/REVISION") back to its managed part-file name
// ("@DB/ITEM/REVISION") in *cliName, newly allocated.
int BRIXMGR_convert_name_to_cli(const char* partName, char** cliName);

// Decodes a managed part-file name into its part name in *partName, newly allocated.
int BRIXMGR_decode_cli_part_file(const char* cliName, char** partName);

// Decodes a managed part-file name into four caller-owned buffers: the part name
// ("ITEM/REVISION"), the item id, the revision and the database name. Every buffer is
// written bounded and terminated; an over-long value is truncated.
int BRIXMGR_decode_part_filename(const char* fileName, char (&partName)[BRIXMGR_name_buffer_size],
                                 char (&itemId)[BRIXMGR_name_buffer_size],
                                 char (&revision)[BRIXMGR_name_buffer_size],
                                 char (&database)[BRIXMGR_name_buffer_size]);

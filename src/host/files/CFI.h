#pragma once
// The host's file services. Paths are UTF-8 texts. A path handed out through a
// char** output is newly allocated and released by the caller with SM_free;
// the output is null when the call fails. Functions returning int give 0 on
// success (for the existence questions: when the thing exists).

// 0 when a regular file exists at path.
int CFI_ask_file_exist(const char* path);
// 0 when a directory exists at path.
int CFI_ask_directory_exist(const char* path);
// Joins directory and name; a non-zero fileType appends that type's extension
// unless the name already ends with it. Non-zero for a null argument or a type
// without an extension.
int CFI_merge_filespec(const char* directory, const char* name, int fileType, char** path);
// The file type code of the path's extension, 0 when it has none this host knows.
int CFI_get_file_type(const char* path);
// The path without the extension of fileType (unchanged when it does not end with it).
int CFI_remove_extension(const char* path, int fileType, char** result);
// The path with the extension of fileType appended.
int CFI_add_extension(const char* path, int fileType, char** result);
// The host's temporary directory: created once per process under $TMPDIR (or
// /tmp); the text stays valid for the life of the process. Null when it cannot
// be created.
const char* CFI_ask_temporary_directory();

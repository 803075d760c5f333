#pragma once
// The host's storage manager. Texts and arrays that host services hand out as
// newly allocated memory are released by the caller with SM_free. Persistent
// allocations live until the process ends and are never released.

#include <cstddef>

// Releases memory from SM_alloc, SM_string_copy or a host service that says so; null is ignored.
void SM_free(void* memory);
// Zeroed memory for count elements of size bytes, released with SM_free.
void* SM_calloc(std::size_t count, std::size_t size);
// A copy of the text, released with SM_free; null gives null.
char* SM_string_copy(const char* text);
// Zeroed memory for count elements of size bytes that lives until the process ends.
void* SM_calloc_persistent(std::size_t count, std::size_t size);
// A copy of the text that lives until the process ends; null gives null.
char* SM_string_copy_persistent(const char* text);

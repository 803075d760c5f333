#pragma once
// Bounded text formatting into a caller's fixed-size buffer.

#include <cstddef>

// printf into buffer, never writing more than size bytes and always terminating
// the text when size is not 0; an over-long result is truncated. Returns the
// number of bytes written, without the terminator.
int STR_snprintf(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

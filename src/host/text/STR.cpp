/*
 * Formats through vsnprintf but returns the bytes actually stored, not the length the full text
 * would have had.
 */
#include "host/text/STR.h"

#include <cstdarg>
#include <cstdio>

#include "host/reference/HostCalls.h"

int STR_snprintf(char* buffer, std::size_t size, const char* format, ...) {
    Vantor::Reference::HostCalls::Count<"STR_snprintf">();
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    if (format == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    va_list arguments;
    va_start(arguments, format);
    const int wanted = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    if (wanted < 0) {
        buffer[0] = '\0';
        return 0;
    }
    buffer[size - 1] = '\0';
    // With size 8, a 12-byte result returns 7 and a 5-byte result returns 5.
    return static_cast<std::size_t>(wanted) < size ? wanted : static_cast<int>(size - 1);
}

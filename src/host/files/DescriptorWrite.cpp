/*
 * Repeats write until the whole buffer is out, since a single call may accept only part of it.
 */
#include "host/files/DescriptorWrite.h"

#include <unistd.h>

#include <cerrno>

namespace Vantor::Files {

bool WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // If 4 of 10 bytes were taken, the next round starts 4 further on with 6 left.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace Vantor::Files

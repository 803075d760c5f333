#pragma once
// Hostile files for the readers: made in a test's own temporary folder, big ones written a
// piece at a time (a 100 MB file never sits in memory while it is made), and how much the
// process took while it read them.

#include <sys/resource.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>

namespace HardeningTests {

// Writes head, then filler repeated until the file holds at least size bytes, then tail.
inline void WriteRepeated(const std::string& path, const std::string& head,
                          const std::string& filler, std::size_t size, const std::string& tail) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << head;
    std::string chunk;
    while (chunk.size() < (1u << 16)) {
        chunk += filler;
    }
    for (std::size_t written = head.size(); written < size; written += chunk.size()) {
        file << chunk;
    }
    file << tail;
}

// open written depth times, then middle, then close written depth times.
inline void WriteNested(const std::string& path, const std::string& head, const std::string& open,
                        std::size_t depth, const std::string& middle, const std::string& close,
                        const std::string& tail) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << head;
    for (std::size_t i = 0; i < depth; ++i) {
        file << open;
    }
    file << middle;
    for (std::size_t i = 0; i < depth; ++i) {
        file << close;
    }
    file << tail;
}

// The most memory the process has held so far, in MiB.
inline long PeakMemoryMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Seconds since it was made.
class Stopwatch {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace HardeningTests

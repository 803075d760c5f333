#pragma once
// Per-function call counters of the reference host. Every host service counts
// itself on entry under its own name ("CFI_ask_file_exist",
// "ReusoUtils::GetICOByICOId", ...), so that a test or a benchmark can prove that
// an answer came from the plug-in's cache and made no host call.
//
// Counting costs a few nanoseconds: the name's address finds its counter (the
// text is compared only the first time an address is seen), so the name must be
// a text of static storage duration that never changes, such as a literal. Two
// addresses with the same text share one counter. Host thread only.

#include <cstdint>
#include <map>
#include <string>

namespace Vantor::Reference {

class HostCalls {
public:
    // Counts one call of the named host function.
    static void Count(const char* functionName);
    // Calls of one function since the last reset; 0 for a function never called.
    static std::uint64_t Of(const std::string& functionName);
    // Calls of every function since the last reset.
    static std::uint64_t Total();
    // Every counter that is not zero, by function name.
    static std::map<std::string, std::uint64_t> Snapshot();
    static void Reset();
};

}  // namespace Vantor::Reference

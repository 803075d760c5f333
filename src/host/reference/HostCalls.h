#pragma once
// Per-function call counters of the reference host. Every host service counts
// itself on entry under its own name ("CFI_ask_file_exist",
// "ReusoUtils::GetICOByICOId", ...), so that a test or a benchmark can prove that
// an answer came from the plug-in's cache and made no host call.
//
// A service counts itself with Count<"name">(): each such call site finds its counter once,
// the first time it runs, and then only adds one to it. Count(name) finds the counter by the
// address of the name's text (the text is compared only the first time an address is seen),
// so that name must be a text of static storage duration that never changes, such as a
// literal; it is for names chosen at run time. Two call sites or addresses with the same
// text share one counter, and a counter's place never changes. Host thread only.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Vantor::Reference {

// A function name given as a template argument: the text of a string literal, kept in an
// object of static storage duration of its own.
template <std::size_t Size>
struct CountedName {
    // Implicit, so that a literal is a name.
    constexpr CountedName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
    char text[Size];
};

class HostCalls {
public:
    // Counts one call of the named host function.
    template <CountedName functionName>
    static void Count() {
        static std::uint64_t& counter = CounterOf(functionName.text);
        ++counter;
    }
    static void Count(const char* functionName) { ++CounterOf(functionName); }
    // The counter of the named function, made at 0 the first time it is asked for.
    static std::uint64_t& CounterOf(const char* functionName);
    // Calls of one function since the last reset; 0 for a function never called.
    static std::uint64_t Of(const std::string& functionName);
    // Calls of every function since the last reset.
    static std::uint64_t Total();
    // Every counter that is not zero, by function name.
    static std::map<std::string, std::uint64_t> Snapshot();
    static void Reset();
};

}  // namespace Vantor::Reference

#pragma once
// Invariants of the fuzz targets: a broken one says what broke and stops the run with a crash,
// which libFuzzer records with the input that caused it.

#include <cstdio>
#include <string>

namespace ReusoFuzz {

[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "broken invariant: %s\n", what.c_str());
    __builtin_trap();
}

inline void Require(bool holds, const std::string& what) {
    if (!holds) {
        Broken(what);
    }
}

}  // namespace ReusoFuzz

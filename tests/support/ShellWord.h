#pragma once
// Texts as shell words, for tests and benchmarks that run commands through a shell.

#include <string>

namespace ReusoTest {

// The text as one shell word, whatever it holds (spaces, quotes, dollars).
inline std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

}  // namespace ReusoTest

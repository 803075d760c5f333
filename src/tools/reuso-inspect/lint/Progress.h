#pragma once
// How far a long check has come, for a person at a terminal: one line on the stream,
// rewritten in place ("Checking symbol files: 2500/10000") and cleared at the end. Without
// a stream nothing is written (standard error that is no terminal, --json output).

#include <cstddef>
#include <ostream>
#include <string>

namespace ReusoInspect {

class Progress {
public:
    // out: the terminal's stream; null for none.
    explicit Progress(std::ostream* out = nullptr) : out(out) {}

    void Start(const std::string& what, std::size_t total);
    void Advance();
    void Finish();

private:
    void Draw();

    std::ostream* out;
    std::string what;
    std::size_t total = 0;
    std::size_t done = 0;
    std::size_t drawnAt = 0;
    std::size_t width = 0;
};

}  // namespace ReusoInspect

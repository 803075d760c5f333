#include "Progress.h"

namespace ReusoInspect {

namespace {

// Redrawn at most this many times per run, so a terminal never slows the check.
constexpr std::size_t kSteps = 100;

}  // namespace

void Progress::Start(const std::string& label, std::size_t count) {
    what = label;
    total = count;
    done = 0;
    drawnAt = 0;
    if (out != nullptr && total > 0) {
        Draw();
    }
}

void Progress::Advance() {
    ++done;
    if (out != nullptr && (done - drawnAt) * kSteps >= total) {
        Draw();
    }
}

void Progress::Finish() {
    if (out != nullptr && width > 0) {
        *out << '\r' << std::string(width, ' ') << '\r' << std::flush;
        width = 0;
    }
}

void Progress::Draw() {
    const std::string line = what + ": " + std::to_string(done) + "/" + std::to_string(total);
    *out << '\r' << line << std::flush;
    width = std::max(width, line.size());
    drawnAt = done;
}

}  // namespace ReusoInspect

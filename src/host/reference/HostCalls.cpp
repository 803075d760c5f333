#include "host/reference/HostCalls.h"

#include <numeric>

namespace Vantor::Reference {

namespace {
std::map<std::string, std::uint64_t>& Counters() {
    static auto* counters = new std::map<std::string, std::uint64_t>();
    return *counters;
}
}  // namespace

void HostCalls::Count(const char* functionName) {
    ++Counters()[functionName];
}

std::uint64_t HostCalls::Of(const std::string& functionName) {
    const auto found = Counters().find(functionName);
    return found == Counters().end() ? 0 : found->second;
}

std::uint64_t HostCalls::Total() {
    return std::accumulate(Counters().begin(), Counters().end(), std::uint64_t{0},
                           [](std::uint64_t sum, const auto& entry) { return sum + entry.second; });
}

std::map<std::string, std::uint64_t> HostCalls::Snapshot() {
    return Counters();
}

void HostCalls::Reset() {
    Counters().clear();
}

}  // namespace Vantor::Reference

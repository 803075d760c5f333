#include "host/reference/HostCalls.h"

#include <cstddef>
#include <vector>

namespace Vantor::Reference {

namespace {

// The counters by name; a counter's address never changes, so the table below can hold it.
using CountersByName = std::map<std::string, std::uint64_t>;

// An open-addressing table from the address of a name's text to its counter, probed
// linearly and kept at most half full.
class CounterTable {
public:
    std::uint64_t& CounterOf(const char* name) {
        std::size_t index = IndexOf(name);
        while (slots[index].name != name) {
            if (slots[index].name == nullptr) {
                return Insert(index, name);
            }
            index = (index + 1) & (slots.size() - 1);
        }
        return *slots[index].counter;
    }

    CountersByName& ByName() { return byName; }

private:
    struct Slot {
        const char* name = nullptr;
        std::uint64_t* counter = nullptr;
    };

    std::size_t IndexOf(const char* name) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(name);
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots.size() - 1);
    }

    std::uint64_t& Insert(std::size_t index, const char* name) {
        std::uint64_t& counter = byName[name];
        slots[index] = {name, &counter};
        if (++used * 2 > slots.size()) {
            Grow();
        }
        return counter;
    }

    void Grow() {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.name != nullptr) {
                std::size_t index = IndexOf(slot.name);
                while (slots[index].name != nullptr) {
                    index = (index + 1) & (slots.size() - 1);
                }
                slots[index] = slot;
            }
        }
    }

    std::vector<Slot> slots = std::vector<Slot>(512);
    std::size_t used = 0;
    CountersByName byName;
};

// Never destroyed: a host service may be called while static objects are destroyed.
CounterTable& Table() {
    static auto* table = new CounterTable();
    return *table;
}

}  // namespace

std::uint64_t& HostCalls::CounterOf(const char* functionName) {
    return Table().CounterOf(functionName);
}

std::uint64_t HostCalls::Of(const std::string& functionName) {
    const auto found = Table().ByName().find(functionName);
    return found == Table().ByName().end() ? 0 : found->second;
}

std::uint64_t HostCalls::Total() {
    std::uint64_t sum = 0;
    for (const auto& entry : Table().ByName()) {
        sum += entry.second;
    }
    return sum;
}

std::map<std::string, std::uint64_t> HostCalls::Snapshot() {
    std::map<std::string, std::uint64_t> nonZero;
    for (const auto& [name, count] : Table().ByName()) {
        if (count != 0) {
            nonZero.emplace(name, count);
        }
    }
    return nonZero;
}

// The counters stay where they are, so that the addresses already seen still find them.
void HostCalls::Reset() {
    for (auto& entry : Table().ByName()) {
        entry.second = 0;
    }
}

}  // namespace Vantor::Reference

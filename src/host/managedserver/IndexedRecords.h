#pragma once
// Records in the order they were added, found by a unique key. The model keeps every
// collection of the managed server in this form: listings follow the server's order,
// look-ups are by id.
//
// The index is one flat table of positions probed linearly (at most half full), with a part
// of each key's hash beside its position, so that a look-up among a million records touches
// a slot or two and the key it compares rather than a chain of separately allocated nodes.
// That part of the hash also chooses the key's first slot, so a table that grows moves its
// slots without reading a key again.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Vantor::Reference::Server {

template <typename Key, typename Record, typename Hash = std::hash<Key>>
class IndexedRecords {
public:
    // Appends the record under key; false, and nothing added, when the key is taken.
    bool Add(const Key& key, Record record) { return Place(key, std::move(record)).second; }
    // The position of the key's record, with true when the record given was appended there
    // (the key was not taken) and false when the key already had one (nothing added). One
    // hash of the key and one search serve both.
    std::pair<std::size_t, bool> Place(const Key& key, Record record) {
        const std::uint32_t hash = HashBits(Hash{}(key));
        if (const std::size_t position = FindPosition(key, hash); position != kNone) {
            return {position, false};
        }
        if ((keys.size() + 1) * 2 > slots.size()) {
            Grow();
        }
        const std::size_t position = keys.size();
        Insert(static_cast<std::uint32_t>(position), hash);
        keys.push_back(key);
        records.push_back(std::move(record));
        return {position, true};
    }
    // Room for count records in all, so that adding them allocates nothing more.
    void Reserve(std::size_t count) {
        records.reserve(count);
        keys.reserve(count);
        std::size_t size = slots.empty() ? 16 : slots.size();
        while (size < (count + 1) * 2) {
            size *= 2;
        }
        if (size > slots.size()) {
            Rehash(size);
        }
    }
    const Record* Find(const Key& key) const {
        const std::size_t position = FindPosition(key, HashBits(Hash{}(key)));
        return position == kNone ? nullptr : &records[position];
    }
    Record* Find(const Key& key) { return const_cast<Record*>(std::as_const(*this).Find(key)); }
    const std::vector<Record>& All() const { return records; }
    std::vector<Record>& All() { return records; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct Slot {
        std::uint32_t positionPlusOne = 0;  // 0: empty
        std::uint32_t hashBits = 0;
    };

    // Both halves of the hash folded into one: std::hash of a number is the number itself,
    // whose high half is nought.
    static std::uint32_t HashBits(std::size_t hash) {
        const auto wide = static_cast<std::uint64_t>(hash);
        return static_cast<std::uint32_t>(wide ^ (wide >> 32));
    }

    std::size_t FindPosition(const Key& key, std::uint32_t hash) const {
        if (slots.empty()) {
            return kNone;
        }
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots[at];
            if (slot.positionPlusOne == 0) {
                return kNone;
            }
            const std::size_t position = slot.positionPlusOne - 1;
            if (slot.hashBits == hash && keys[position] == key) {
                return position;
            }
        }
    }

    void Insert(std::uint32_t position, std::uint32_t hash) { Place({position + 1, hash}); }

    void Place(const Slot& placed) {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = placed.hashBits & mask;
        while (slots[at].positionPlusOne != 0) {
            at = (at + 1) & mask;
        }
        slots[at] = placed;
    }

    void Grow() { Rehash(slots.empty() ? 16 : slots.size() * 2); }

    void Rehash(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.positionPlusOne != 0) {
                Place(slot);
            }
        }
    }

    std::vector<Record> records;
    std::vector<Key> keys;  // the key of each record, at its position
    std::vector<Slot> slots;
};

}  // namespace Vantor::Reference::Server

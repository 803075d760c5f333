#pragma once
// Records in the order they were added, found by a unique key. The model keeps every
// collection of the managed server in this form: listings follow the server's order,
// look-ups are by id.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vantor::Reference::Server {

template <typename Key, typename Record, typename Hash = std::hash<Key>>
class IndexedRecords {
public:
    // Appends the record under key; false, and nothing added, when the key is taken.
    bool Add(const Key& key, Record record) {
        if (!index.emplace(key, records.size()).second) {
            return false;
        }
        records.push_back(std::move(record));
        return true;
    }
    const Record* Find(const Key& key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &records[found->second];
    }
    Record* Find(const Key& key) { return const_cast<Record*>(std::as_const(*this).Find(key)); }
    const std::vector<Record>& All() const { return records; }
    std::vector<Record>& All() { return records; }

private:
    std::vector<Record> records;
    std::unordered_map<Key, std::size_t, Hash> index;
};

}  // namespace Vantor::Reference::Server

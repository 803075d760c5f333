#pragma once
// Appending to a JSON object whose keys the caller knows to be distinct (the keys of a map,
// the readable forms of the keys of another object). ordered_json's own insertion looks for
// the key among the members first, which makes an object of n members cost n² / 2
// comparisons: 200,000 pipe stocks took minutes.
// And making room for an object's members before a large one is added.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace ReusoInspect {

// object must be an object that does not hold key.
inline void AppendDistinctMember(nlohmann::ordered_json& object, std::string key,
                                 nlohmann::ordered_json value) {
    using Members = nlohmann::ordered_json::object_t;
    auto& members = object.get_ref<Members&>();
    members.Members::Container::emplace_back(std::move(key), std::move(value));
}

// Makes room for count members in all. An object's members grow by being copied, not moved (a
// member's key is const), so an object that holds a large value (a tree) before its last
// members are appended is given its room first.
inline void ReserveMembers(nlohmann::ordered_json& object, std::size_t count) {
    object.get_ref<nlohmann::ordered_json::object_t&>().reserve(count);
}

}  // namespace ReusoInspect

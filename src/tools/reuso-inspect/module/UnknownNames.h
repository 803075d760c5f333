#pragma once
// The names a command was given that match nothing the library has: a specification,
// discipline, class or node, each with what kind of thing it was to name and the names that
// do exist, nearest first (NearestNames). The command still answers as the application
// answered; the inspector tells each unknown name on standard error and exits 1.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ReusoInspect {

class UnknownNames {
public:
    // Records typed, which matched none of existing, as naming no kind ("discipline").
    void Add(const std::string& kind, const std::string& typed,
             const std::vector<std::string>& existing);

    // [{"kind", "name", "nearest": [...]}] in the order recorded.
    const nlohmann::ordered_json& Json() const { return list; }

private:
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
};

}  // namespace ReusoInspect

/*
 * Named preferences sit in one static store, each holding either an integer or a string, so a
 * reader checks which of the two a found value is.
 */
#pragma once
// Set-up of the reference host's preferences.

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Vantor::Reference {

class Preferences {
public:
    using Value = std::variant<int, std::string>;

    static void SetInt(const std::string& name, int value);
    static void SetString(const std::string& name, const std::string& value);
    static void Remove(const std::string& name);
    static void Clear();
    static std::optional<Value> Find(const std::string& name);
    static const std::map<std::string, Value>& All();
};

}  // namespace Vantor::Reference

/*
 * Keeps named preferences, each an integer or a text, in one process-wide map. The Preferences
 * functions fill and empty that map, and a later set replaces the earlier value even when its kind
 * differs. The PMAN_ functions count the call, look the name up through Find and convert the value
 * to the kind asked for.
 */
#include "host/preferences/PMAN.h"

#include <charconv>

#include "host/reference/HostCalls.h"
#include "host/reference/Preferences.h"

namespace Vantor::Reference {

namespace {
std::map<std::string, Preferences::Value>& Store() {
    static auto* store = new std::map<std::string, Preferences::Value>();
    return *store;
}
}  // namespace

void Preferences::SetInt(const std::string& name, int value) {
    Store()[name] = value;
}
void Preferences::SetString(const std::string& name, const std::string& value) {
    Store()[name] = value;
}
void Preferences::Remove(const std::string& name) {
    Store().erase(name);
}
void Preferences::Clear() {
    Store().clear();
}

// Gives a copy, so a later set or Clear does not affect a value already found.
std::optional<Preferences::Value> Preferences::Find(const std::string& name) {
    const auto found = Store().find(name);
    if (found == Store().end()) {
        return std::nullopt;
    }
    return found->second;
}

const std::map<std::string, Preferences::Value>& Preferences::All() {
    return Store();
}

}  // namespace Vantor::Reference

using Vantor::Reference::Preferences;

bool PMAN_is_known_default(const char* name) {
    Vantor::Reference::HostCalls::Count<"PMAN_is_known_default">();
    return name != nullptr && Preferences::Find(name).has_value();
}

int PMAN_ask_int(const char* name) {
    Vantor::Reference::HostCalls::Count<"PMAN_ask_int">();
    // Null is caught here because a std::string must not be made from a null pointer.
    const auto value = name ? Preferences::Find(name) : std::nullopt;
    if (!value) {
        return 0;
    }
    if (const int* number = std::get_if<int>(&*value)) {
        return *number;
    }
    const std::string& text = std::get<std::string>(*value);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "12" gives 12, while "12mm" stops at the m and gives 0. An
    // empty text, a leading blank or plus sign and a number too large for int also give 0.
    return (error == std::errc() && end == text.data() + text.size()) ? number : 0;
}

Vantor::UString PMAN_get_string(const char* name) {
    Vantor::Reference::HostCalls::Count<"PMAN_get_string">();
    const auto value = name ? Preferences::Find(name) : std::nullopt;
    if (!value) {
        return {};
    }
    if (const int* number = std::get_if<int>(&*value)) {
        return Vantor::UString(std::to_string(*number));
    }
    return Vantor::UString(std::get<std::string>(*value));
}

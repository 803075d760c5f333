#pragma once
// Typed access to the values of one snapshot document. Every check that fails throws
// SnapshotError with "<file>: <JSON pointer>: <problem>", so that a person can find the
// value in the file at once.

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "host/core/UString.h"

namespace Vantor::Reference::Server {

using Json = nlohmann::json;
using JsonPointer = Json::json_pointer;

class SnapshotValues {
public:
    explicit SnapshotValues(std::string file) : file(std::move(file)) {}

    // The parsed document; an unreadable file, invalid JSON and a key given twice in one
    // object are errors.
    Json Parse() const;

    [[noreturn]] void Fail(const JsonPointer& at, const std::string& problem) const;

    const Json& Object(const Json& value, const JsonPointer& at) const;
    // An object whose keys are all among allowed.
    const Json& Fields(const Json& value, const JsonPointer& at,
                       std::initializer_list<std::string_view> allowed) const;
    const Json& Required(const Json& fields, const JsonPointer& at, const char* key) const;
    static const Json* Optional(const Json& fields, const char* key);

    const Json& Array(const Json& value, const JsonPointer& at) const;
    UString Text(const Json& value, const JsonPointer& at) const;
    // A text that is not empty.
    UString Id(const Json& value, const JsonPointer& at) const;
    int Integer(const Json& value, const JsonPointer& at) const;
    bool Boolean(const Json& value, const JsonPointer& at) const;

    // Calls each(element, pointer of the element) for every element of an array value.
    template <typename Each>
    void ForEach(const Json& value, const JsonPointer& at, Each each) const {
        const Json& array = Array(value, at);
        for (std::size_t i = 0; i < array.size(); ++i) {
            each(array[i], at / i);
        }
    }

    // A text quoted for a message (a NUL character written \u0000).
    static std::string Quoted(const UString& text);

private:
    [[noreturn]] void FailType(const Json& value, const JsonPointer& at,
                               const char* expected) const;

    std::string file;
};

}  // namespace Vantor::Reference::Server

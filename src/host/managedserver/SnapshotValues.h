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

// Where a value lies in the document, as a JSON pointer: the chain of keys and indices from
// the document down, made at no cost as a reader descends and written out only for a
// message. A path refers to its parent and to its key, so both must outlive it, as a call's
// arguments outlive the call; a path kept in a variable must not extend a temporary.
class JsonPath {
public:
    JsonPath() = default;  // the document

    JsonPath operator/(std::string_view key) const { return JsonPath(this, key, 0); }
    JsonPath operator/(std::size_t index) const { return JsonPath(this, {}, index + 1); }

    bool empty() const { return parent == nullptr; }
    // "/classes/0/id", each key with "~" written "~0" and "/" written "~1".
    std::string to_string() const;

private:
    JsonPath(const JsonPath* parent, std::string_view key, std::size_t indexPlusOne)
        : parent(parent), key(key), indexPlusOne(indexPlusOne) {}

    const JsonPath* parent = nullptr;
    std::string_view key;
    std::size_t indexPlusOne = 0;  // 0 for a key
};

using JsonPointer = JsonPath;

class SnapshotValues {
public:
    explicit SnapshotValues(std::string file) : file(std::move(file)) {}

    [[noreturn]] void Fail(const JsonPointer& at, const std::string& problem) const;
    // The same with the pointer written out ("" for the document).
    [[noreturn]] void FailAt(const std::string& pointer, const std::string& problem) const;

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

/*
 * Checks parsed JSON values against the type a caller expects and turns each mismatch into a
 * SnapshotError. The container checks return the very value they were given, so calls can be
 * nested, as Fields does with Object, while the scalar checks return a converted copy. Failures
 * run through Fail, which writes out the path, to FailAt, which adds the file and throws. A check
 * that passes therefore builds no pointer text.
 */
#include "host/managedserver/SnapshotValues.h"

#include <algorithm>
#include <climits>

#include "host/managedserver/JsonKeys.h"
#include "host/reference/ManagedServer.h"

namespace Vantor::Reference::Server {

std::string JsonPath::to_string() const {
    if (parent == nullptr) {
        return std::string();
    }
    std::string text = parent->to_string() + '/';
    // The stored index is one higher than the real one: element 0 is held as 1 and written "/0".
    // That leaves 0 to mark a key, even an empty one, which is written as a bare "/".
    if (indexPlusOne != 0) {
        return text + std::to_string(indexPlusOne - 1);
    }
    for (const char c : key) {
        // Escaping character by character never looks at its own output again: the key "a/b~"
        // becomes "a~1b~0", and the "~" of "~1" is not escaped a second time.
        text += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return text;
}

void SnapshotValues::Fail(const JsonPointer& at, const std::string& problem) const {
    FailAt(at.to_string(), problem);
}

void SnapshotValues::FailAt(const std::string& pointer, const std::string& problem) const {
    const std::string where = pointer.empty() ? std::string("(document)") : KeyInMessage(pointer);
    throw SnapshotError(file + ": " + where + ": " + problem);
}

void SnapshotValues::FailType(const Json& value, const JsonPointer& at,
                              const char* expected) const {
    Fail(at, std::string("must be ") + expected + ", not " + value.type_name());
}

const Json& SnapshotValues::Object(const Json& value, const JsonPointer& at) const {
    if (!value.is_object()) {
        FailType(value, at, "an object");
    }
    return value;
}

const Json& SnapshotValues::Fields(const Json& value, const JsonPointer& at,
                                   std::initializer_list<std::string_view> allowed) const {
    // Object runs first, so a value of the wrong type is reported as such before its keys are
    // looked at.
    for (const auto& [key, member] : Object(value, at).items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            Fail(at / key, "unknown key");
        }
    }
    return value;
}

const Json& SnapshotValues::Required(const Json& fields, const JsonPointer& at,
                                     const char* key) const {
    const Json* value = Optional(fields, key);
    // Only an absent key counts as missing. A key present with null is returned, and a type check
    // on it then fails with "not null".
    if (value == nullptr) {
        Fail(at / key, "missing");
    }
    return *value;
}

const Json* SnapshotValues::Optional(const Json& fields, const char* key) {
    // The result points into fields, so it is valid only as long as that object is neither changed
    // nor destroyed.
    const auto found = fields.find(key);
    return found == fields.end() ? nullptr : &*found;
}

const Json& SnapshotValues::Array(const Json& value, const JsonPointer& at) const {
    if (!value.is_array()) {
        FailType(value, at, "an array");
    }
    return value;
}

UString SnapshotValues::Text(const Json& value, const JsonPointer& at) const {
    if (!value.is_string()) {
        FailType(value, at, "a text");
    }
    return UString(value.get<std::string>());
}

UString SnapshotValues::Id(const Json& value, const JsonPointer& at) const {
    UString id = Text(value, at);
    if (id.empty()) {
        Fail(at, "must not be empty");
    }
    return id;
}

int SnapshotValues::Integer(const Json& value, const JsonPointer& at) const {
    // A number parsed as floating point is refused even when it has no fraction, such as 3.0.
    if (!value.is_number_integer()) {
        FailType(value, at, "a whole number");
    }
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as a signed
    // 64-bit number would become -1 and seem to fit.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
            : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
    if (!fits) {
        Fail(at, "is out of range");
    }
    return static_cast<int>(value.get<std::int64_t>());
}

bool SnapshotValues::Boolean(const Json& value, const JsonPointer& at) const {
    if (!value.is_boolean()) {
        FailType(value, at, "true or false");
    }
    return value.get<bool>();
}

std::string SnapshotValues::Quoted(const UString& text) {
    return "\"" + KeyInMessage(text.utf8()) + "\"";
}

}  // namespace Vantor::Reference::Server

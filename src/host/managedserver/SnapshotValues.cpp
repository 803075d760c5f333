#include "host/managedserver/SnapshotValues.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "host/reference/ManagedServer.h"

namespace Vantor::Reference::Server {

namespace {

// The parser would keep the last of two equal keys silently; a snapshot that gives an
// attribute or a row twice is a mistake worth naming. A first pass of events over the text
// finds such a key and where it is, so that the message can point at it; the document is
// then parsed as usual. (The parser's callback mode would do both at once, but it searches
// the parent array each time an object ends, which makes large snapshots quadratic.)
class DuplicateKeyCheck : public nlohmann::json_sax<Json> {
public:
    // The place of the first key given twice; nothing when there is none.
    std::optional<JsonPointer> duplicate;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        Frame& object = frames.back();
        object.key = name;
        if (!object.keys.insert(name).second) {
            duplicate = Here();
            return false;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;  // the parse of the document names the syntax error
    }

private:
    struct Frame {
        bool array = false;
        std::size_t elements = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    bool Value() {
        if (!frames.empty() && frames.back().array) {
            ++frames.back().elements;
        }
        return true;
    }
    bool Open(bool array) {
        Value();
        frames.emplace_back();
        frames.back().array = array;
        return true;
    }
    bool Close() {
        frames.pop_back();
        return true;
    }

    JsonPointer Here() const {
        JsonPointer at;
        for (const Frame& frame : frames) {
            at = frame.array ? at / (frame.elements - 1) : at / frame.key;
        }
        return at;
    }

    std::vector<Frame> frames;
};

}  // namespace

Json SnapshotValues::Parse() const {
    std::error_code error;
    std::ifstream stream(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, error) || !stream) {
        throw SnapshotError(file + ": cannot be opened");
    }
    std::ostringstream content;
    content << stream.rdbuf();
    const std::string text = std::move(content).str();
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {
        throw SnapshotError(file + ": not valid JSON: " + error.what());
    }
    DuplicateKeyCheck check;
    Json::sax_parse(text, &check);
    if (check.duplicate) {
        Fail(*check.duplicate, "key given twice");
    }
    return document;
}

void SnapshotValues::Fail(const JsonPointer& at, const std::string& problem) const {
    const std::string where = at.empty() ? std::string("(document)") : at.to_string();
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
    if (value == nullptr) {
        Fail(at / key, "missing");
    }
    return *value;
}

const Json* SnapshotValues::Optional(const Json& fields, const char* key) {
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
    if (!value.is_number_integer()) {
        FailType(value, at, "a whole number");
    }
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
    return "\"" + text.utf8() + "\"";
}

}  // namespace Vantor::Reference::Server

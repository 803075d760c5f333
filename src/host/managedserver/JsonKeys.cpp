/*
 * Finds the first repeated key of a JSON text by listening to parse events instead of building a
 * document. A stack of frames, one for each open object or array, holds the keys seen and the
 * element reached, and the pointer to the repeat is put together from it. A separate helper
 * prepares keys for messages.
 */
#include "host/managedserver/JsonKeys.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vantor::Reference::Server {

namespace {

using Json = nlohmann::json;

class DuplicateKeyCheck : public nlohmann::json_sax<Json> {
public:
    // The place of the first key given twice; nothing when there is none.
    std::optional<Json::json_pointer> duplicate;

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
        return false;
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
        // Counts the new container as an element of its parent array, so this has to come before
        // its own frame is pushed.
        Value();
        frames.emplace_back();
        frames.back().array = array;
        return true;
    }
    bool Close() {
        frames.pop_back();
        return true;
    }

    Json::json_pointer Here() const {
        Json::json_pointer at;
        for (const Frame& frame : frames) {
            // The count was raised when the current element began, hence the minus one: in
            // [1,{"a":1,"a":2}] it stands at 2 and the pointer is /1/a.
            at = frame.array ? at / (frame.elements - 1) : at / frame.key;
        }
        return at;
    }

    std::vector<Frame> frames;
};

}  // namespace

std::optional<Json::json_pointer> FirstDuplicateKey(std::string_view text) {
    DuplicateKeyCheck check;
    Json::sax_parse(text, &check);
    return check.duplicate;
}

std::string KeyInMessage(std::string_view key) {
    std::string text;
    for (const char c : key) {
        text += c == '\0' ? std::string("\\u0000") : std::string(1, c);
    }
    return text;
}

}  // namespace Vantor::Reference::Server

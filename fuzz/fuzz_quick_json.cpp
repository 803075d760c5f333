// The snapshot's quick JSON parse against nlohmann-json's own on any bytes, read in pieces
// of the size the input's first byte gives: wherever the quick parse reads the text to its
// end, its events are exactly those sax_parse gives.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "host/managedserver/QuickJsonParse.h"

using Json = nlohmann::json;
using Vantor::Reference::Server::QuickJsonParse;

namespace {

class Recorder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Add("n"); }
    bool boolean(bool value) override { return Add(value ? "t" : "f"); }
    bool number_integer(number_integer_t value) override {
        return Add("i" + std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Add("u" + std::to_string(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Add("d" + std::to_string(value));
    }
    bool string(string_t& value) override { return Add("s" + value); }
    bool binary(binary_t&) override { return Add("b"); }
    bool start_object(std::size_t) override { return Add("{"); }
    bool end_object() override { return Add("}"); }
    bool start_array(std::size_t) override { return Add("["); }
    bool end_array() override { return Add("]"); }
    bool key(string_t& name) override { return Add("k" + name); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return Add("error");
    }

    std::vector<std::string> events;

private:
    bool Add(std::string event) {
        events.push_back(std::move(event));
        return true;
    }
};

class Pieces : public QuickJsonParse::Source {
public:
    Pieces(std::string_view text, std::size_t size) : text(text), size(size) {}
    std::string_view Next() override {
        const std::string_view piece = text.substr(at, size);
        at += piece.size();
        return piece;
    }

private:
    std::string_view text;
    std::size_t size;
    std::size_t at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = data[0] % 8 == 0 ? size : data[0] % 8;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Recorder quick;
    Pieces pieces(text, piece);
    try {
        QuickJsonParse::Read(pieces, quick);
    } catch (const QuickJsonParse::LeftToFullParser&) {
        return 0;
    }
    Recorder full;
    Json::sax_parse(text, &full);
    ReusoFuzz::Require(quick.events == full.events,
                       "the quick parse's events are not nlohmann-json's for the text it read");
    return 0;
}

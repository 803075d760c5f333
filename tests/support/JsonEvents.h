#pragma once
// The snapshot's quick parse and nlohmann-json's full parse as lists of their SAX events, so
// that a test or a fuzz target can require the two to agree. Each event is a line of text with
// its value ("key id", "string PID_ROOT", "{", ...); a parse error is the event "error".

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/managedserver/QuickJsonParse.h"

namespace ReusoTest {

class JsonEventRecorder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Add("null"); }
    bool boolean(bool value) override { return Add(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override {
        return Add("integer " + std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Add("unsigned " + std::to_string(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Add("float " + std::to_string(value));
    }
    bool string(string_t& value) override { return Add("string " + value); }
    bool binary(binary_t&) override { return Add("binary"); }
    bool start_object(std::size_t) override { return Add("{"); }
    bool end_object() override { return Add("}"); }
    bool start_array(std::size_t) override { return Add("["); }
    bool end_array() override { return Add("]"); }
    bool key(string_t& name) override { return Add("key " + name); }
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

// The text in pieces of a given size (the last one shorter), as the snapshot's file is read.
class TextPieces : public Vantor::Reference::Server::QuickJsonParse::Source {
public:
    TextPieces(std::string_view text, std::size_t size) : text(text), size(size) {}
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

inline std::vector<std::string> FullParseEvents(const std::string& text) {
    JsonEventRecorder recorder;
    nlohmann::json::sax_parse(text, &recorder);
    return recorder.events;
}

// The quick parse's events, or nothing where it leaves the text to the full parser.
inline std::optional<std::vector<std::string>> QuickParseEvents(const std::string& text,
                                                                std::size_t piece) {
    using Vantor::Reference::Server::QuickJsonParse;
    JsonEventRecorder recorder;
    TextPieces pieces(text, piece);
    try {
        QuickJsonParse::Read(pieces, recorder);
    } catch (const QuickJsonParse::LeftToFullParser&) {
        return std::nullopt;
    }
    return recorder.events;
}

}  // namespace ReusoTest

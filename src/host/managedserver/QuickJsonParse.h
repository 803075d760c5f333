#pragma once
// A quick reading of JSON text into the parse events of nlohmann-json's SAX interface: for
// the text it reads, the very events, in the very order and with the very values that
// nlohmann-json's sax_parse gives, several times faster. It reads the usual form of a
// snapshot: structure, strings (escapes and well-formed UTF-8 included), integers that fit
// the event's type, true, false and null. Anything else (a number with a fraction or an
// exponent, an integer too large, a byte order mark, nesting deeper than MaxDepth, and text
// that is no JSON at all) it leaves to the full parser: it throws LeftToFullParser where it
// meets it, and the caller reads the text again with sax_parse, which gives the same
// events up to there and then its own (a parse error's message included).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Vantor::Reference::Server {

class QuickJsonParse {
public:
    struct LeftToFullParser {};

    // Where the text comes from, a piece at a time: Next gives the next piece (empty at the
    // end).
    class Source {
    public:
        virtual std::string_view Next() = 0;

    protected:
        ~Source() = default;
    };

    static constexpr std::size_t MaxDepth = 512;

    // Reads the whole text: one value and white space around it. With offset, each event
    // finds there how many bytes of the text lie before the end of its token (a key's
    // event, or a string's, comes after its closing quote, as sax_parse has read its input
    // to there then).
    static void Read(Source& source, nlohmann::json_sax<nlohmann::json>& events,
                     std::size_t* offset = nullptr);
};

}  // namespace Vantor::Reference::Server

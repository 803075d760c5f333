#pragma once
// One pass of parse events over a snapshot file, read in chunks: the document's top level is
// an object, and each of its values is handed over as soon as it is complete, an element at
// a time for the top-level arrays the handler streams. So the largest value ever held is one
// element (an object with its attributes, an item with its datasets), never the document.
// Keys given twice in one object, unknown top-level keys, a document that is no object and
// text that is no JSON are refused here, naming the file and the JSON pointer.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/managedserver/SnapshotValues.h"

namespace Vantor::Reference::Server {

class SnapshotStream {
public:
    class Handler {
    public:
        // Whether the elements of the top-level array at key come one at a time.
        virtual bool StreamsElements(const std::string& key) const = 0;
        // An element of a streamed array, with its index and where the file spells the
        // element's "id" key: the byte offset of the key's closing quote (0 when the element
        // is no object or has no "id"), which a report turns into the line a person edits.
        virtual void Element(const std::string& key, std::size_t index, const Json& element,
                             std::size_t idOffset) = 0;
        // The end of a streamed array.
        virtual void ArrayEnd(const std::string& key) = 0;
        // Any other top-level value (a streamed key's value that is no array included).
        virtual void Member(const std::string& key, const Json& value) = 0;

    protected:
        ~Handler() = default;
    };

    // Which parser reads the text: the quick one (QuickJsonParse.h), which throws
    // QuickJsonParse::LeftToFullParser where it leaves the text to the full one, after
    // which the file is to be read again from the start with a handler of its own; or
    // nlohmann-json's own.
    enum class Parser { Quick, Full };

    SnapshotStream(const SnapshotValues& values, std::initializer_list<std::string_view> keys,
                   Parser parser)
        : values(values), keys(keys), parser(parser) {}

    // Reads the file through the handler; throws SnapshotError ("cannot be opened", "not
    // valid JSON: ...", or the pointer of a refused key) and whatever the handler throws.
    void Read(const std::string& file, Handler& handler) const;

private:
    const SnapshotValues& values;
    std::initializer_list<std::string_view> keys;  // the top-level keys allowed
    Parser parser;
};

}  // namespace Vantor::Reference::Server

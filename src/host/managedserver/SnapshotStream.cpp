#include "host/managedserver/SnapshotStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <set>
#include <vector>

#include "host/managedserver/QuickJsonParse.h"
#include "host/reference/ManagedServer.h"

namespace Vantor::Reference::Server {

namespace {

// A file's bytes as the parser's input, a chunk at a time.
class FileChunks {
public:
    explicit FileChunks(int descriptor) : descriptor(descriptor), buffer(1 << 20) {}
    ~FileChunks() { ::close(descriptor); }
    FileChunks(const FileChunks&) = delete;
    FileChunks& operator=(const FileChunks&) = delete;

    // False at the end of the file (or a read error, which the parser sees as the end).
    bool Ready() {
        if (at < size) {
            return true;
        }
        for (;;) {
            const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            at = 0;
            size = count > 0 ? static_cast<std::size_t>(count) : 0;
            return size > 0;
        }
    }
    char Current() const { return buffer[at]; }
    void Advance() {
        ++at;
        ++consumed;
    }
    // The bytes not handed out yet: the rest of the chunk, else the next chunk.
    std::string_view Piece() {
        if (!Ready()) {
            return {};
        }
        const std::string_view piece(buffer.data() + at, size - at);
        consumed += size - at;
        at = size;
        return piece;
    }
    // How many bytes of the file were handed out.
    const std::size_t& Consumed() const { return consumed; }

private:
    int descriptor;
    std::vector<char> buffer;
    std::size_t at = 0;
    std::size_t size = 0;
    std::size_t consumed = 0;
};

// The parser's input iterator over the chunks; the default-made iterator is the end.
class ChunkIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    ChunkIterator() = default;
    explicit ChunkIterator(FileChunks* chunks) : chunks(chunks) {}

    char operator*() const { return chunks->Current(); }
    ChunkIterator& operator++() {
        chunks->Advance();
        return *this;
    }
    bool operator==(const ChunkIterator& other) const { return AtEnd() == other.AtEnd(); }
    bool operator!=(const ChunkIterator& other) const { return !(*this == other); }

private:
    bool AtEnd() const { return chunks == nullptr || !chunks->Ready(); }

    FileChunks* chunks = nullptr;
};

// The chunks as the quick parse reads them.
class ChunkPieces : public QuickJsonParse::Source {
public:
    explicit ChunkPieces(FileChunks& chunks) : chunks(chunks) {}
    std::string_view Next() override { return chunks.Piece(); }

private:
    FileChunks& chunks;
};

// Builds the values the handler gets from the parse events. Depth 1 is the document's
// object; the value under construction is held from its start at depth 1 (or, in a streamed
// array, depth 2) until it ends. offset tells, at each event, how many bytes of the file the
// parser has read: a key's event comes just after its closing quote.
class Events : public nlohmann::json_sax<Json> {
public:
    Events(const SnapshotValues& values, std::initializer_list<std::string_view> keys,
           SnapshotStream::Handler& handler, const std::string& file, const std::size_t& offset)
        : values(values), keys(keys), handler(handler), file(file), offset(offset) {}

    bool null() override { return Scalar(Json(nullptr)); }
    bool boolean(bool value) override { return Scalar(Json(value)); }
    bool number_integer(number_integer_t value) override { return Scalar(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override {
        return Scalar(Json(value));
    }
    bool string(string_t& value) override { return Scalar(Json(std::move(value))); }
    bool binary(binary_t&) override { return Scalar(Json(nullptr)); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // A key of a kept object takes its place in the object at once (null until its value
    // comes), so that one search of the object both refuses a key given twice and finds
    // where the value goes.
    bool key(string_t& name) override {
        Frame& object = frames.back();
        object.key = name;
        if (frames.size() == 1) {
            if (std::find(keys.begin(), keys.end(), name) == keys.end()) {
                values.FailAt(Here(), "unknown key");
            }
            if (!topKeys.insert(name).second) {
                values.FailAt(Here(), "key given twice");
            }
            return true;
        }
        const auto [member, added] =
            object.value->get_ref<Json::object_t&>().try_emplace(std::move(name));
        if (!added) {
            values.FailAt(Here(), "key given twice");
        }
        object.member = &member->second;
        if (frames.size() == 3 && frames[1].value == nullptr && member->first == "id") {
            elementIdOffset = offset - 1;  // a streamed element's own "id"
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        throw SnapshotError(file + ": not valid JSON: " + error.what());
    }

private:
    struct Frame {
        Json* value = nullptr;  // the container being filled; null for the document and a
                                // streamed array, which are not kept
        bool array = false;
        std::size_t elements = 0;
        std::string key;
        Json* member = nullptr;  // in a kept object, the place of the current key's value
    };

    // The pointer of the value at the current place, written out.
    std::string Here() const {
        std::string at;
        for (const Frame& frame : frames) {
            const JsonPath root;
            at += frame.array ? "/" + std::to_string(frame.elements - 1)
                              : (root / frame.key).to_string();
        }
        return at;
    }

    // Where a new value goes: into the container being filled, or it starts a value of its
    // own (a top-level value or an element of a streamed array).
    Json* Place(Json value) {
        Frame& parent = frames.back();
        ++parent.elements;
        if (parent.value == nullptr) {
            pending = std::move(value);
            return &pending;
        }
        if (parent.array) {
            parent.value->push_back(std::move(value));
            return &parent.value->back();
        }
        return &(*parent.member = std::move(value));
    }

    bool Scalar(Json value) {
        if (frames.empty()) {
            values.Fail(JsonPointer(), std::string("must be an object, not ") + value.type_name());
        }
        Place(std::move(value));
        if (frames.back().value == nullptr) {
            Deliver();
        }
        return true;
    }

    bool Open(Json container) {
        const bool array = container.is_array();
        if (frames.empty()) {
            if (array) {
                values.Fail(JsonPointer(), "must be an object, not array");
            }
            frames.push_back({nullptr, false, 0, {}, nullptr});
            return true;
        }
        if (frames.size() == 1 && array && handler.StreamsElements(frames.back().key)) {
            frames.push_back({nullptr, true, 0, {}, nullptr});
            return true;
        }
        Json* placed = Place(std::move(container));
        frames.push_back({placed, array, 0, {}, nullptr});
        return true;
    }

    bool Close() {
        const bool kept = frames.back().value != nullptr;
        frames.pop_back();
        if (frames.empty()) {
            return true;  // the document
        }
        if (!kept) {
            handler.ArrayEnd(frames.back().key);  // a streamed array
        } else if (frames.back().value == nullptr) {
            Deliver();
        }
        return true;
    }

    // Hands over the value just completed: a streamed array's element or a top-level value.
    void Deliver() {
        const Frame& parent = frames.back();
        if (frames.size() == 1) {
            handler.Member(parent.key, pending);
        } else {
            handler.Element(frames[0].key, parent.elements - 1, pending, elementIdOffset);
        }
        pending = Json();
        elementIdOffset = 0;
    }

    const SnapshotValues& values;
    std::initializer_list<std::string_view> keys;
    SnapshotStream::Handler& handler;
    const std::string& file;
    std::vector<Frame> frames;
    const std::size_t& offset;
    std::set<std::string> topKeys;
    Json pending;                     // the value being built
    std::size_t elementIdOffset = 0;  // of the streamed element being built
};

}  // namespace

void SnapshotStream::Read(const std::string& file, Handler& handler) const {
    const int descriptor =
        file.find('\0') == std::string::npos ? ::open(file.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        throw SnapshotError(file + ": cannot be opened");
    }
    FileChunks chunks(descriptor);
    if (parser == Parser::Quick) {
        std::size_t offset = 0;
        Events events(values, keys, handler, file, offset);
        ChunkPieces pieces(chunks);
        QuickJsonParse::Read(pieces, events, &offset);
    } else {
        Events events(values, keys, handler, file, chunks.Consumed());
        Json::sax_parse(ChunkIterator(&chunks), ChunkIterator(), &events);
    }
}

}  // namespace Vantor::Reference::Server

#include "TreeItems.h"

#include <unistd.h>

#include <cerrno>
#include <istream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "JsonTextWriter.h"
#include "ReadableText.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// The text of the pieces from its start: a piece held in memory is read where it lies, a
// file's text in blocks at its offsets, the file's own offset left as it is.
class PiecesBuffer : public std::streambuf {
public:
    explicit PiecesBuffer(const ordered_json& pieces) : pieces(pieces) {}

protected:
    int_type underflow() override {
        while (file >= 0 || next < pieces.size()) {
            if (file >= 0) {
                if (ReadBlock()) {
                    return traits_type::to_int_type(*gptr());
                }
                file = -1;
                continue;
            }
            const ordered_json& piece = pieces[next++];
            file = JsonTextWriter::FileOf(piece);
            offset = 0;
            const ordered_json::binary_t& bytes = piece.get_binary();
            if (file < 0 && !bytes.empty()) {
                // Only read: the get area is never written through.
                char* begin = reinterpret_cast<char*>(const_cast<std::uint8_t*>(bytes.data()));
                setg(begin, begin, begin + bytes.size());
                return traits_type::to_int_type(*gptr());
            }
        }
        return traits_type::eof();
    }

private:
    // False at the file's end.
    bool ReadBlock() {
        ssize_t count = 0;
        do {
            count = ::pread(file, block.data(), block.size(), offset);
        } while (count < 0 && errno == EINTR);
        if (count < 0) {
            throw std::system_error(errno, std::generic_category(),
                                    "cannot read the tree's text back from its temporary file");
        }
        offset += count;
        setg(block.data(), block.data(), block.data() + count);
        return count > 0;
    }

    const ordered_json& pieces;
    std::size_t next = 0;  // the piece read after the current one
    int file = -1;         // the file being read; none when negative
    off_t offset = 0;
    std::vector<char> block = std::vector<char>(std::size_t(1) << 16);
};

std::string Original(std::string text) {
    return text.find('\\') == std::string::npos ? std::move(text) : OriginalText(text);
}

// The parse events of a tree's text turned into its items: an item is complete at its
// "children" (the writer puts them last) or at its end when it has none; its members' values
// are built as JSON values, its children are items of their own.
class ItemEvents : public nlohmann::json_sax<ordered_json> {
public:
    explicit ItemEvents(const TreeItemVisit& visit) : visit(visit) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(Original(std::move(value))); }
    bool binary(binary_t& value) override { return Put(std::move(value)); }

    bool start_object(std::size_t) override {
        if (building.empty() && !childrenNext &&
            (frames.empty() || frames.back() == Frame::Children)) {
            item = ordered_json::object();
            frames.push_back(Frame::Item);
            ++level;
            return true;
        }
        return Open(ordered_json::object());
    }

    bool key(string_t& name) override {
        pending = Original(std::move(name));
        if (building.empty() && frames.back() == Frame::Item && pending == "children") {
            frames.back() = Frame::Visited;
            childrenNext = true;
            return visit(item, level);
        }
        return true;
    }

    bool start_array(std::size_t) override {
        if (childrenNext) {
            childrenNext = false;
            frames.push_back(Frame::Children);
            return true;
        }
        return Open(ordered_json::array());
    }

    bool end_object() override {
        if (!building.empty()) {
            building.pop_back();
            return true;
        }
        const bool visited = frames.back() == Frame::Visited;
        frames.pop_back();
        const int itemLevel = level--;
        return visited || visit(item, itemLevel);
    }

    bool end_array() override {
        if (!building.empty()) {
            building.pop_back();
        } else {
            frames.pop_back();  // an item's children
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        throw std::runtime_error("the tree's text cannot be read back at byte " +
                                 std::to_string(position) + ": " + error.what());
    }

private:
    enum class Frame {
        Item,      // an item whose members are being read
        Visited,   // an item seen by visit, its children being read
        Children,  // an item's children
    };

    // A value that is no item: in the member being read, or passed over in a list of children.
    // A text that is no object has no items.
    bool Put(ordered_json value) {
        if (frames.empty()) {
            return false;
        }
        Place(std::move(value));
        return true;
    }

    bool Open(ordered_json container) {
        if (frames.empty()) {
            return false;
        }
        building.push_back(&Place(std::move(container)));
        return true;
    }

    ordered_json& Place(ordered_json value) {
        childrenNext = false;
        ordered_json* into = building.empty() ? &item : building.back();
        if (building.empty() && frames.back() == Frame::Children) {
            passedOver = nullptr;
            into = &passedOver;
        }
        if (into->is_array()) {
            into->push_back(std::move(value));
            return into->back();
        }
        return (*into)[pending] = std::move(value);
    }

    const TreeItemVisit& visit;
    std::vector<Frame> frames;            // the open items and lists of children, outermost first
    ordered_json item;                    // the item being read
    std::vector<ordered_json*> building;  // the open containers of a member's value
    ordered_json passedOver;              // a child that is no object
    std::string pending;                  // the key of the member read next
    bool childrenNext = false;            // the next value is the item's children
    int level = -1;
};

bool VisitValues(const ordered_json& item, int level, const TreeItemVisit& visit) {
    if (!visit(item, level)) {
        return false;
    }
    const auto children = item.find("children");
    if (children == item.end() || !children->is_array()) {
        return true;
    }
    for (const ordered_json& child : *children) {
        if (child.is_object() && !VisitValues(child, level + 1, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsTreeText(const ordered_json& value) {
    return JsonTextWriter::IsPieces(value);
}

void ForEachTreeItem(const ordered_json& tree, const TreeItemVisit& visit) {
    if (tree.is_object()) {
        VisitValues(tree, 0, visit);
        return;
    }
    if (!IsTreeText(tree)) {
        return;
    }
    PiecesBuffer buffer(tree);
    std::istream text(&buffer);
    ItemEvents events(visit);
    ordered_json::sax_parse(text, &events);
}

}  // namespace ReusoInspect

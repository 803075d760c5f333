#include "JsonListIds.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "host/managedserver/QuickJsonParse.h"

namespace ReusoInspect {

namespace {

using Json = nlohmann::json;

// A forward reader of the text that counts the line breaks it has passed, so that a parse
// event knows the line the parser is on.
class LineCountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    LineCountingIterator(const char* at, int* line) : at(at), line(line) {}

    reference operator*() const { return *at; }
    LineCountingIterator& operator++() {
        if (*at == '\n') {
            ++*line;
        }
        ++at;
        return *this;
    }
    bool operator==(const LineCountingIterator& other) const { return at == other.at; }
    bool operator!=(const LineCountingIterator& other) const { return at != other.at; }

private:
    const char* at;
    int* line;
};

// Depth 1 is the document's object, 2 a list, 3 an element of it: the "id" member of an
// element is a key at depth 3 while the depth-1 key names a wanted list.
class ListIdCollector : public nlohmann::json_sax<Json> {
public:
    // line gives the line the parser is on.
    ListIdCollector(const std::vector<std::string>& lists, std::function<int()> line,
                    ListIdLines& found)
        : lists(lists), line(std::move(line)), found(found) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t& text) override {
        if (idLine != 0 && current != nullptr) {
            current->try_emplace(text, idLine);
        }
        return Value();
    }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        idLine = 0;
        if (depth == 1) {
            const bool wanted = std::find(lists.begin(), lists.end(), name) != lists.end();
            current = wanted ? &found[name] : nullptr;
        } else if (depth == 3 && current != nullptr && name == "id") {
            idLine = line();
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Value() {
        idLine = 0;
        return true;
    }
    bool Open() {
        idLine = 0;
        ++depth;
        return true;
    }
    bool Close() {
        if (--depth == 1) {
            current = nullptr;
        }
        return true;
    }

    const std::vector<std::string>& lists;
    const std::function<int()> line;
    ListIdLines& found;
    std::unordered_map<std::string, int>* current = nullptr;  // the list being read
    int depth = 0;
    int idLine = 0;  // the line of the "id" key whose value comes next, else 0
};

// The text in one piece, for the quick parse.
class WholeText : public Vantor::Reference::Server::QuickJsonParse::Source {
public:
    explicit WholeText(std::string_view text) : text(text) {}
    std::string_view Next() override { return std::exchange(text, std::string_view()); }

private:
    std::string_view text;
};

// The lines of the ids through the quick parse: the line of an event is one more than the
// line breaks before the offset it tells. Nothing when the quick parse leaves the text to the
// full one.
std::optional<ListIdLines> QuickIdLines(std::string_view text,
                                        const std::vector<std::string>& lists) {
    using Vantor::Reference::Server::QuickJsonParse;
    ListIdLines found;
    std::size_t offset = 0;
    std::size_t counted = 0;  // the line breaks before it are in line
    int line = 1;
    ListIdCollector collector(
        lists,
        [&] {
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                                 text.begin() + static_cast<std::ptrdiff_t>(offset),
                                                 '\n'));
            counted = offset;
            return line;
        },
        found);
    WholeText whole(text);
    try {
        QuickJsonParse::Read(whole, collector, &offset);
    } catch (const QuickJsonParse::LeftToFullParser&) {
        return std::nullopt;
    }
    return found;
}

}  // namespace

ListIdLines IdLinesOfLists(std::string_view text, const std::vector<std::string>& lists) {
    if (std::optional<ListIdLines> found = QuickIdLines(text, lists)) {
        return std::move(*found);
    }
    ListIdLines found;
    int line = 1;
    ListIdCollector collector(lists, [&line] { return line; }, found);
    const char* end = text.data() + text.size();
    Json::sax_parse(LineCountingIterator(text.data(), &line), LineCountingIterator(end, &line),
                    &collector);
    return found;
}

}  // namespace ReusoInspect

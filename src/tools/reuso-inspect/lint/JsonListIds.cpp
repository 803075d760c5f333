#include "JsonListIds.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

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
    ListIdCollector(const std::vector<std::string>& lists, const int& line, ListIdLines& found)
        : lists(lists), line(line), found(found) {}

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
            idLine = line;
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
    const int& line;
    ListIdLines& found;
    std::unordered_map<std::string, int>* current = nullptr;  // the list being read
    int depth = 0;
    int idLine = 0;  // the line of the "id" key whose value comes next, else 0
};

}  // namespace

ListIdLines IdLinesOfLists(std::string_view text, const std::vector<std::string>& lists) {
    ListIdLines found;
    int line = 1;
    ListIdCollector collector(lists, line, found);
    const char* end = text.data() + text.size();
    Json::sax_parse(LineCountingIterator(text.data(), &line), LineCountingIterator(end, &line),
                    &collector);
    return found;
}

}  // namespace ReusoInspect

// The inspector's reports on arbitrary texts: documents of the reports' shapes built from the
// input (texts and keys of any bytes, numbers, lists, pair lists, nesting, navigator trees) are
// written as --json writes them, as text
// output through the stream main puts before standard output, and as the tree's HTML page;
// the page and the text report of a tree held as its JSON text are those of its values.
// JSON output must parse back, as valid UTF-8, to the same document in readable form, every
// text and key reading back to its bytes exactly; text output must be valid UTF-8 without a
// control character but tab and line feed, and read back to what the text writer wrote,
// however the writes are cut; the page must be valid UTF-8 without such control characters.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "HtmlPage.h"
#include "JsonTextWriter.h"
#include "ReadableStream.h"
#include "ReadableText.h"
#include "TextReport.h"

namespace {

using nlohmann::ordered_json;
using ReusoFuzz::Require;
using namespace ReusoInspect;

// Keys of the reports, so that data maps, pair lists and symbol results come up.
const char* const kKeys[] = {"name",    "id",        "text",        "code", "symbolId",
                             "results", "lineTypes", "diagnostics", "note", "environmentVariables"};
const char* const kKinds[] = {"folder", "object", "file"};

std::string Text(FuzzedDataProvider& input) {
    return input.ConsumeRandomLengthString(32);
}

std::string Key(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.PickValueInArray(kKeys) : Text(input);
}

// An item of a navigator tree as the inspection module makes one, its texts any bytes.
ordered_json TreeItem(FuzzedDataProvider& input, int depth) {
    ordered_json item = {
        {"kind", input.ConsumeBool() ? input.PickValueInArray(kKinds) : Text(input)},
        {"name", Text(input)},
        {"id", Text(input)},
        {"shown", input.ConsumeBool()}};
    if (!item["shown"].get<bool>()) {
        item["reason"] = {{"code", Text(input)}, {"text", Text(input)}};
        item["decidedBy"] = Text(input);
    }
    item["symbolType"] = input.ConsumeIntegralInRange(0, 7);
    item["children"] = ordered_json::array();
    for (int i = depth < 5 ? input.ConsumeIntegralInRange(0, 4) : 0; i > 0; --i) {
        item["children"].push_back(TreeItem(input, depth + 1));
    }
    return item;
}

// Any other value: texts, numbers, lists, pair lists and objects with keys of any bytes.
ordered_json Value(FuzzedDataProvider& input, int depth) {
    switch (input.ConsumeIntegralInRange(0, depth < 5 ? 6 : 3)) {
        case 0:
            return Text(input);
        case 1:
            return input.ConsumeIntegral<int>();
        case 2:
            return input.ConsumeBool();
        case 3:
            return nullptr;
        case 4: {
            ordered_json pairs = ordered_json::array();
            for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
                pairs.push_back({Text(input), Text(input)});
            }
            return pairs;
        }
        case 5: {
            ordered_json array = ordered_json::array();
            for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
                array.push_back(Value(input, depth + 1));
            }
            return array;
        }
        default: {
            ordered_json object = ordered_json::object();
            for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
                object[Key(input)] = Value(input, depth + 1);
            }
            return object;
        }
    }
}

// Valid UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF), judged here on its own.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80                    ? 1
                             : byte >= 0xC2 && byte <= 0xDF ? 2
                             : byte >= 0xE0 && byte <= 0xEF ? 3
                             : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                            : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        std::uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool HasControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F || c1) {
            return true;
        }
    }
    return false;
}

// The readable document reads back to the original, text by text and key by key.
void RequireReadsBack(const ordered_json& readable, const ordered_json& original) {
    // A number may come back as another of JSON's number types.
    Require(readable.type() == original.type() || (readable.is_number() && original.is_number()),
            "the document keeps its shape");
    if (original.is_string()) {
        Require(OriginalText(readable.get<std::string>()) == original.get<std::string>(),
                "a text reads back to its bytes");
    } else if (original.is_object()) {
        Require(readable.size() == original.size(), "no two keys become one");
        auto back = readable.begin();
        for (auto it = original.begin(); it != original.end(); ++it, ++back) {
            Require(OriginalText(back.key()) == it.key(), "a key reads back to its bytes");
            RequireReadsBack(back.value(), it.value());
        }
    } else if (original.is_array()) {
        Require(readable.size() == original.size(), "the array keeps its elements");
        for (std::size_t i = 0; i < original.size(); ++i) {
            RequireReadsBack(readable[i], original[i]);
        }
    } else {
        Require(readable == original, "numbers, booleans and null pass as they are");
    }
}

void Json(const ordered_json& document) {
    const std::string written = ReadableDocument(document, TextFor::Json).dump(2);
    Require(IsUtf8(written), "JSON output is valid UTF-8");
    RequireReadsBack(ordered_json::parse(written), document);
}

// What the text writer writes, through the readable stream in pieces cut by the input.
void TextOutput(const ordered_json& document, FuzzedDataProvider& input) {
    std::ostringstream raw;
    WriteTextReport(raw, document);
    const std::string bytes = raw.str();
    std::ostringstream device;
    {
        const ReadableStream stream(device);
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t piece = input.ConsumeIntegralInRange<std::size_t>(1, 8);
            device.write(bytes.data() + at,
                         static_cast<std::streamsize>(std::min(piece, bytes.size() - at)));
            device.flush();
            at += piece;
        }
    }
    const std::string written = device.str();
    Require(IsUtf8(written) && !HasControl(written), "text output is valid UTF-8 without controls");
    Require(written == ReadableText(bytes, TextFor::People), "the pieces make the whole");
    Require(OriginalText(written) == bytes, "text output reads back to what was written");
}

ordered_json WithoutImageFiles(ordered_json value) {
    if (value.is_object()) {
        value.erase("imageFile");
    }
    if (value.is_structured()) {
        for (auto& member : value) {
            member = WithoutImageFiles(member);
        }
    }
    return value;
}

// The document with its tree as the tree's JSON text, as the tree command holds it.
ordered_json WithTreeAsText(const ordered_json& document) {
    JsonTextWriter writer(1);
    writer.Value(document.at("tree"));
    ordered_json text = document;
    ordered_json& pieces = text["tree"] = ordered_json::array();
    for (std::vector<std::uint8_t>& piece : writer.Take()) {
        pieces.push_back(ordered_json::binary(std::move(piece)));
    }
    return text;
}

void Page(const ordered_json& document) {
    // The page reads the previews the tree names: none here.
    const ordered_json shown = WithoutImageFiles(document);
    const std::string page = HtmlPage(shown);
    Require(IsUtf8(page) && !HasControl(page), "the page is valid UTF-8 without controls");
    Require(HtmlPage(WithTreeAsText(shown)) == page, "the tree's text makes its values' page");
}

void TreeTextReport(const ordered_json& document) {
    std::ostringstream values;
    WriteTextReport(values, document);
    std::ostringstream text;
    WriteTextReport(text, WithTreeAsText(document));
    Require(text.str() == values.str(), "the tree's text makes its values' text report");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    ordered_json document = ordered_json::object();
    for (int i = input.ConsumeIntegralInRange(0, 8); i > 0; --i) {
        document[Key(input)] = Value(input, 0);
    }
    const bool tree = input.ConsumeBool();
    if (tree) {
        document["mode"] = Text(input);
        document["tree"] = TreeItem(input, 0);
    }
    Json(document);
    TextOutput(document, input);
    if (tree) {
        Page(document);
        TreeTextReport(document);
    }
    return 0;
}

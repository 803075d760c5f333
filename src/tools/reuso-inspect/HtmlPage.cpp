#include "HtmlPage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "ReadableText.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// A preview larger than this is not inlined: the page must stay small enough to open.
constexpr std::size_t kMaxPreviewBytes = 4u << 20;

constexpr std::string_view kStyle = R"(
body{font:14px/1.45 system-ui,sans-serif;margin:0 1.5em 2em;color:#1d2430;background:#fff}
header{position:sticky;top:0;background:#fff;padding:.8em 0 .6em;border-bottom:1px solid #d8dce6;z-index:1}
h1{font-size:1.25em;margin:0 0 .4em}
dl.facts{display:grid;grid-template-columns:max-content auto;gap:.05em 1em;margin:0 0 .5em}
dl.facts dt{color:#5a6272}dl.facts dd{margin:0}
#search{font:inherit;padding:.3em .5em;width:24em;max-width:100%;border:1px solid #aab;border-radius:4px}
.counts{margin:.4em 0 0;color:#3a4252}
.note{padding:.6em .8em;background:#fff6e0;border:1px solid #e8c870;border-radius:4px}
ul.tree,ul.tree ul{list-style:none;margin:0;padding-left:1.4em}
ul.tree{padding-left:0;margin-top:.6em}
li.item{margin:3px 0}
summary{cursor:pointer}
.kind{font-size:.75em;color:#68707e;text-transform:uppercase;letter-spacing:.04em;margin-right:.4em}
.id{color:#5a6272;font-size:.85em;margin-left:.5em}
.type{font-size:.78em;color:#334;border:1px solid #c8ccd8;border-radius:3px;padding:0 .35em;margin-left:.5em}
img.preview,span.preview{width:20px;height:20px;vertical-align:middle;margin-right:.45em;image-rendering:pixelated}
span.preview{display:inline-block;box-sizing:border-box;border:1px dashed #b8bcc8;font-size:0}
.filtered-out>details>summary,.filtered-out.symbol{color:#9aa0aa}
.filtered-out .id{color:#a8aeb8}
.filtered-out>img.preview{opacity:.45;filter:grayscale(1)}
.reason{color:#a23a2a;font-style:italic;margin-left:.7em}
[hidden]{display:none!important}
)";

// Filters by name or id as one types: an item stays while it or a descendant matches.
// Items come in document order, so a parent precedes its descendants and a walk from
// the end reaches every child before its parent.
constexpr std::string_view kScript = R"(
"use strict";
(() => {
  const box = document.getElementById("search");
  const counter = document.getElementById("match-count");
  const items = Array.from(document.querySelectorAll("#tree li.item"));
  const index = new Map(items.map((item, i) => [item, i]));
  const parents = items.map((item) => {
    const parent = item.parentElement.closest("li.item");
    return parent ? index.get(parent) : -1;
  });
  const keys = items.map((item) => item.dataset.search.toLowerCase());
  const visible = new Uint8Array(items.length);
  function filter() {
    const query = box.value.trim().toLowerCase();
    visible.fill(0);
    let matches = 0;
    for (let i = items.length - 1; i >= 0; --i) {
      const match = query === "" || keys[i].includes(query);
      matches += match ? 1 : 0;
      if ((match || visible[i]) && parents[i] >= 0) visible[parents[i]] = 1;
      if (match) visible[i] = 1;
    }
    items.forEach((item, i) => {
      item.hidden = !visible[i];
      if (query !== "" && visible[i] && item.classList.contains("folder")) {
        item.firstElementChild.open = true;
      }
    });
    counter.textContent = query === "" ? "" : " · " + matches + " matching";
  }
  box.addEventListener("input", filter);
})();
)";

// Library texts in their readable form for people (ReadableText.h), then HTML-escaped.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : ReadableText(text, TextFor::People)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
}

void AppendBase64(std::string& out, const std::string& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (rest == 2) {
            n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += rest == 2 ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
}

bool StartsWith(const std::string& bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::string_view(bytes).substr(0, prefix.size()) == prefix;
}

std::string LowerExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') {
        return {};
    }
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The image's media type by its first bytes, else by the file's extension; empty for
// anything that is no preview format.
std::string_view MediaType(const std::string& bytes, const std::string& path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kMagic = {{
        {"\x89PNG\r\n\x1a\n", "image/png"},
        {"\xff\xd8\xff", "image/jpeg"},
        {"GIF87a", "image/gif"},
        {"GIF89a", "image/gif"},
        {"BM", "image/bmp"},
    }};
    for (const auto& [magic, type] : kMagic) {
        if (StartsWith(bytes, magic)) {
            return type;
        }
    }
    static const std::unordered_map<std::string, std::string_view> kByExtension = {
        {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
        {"bmp", "image/bmp"}, {"gif", "image/gif"},
    };
    const auto found = kByExtension.find(LowerExtension(path));
    return found == kByExtension.end() ? std::string_view() : found->second;
}

std::string DataUri(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (path.empty() || !file) {
        return {};
    }
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0));
    if (size == 0 || size > kMaxPreviewBytes) {
        return {};
    }
    std::string bytes(size, '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return {};
    }
    const std::string_view type = MediaType(bytes, path);
    if (type.empty()) {
        return {};
    }
    std::string uri = "data:";
    uri += type;
    uri += ";base64,";
    AppendBase64(uri, bytes);
    return uri;
}

std::string SymbolTypeText(int type) {
    static constexpr std::array<std::pair<int, const char*>, 3> kBits = {
        {{1, "node"}, {2, "connection"}, {4, "port"}}};
    std::string names;
    for (const auto& [bit, name] : kBits) {
        if ((type & bit) != 0) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
    }
    return "type " + std::to_string(type) + (names.empty() ? "" : " (" + names + ")");
}

std::string TextOf(const ordered_json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    // A value that is no text (a number; anything else only in a report of another shape) is
    // written as JSON, a byte that is no UTF-8 in it replaced.
    return found->is_string() ? found->get<std::string>()
                              : found->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

class PageWriter {
public:
    std::string Write(const ordered_json& report) {
        page.reserve(1u << 16);
        page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
        page +=
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "img-src data:; style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n";
        page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
        page += "<title>Reuse library navigator: ";
        AppendEscaped(page, TextOf(report, "mode"));
        page += "</title>\n<style>";
        page += kStyle;
        page += "</style>\n</head>\n<body>\n";
        Header(report);
        Tree(report);
        page += "<script>";
        page += kScript;
        page += "</script>\n</body>\n</html>\n";
        return std::move(page);
    }

private:
    void Fact(const char* label, const std::string& value) {
        page += "<dt>";
        page += label;
        page += "</dt><dd>";
        AppendEscaped(page, value.empty() ? "(none)" : value);
        page += "</dd>";
    }

    void Header(const ordered_json& report) {
        page += "<header>\n<h1>Reuse library navigator</h1>\n<dl class=\"facts\">";
        Fact("Mode", TextOf(report, "mode"));
        Fact("Specification", TextOf(report, "specification"));
        Fact("Authoring type", TextOf(report, "authoringType"));
        Fact("Symbol designer", report.value("designer", false) ? "yes" : "no");
        Fact("Member view item", TextOf(report, "memberViewItemTitle"));
        page +=
            "</dl>\n<input type=\"search\" id=\"search\" placeholder=\"Filter by name or id\" "
            "autocomplete=\"off\" aria-label=\"Filter by name or id\">\n";
        page += "<p class=\"counts\"><b id=\"shown-count\">";
        page += TextOf(report, "shownCount");
        page += "</b> shown · <b id=\"hidden-count\">";
        page += TextOf(report, "hiddenCount");
        page += "</b> hidden<span id=\"match-count\"></span></p>\n</header>\n";
    }

    void Tree(const ordered_json& report) {
        page += "<main>\n";
        if (const std::string note = TextOf(report, "note"); !note.empty()) {
            page += "<p class=\"note\">";
            AppendEscaped(page, note);
            page += "</p>\n";
        }
        page += "<ul class=\"tree\" id=\"tree\">\n";
        if (const auto tree = report.find("tree"); tree != report.end() && tree->is_object()) {
            Item(*tree);
        }
        page += "</ul>\n</main>\n";
    }

    void Item(const ordered_json& item) {
        const std::string kind = TextOf(item, "kind");
        const bool folder = kind == "folder";
        const bool shown = item.value("shown", true);
        page += "<li class=\"item ";
        page += folder ? "folder" : "symbol";
        page += shown ? "\"" : " filtered-out\"";
        page += " data-search=\"";
        AppendEscaped(page, TextOf(item, "name"));
        page += '\n';
        AppendEscaped(page, TextOf(item, "id"));
        page += "\">";
        if (folder) {
            Folder(item);
        } else {
            Symbol(item, kind);
        }
        page += "</li>\n";
    }

    void Folder(const ordered_json& item) {
        page += "<details open><summary>";
        Label(item);
        Reason(item);
        page += "</summary>";
        const auto children = item.find("children");
        if (children != item.end() && !children->empty()) {
            page += "\n<ul>\n";
            for (const auto& child : *children) {
                Item(child);
            }
            page += "</ul>";
        }
        page += "</details>";
    }

    void Symbol(const ordered_json& item, const std::string& kind) {
        const std::string& uri = Preview(TextOf(item, "imageFile"));
        if (uri.empty()) {
            page += "<span class=\"preview\" title=\"no preview\"></span>";
        } else {
            page += "<img class=\"preview\" alt=\"\" src=\"";
            page += uri;
            page += "\">";
        }
        page += "<span class=\"kind\">";
        AppendEscaped(page, kind);
        page += "</span>";
        Label(item);
        if (const auto type = item.find("symbolType"); type != item.end() && type->is_number()) {
            page += "<span class=\"type\">";
            page += SymbolTypeText(type->get<int>());
            page += "</span>";
        }
        Reason(item);
    }

    void Label(const ordered_json& item) {
        const std::string name = TextOf(item, "name");
        page += "<span class=\"name\">";
        AppendEscaped(page, name.empty() ? "(unnamed)" : name);
        page += "</span><code class=\"id\">";
        AppendEscaped(page, TextOf(item, "id"));
        page += "</code>";
    }

    void Reason(const ordered_json& item) {
        const auto reason = item.find("reason");
        if (item.value("shown", true) || reason == item.end() || !reason->is_object()) {
            return;
        }
        page += "<span class=\"reason\" data-code=\"";
        AppendEscaped(page, TextOf(*reason, "code"));
        page += "\">hidden: ";
        AppendEscaped(page, TextOf(*reason, "text"));
        page += "</span>";
    }

    // The data: URI of a preview file, read once per page.
    const std::string& Preview(const std::string& path) {
        const auto [entry, added] = previews.try_emplace(path);
        if (added) {
            entry->second = DataUri(path);
        }
        return entry->second;
    }

    std::string page;
    std::unordered_map<std::string, std::string> previews;
};

}  // namespace

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

std::string PreviewDataUri(const std::string& path) {
    return DataUri(path);
}

std::string HtmlPage(const ordered_json& treeReport) {
    return PageWriter().Write(treeReport);
}

}  // namespace ReusoInspect

#include "HtmlPage.h"

#include <string_view>

#include "ReadableText.h"
#include "page/PageSources.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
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

// The template with each "{{name}}" replaced by what fill appends for the name.
template <typename Fill>
std::string Filled(std::string_view markup, Fill fill) {
    std::string page;
    std::size_t at = 0;
    for (std::size_t open = markup.find("{{"); open != std::string_view::npos;
         open = markup.find("{{", at)) {
        const std::size_t close = markup.find("}}", open);
        if (close == std::string_view::npos) {
            break;
        }
        page += markup.substr(at, open - at);
        fill(page, markup.substr(open + 2, close - open - 2));
        at = close + 2;
    }
    page += markup.substr(at);
    return page;
}

}  // namespace

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, ReadableText(text, TextFor::People));
    return out;
}

std::string HtmlPage(const ordered_json& treeReport, const PageFacts& facts,
                     const PreviewLimits& limits) {
    PreviewTable previews(limits);
    const std::string data = PageData(treeReport, facts, previews);
    std::string title = "Reuse library navigator";
    if (const auto mode = treeReport.find("mode");
        mode != treeReport.end() && mode->is_string() && !mode->empty()) {
        title += ": " + ReadableText(mode->get<std::string>(), TextFor::People);
    }
    return Filled(PageSources::kTemplate, [&](std::string& page, std::string_view name) {
        if (name == "title") {
            AppendEscaped(page, title);
        } else if (name == "style") {
            page += PageSources::kStyle;
        } else if (name == "data") {
            page += data;
        } else if (name == "script") {
            page += PageSources::kModelScript;
            page += PageSources::kViewScript;
        }
    });
}

std::string PreviewDataUri(const std::string& path) {
    PreviewTable previews(PreviewLimits{});
    const int entry = previews.Add(path);
    return entry < 0 ? std::string() : previews.Entries()[entry].at("uri").get<std::string>();
}

}  // namespace ReusoInspect

/*
 * Fills the embedded page template with its title, style, data and scripts and writes the result
 * as one HTML document. WriteHtmlPage does the work on a stream and HtmlPage collects the same
 * output in a string. Library texts put into markup here are made readable first and escaped last,
 * so the escapes themselves reach the page untouched.
 */
#include "HtmlPage.h"

#include <sstream>
#include <string_view>

#include "ReadableText.h"
#include "page/PageSources.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// Works in a single pass, so an ampersand it has written is not escaped again: "a&b" gives
// "a&amp;b". Both kinds of quotes are replaced, so the result fits attribute values quoted either
// way.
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

// Writes the template to out with each "{{name}}" replaced by what fill writes for the name.
template <typename Fill>
void WriteFilled(std::ostream& out, std::string_view markup, Fill fill) {
    std::size_t at = 0;
    for (std::size_t open = markup.find("{{"); open != std::string_view::npos;
         open = markup.find("{{", at)) {
        const std::size_t close = markup.find("}}", open);
        // Opening braces without closing ones are no placeholder; they are written out with the
        // rest of the markup below.
        if (close == std::string_view::npos) {
            break;
        }
        out << markup.substr(at, open - at);
        fill(markup.substr(open + 2, close - open - 2));
        // Only the template is searched, so braces in what fill wrote are not taken for
        // placeholders.
        at = close + 2;
    }
    out << markup.substr(at);
}

}  // namespace

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, ReadableText(text, TextFor::People));
    return out;
}

void WriteHtmlPage(std::ostream& out, const ordered_json& treeReport, const PageFacts& facts,
                   const PreviewLimits& limits) {
    std::string title = "Reuse library navigator";
    if (const auto mode = treeReport.find("mode");
        mode != treeReport.end() && mode->is_string() && !mode->empty()) {
        title += ": " + ReadableText(mode->get<std::string>(), TextFor::People);
    }
    // A name that is not listed here writes nothing, so its placeholder just disappears from the
    // page.
    WriteFilled(out, PageSources::kTemplate, [&](std::string_view name) {
        if (name == "title") {
            std::string escaped;
            AppendEscaped(escaped, title);
            out << escaped;
        } else if (name == "style") {
            out << PageSources::kStyle;
        } else if (name == "data") {
            PreviewTable previews(limits);
            WritePageData(out, treeReport, facts, previews);
        } else if (name == "script") {
            out << PageSources::kModelScript << PageSources::kViewScript;
        }
    });
}

std::string HtmlPage(const ordered_json& treeReport, const PageFacts& facts,
                     const PreviewLimits& limits) {
    std::ostringstream out;
    WriteHtmlPage(out, treeReport, facts, limits);
    return std::move(out).str();
}

// Uses a table of its own with the default limits, so calls share nothing. A negative index from
// Add means that there is no preview.
std::string PreviewDataUri(const std::string& path) {
    PreviewTable previews(PreviewLimits{});
    const int entry = previews.Add(path);
    return entry < 0 ? std::string() : previews.Entries()[entry].at("uri").get<std::string>();
}

}  // namespace ReusoInspect

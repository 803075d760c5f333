/*
 * Builds the HTML page of a library comparison by appending to one string from top to bottom.
 * Write puts down the head, the facts about both sides and the summary table, then a section for
 * each kind that differs; Section hands added and removed items to Items and changed ones to
 * Change, which may add a pair of previews. The helpers all append to the same page, so the order
 * of the calls is the order of the markup, and each tag must be closed before the next part
 * starts.
 */
#include "DiffPage.h"

#include <algorithm>
#include <string_view>

#include "HtmlPage.h"

namespace ReusoInspect {

namespace {

// Written into the style element as it stands. The selectors depend on the class names the writer
// puts out: added, removed and changed are both the list item classes and the arguments given to
// Items and ItemStart, so a rename has to be made in both places. The before and after colours
// apply to table cells only, though the preview figures carry the same classes.
constexpr std::string_view kStyle = R"(
body{font:14px/1.45 system-ui,sans-serif;margin:0 1.5em 2em;color:#1d2430;background:#fff}
h1{font-size:1.25em;margin:.8em 0 .4em}
h2{font-size:1.1em;margin:1.4em 0 .3em;border-bottom:1px solid #d8dce6}
h3{font-size:.95em;margin:.8em 0 .2em;color:#3a4252}
dl.facts{display:grid;grid-template-columns:max-content auto;gap:.05em 1em;margin:0 0 .8em}
dl.facts dt{color:#5a6272}dl.facts dd{margin:0}
table{border-collapse:collapse}
table.summary td,table.summary th{padding:.15em .8em;border-bottom:1px solid #e4e7ee;text-align:left}
table.summary td{text-align:right;font-variant-numeric:tabular-nums}
tr.unchanged{color:#8a909c}
.verdict{padding:.5em .8em;background:#eef7ee;border:1px solid #a8d0a8;border-radius:4px}
ul.items{list-style:none;padding-left:0;margin:.2em 0}
li.item{margin:.35em 0;padding:.3em .5em;border-left:3px solid #c8ccd8}
li.added{border-color:#3a8a3a}li.removed{border-color:#b03a2a}li.changed{border-color:#c89020}
code.key{font-size:.9em}
.summary-text{color:#3a4252;margin-left:.6em}
table.fields{margin:.3em 0 0;font-size:.9em}
table.fields th,table.fields td{padding:.1em .6em;vertical-align:top;text-align:left;border-bottom:1px solid #eef0f4}
table.fields td{font-family:ui-monospace,monospace;word-break:break-all}
td.before{background:#fbeeee}td.after{background:#eef7ee}
div.previews{display:flex;gap:1.5em;margin:.4em 0}
figure{margin:0;text-align:center}
figure img{max-width:160px;max-height:160px;border:1px solid #d8dce6;image-rendering:pixelated}
span.no-preview{display:inline-block;width:64px;height:64px;border:1px dashed #b8bcc8}
figcaption{font-size:.8em;color:#5a6272}
)";

// Text that comes from the libraries or describes a side passes through here before it joins the
// page; fixed labels, headings and the names and titles of kinds are appended directly.
std::string Escaped(const std::string& text) {
    return HtmlEscaped(text);
}

// Joins the parts with a middle dot, given as its UTF-8 bytes: "a" and "b" become "a · b", and a
// single part stays as it is. The separator depends on the text so far, so an empty first part
// leaves no leading dot.
std::string KeyText(const std::vector<std::string>& key) {
    std::string text;
    for (const std::string& part : key) {
        text += (text.empty() ? "" : " \xC2\xB7 ") + part;
    }
    return text;
}

// Good for one page: Write moves the finished string out, so a second page needs a new writer.
class DiffPageWriter {
public:
    explicit DiffPageWriter(const DiffPreviews& previews) : previews(previews) {}

    std::string Write(const ReleaseDifference& difference, const DiffSide& before,
                      const DiffSide& after) {
        page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
        // The style element relies on 'unsafe-inline' and the previews on data:. Anything else
        // added to the page, such as a script or a linked file, stays blocked unless this policy
        // changes too.
        page +=
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "img-src data:; style-src 'unsafe-inline'\">\n";
        page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
        page += "<title>What changed in the library</title>\n<style>";
        page += kStyle;
        page += "</style>\n</head>\n<body>\n<header>\n<h1>What changed in the library</h1>\n";
        page += "<dl class=\"facts\">";
        Fact("Old", before.Description());
        Fact("New", after.Description());
        std::string specifications;
        for (const std::string& name : difference.specifications) {
            specifications += (specifications.empty() ? "" : ", ") + name;
        }
        Fact("Specifications compared", specifications.empty() ? "(none)" : specifications);
        page += "</dl>\n</header>\n<main>\n";
        Summary(difference);
        for (const KindDifference& kind : difference.kinds) {
            // Summary makes its links by the same Empty() test, so a linked row has a section to
            // go to.
            if (!kind.Empty()) {
                Section(kind);
            }
        }
        page += "</main>\n</body>\n</html>\n";
        return std::move(page);
    }

private:
    void Fact(const char* label, const std::string& value) {
        page += "<dt>";
        page += label;
        page += "</dt><dd>" + Escaped(value) + "</dd>";
    }

    void Summary(const ReleaseDifference& difference) {
        page +=
            "<table class=\"summary\" id=\"summary\">\n<thead><tr><th>Kind</th><th>Added</th>"
            "<th>Removed</th><th>Changed</th></tr></thead>\n<tbody>\n";
        // Kinds without a difference keep a row, dimmed and without a link. A kind with two items
        // added and one changed reads 2, 0, 1.
        for (const KindDifference& kind : difference.kinds) {
            const std::string name = kind.kind->name;
            page += "<tr data-kind=\"" + name + "\"" +
                    (kind.Empty() ? " class=\"unchanged\"" : "") + "><th>";
            page += kind.Empty() ? std::string(kind.kind->title)
                                 : "<a href=\"#kind-" + name + "\">" + kind.kind->title + "</a>";
            page += "</th><td>" + std::to_string(kind.added.size()) + "</td><td>" +
                    std::to_string(kind.removed.size()) + "</td><td>" +
                    std::to_string(kind.changed.size()) + "</td></tr>\n";
        }
        page += "</tbody>\n</table>\n";
        if (!difference.Differs()) {
            page += "<p class=\"verdict\">The two libraries do not differ.</p>\n";
        }
    }

    void Section(const KindDifference& kind) {
        const std::string name = kind.kind->name;
        // The id must stay "kind-" plus the name, which is the target the summary row links to.
        page += "<section class=\"kind\" id=\"kind-" + name + "\" data-kind=\"" + name + "\">\n";
        page += "<h2>" + std::string(kind.kind->title) + "</h2>\n";
        Items("Added", "added", kind.added);
        Items("Removed", "removed", kind.removed);
        if (!kind.changed.empty()) {
            page += "<h3>Changed</h3>\n<ul class=\"items\">\n";
            for (const ReleaseChange& change : kind.changed) {
                Change(name, change);
            }
            page += "</ul>\n";
        }
        page += "</section>\n";
    }

    // The change argument becomes the class of each list item, which picks the colour of its
    // border. An empty list writes nothing, so no heading stands alone.
    void Items(const char* heading, const char* change, const std::vector<ReleaseItem>& items) {
        if (items.empty()) {
            return;
        }
        page += std::string("<h3>") + heading + "</h3>\n<ul class=\"items\">\n";
        for (const ReleaseItem& item : items) {
            ItemStart(change, item.key);
            if (const std::string summary = SummaryOf(item.value); !summary.empty()) {
                page += "<span class=\"summary-text\">" + Escaped(summary) + "</span>";
            }
            page += "</li>\n";
        }
        page += "</ul>\n";
    }

    // Leaves the li element open so that the caller can add a summary or a table; Items and Change
    // each close it.
    void ItemStart(const char* change, const std::vector<std::string>& key) {
        page += std::string("<li class=\"item ") + change + "\"><code class=\"key\">" +
                Escaped(KeyText(key)) + "</code>";
    }

    void Change(const std::string& kind, const ReleaseChange& change) {
        ItemStart("changed", change.key);
        // Previews belong to symbols alone, and only when "preview" is among the changed fields.
        // The key's first part serves as the id to look up in the preview maps, hence the test
        // that the key is not empty before front() is called.
        const bool previewChanged =
            kind == "symbols" && !change.key.empty() &&
            std::find(change.fields.begin(), change.fields.end(), "preview") != change.fields.end();
        if (previewChanged) {
            page += "<div class=\"previews\">";
            Preview("before", previews.before, change.key.front());
            Preview("after", previews.after, change.key.front());
            page += "</div>";
        }
        page += "<table class=\"fields\">";
        for (const FieldChange& line : FieldChanges(change)) {
            // A line with an empty field name is shown as "(value)", so its row still has a
            // heading.
            page += "<tr><th>" + Escaped(line.field.empty() ? "(value)" : line.field) +
                    "</th><td class=\"before\">" + Escaped(ValueText(line.before)) +
                    "</td><td class=\"after\">" + Escaped(ValueText(line.after)) + "</td></tr>";
        }
        page += "</table></li>\n";
    }

    void Preview(const char* side, const std::map<std::string, std::string>& files,
                 const std::string& id) {
        const auto file = files.find(id);
        // An id without a file and a file that yields no data URI both end as an empty string, and
        // so as the same placeholder box; the other side's figure is still shown.
        const std::string uri = file == files.end() ? std::string() : PreviewDataUri(file->second);
        page += std::string("<figure class=\"") + side + "\">";
        if (uri.empty()) {
            page += "<span class=\"no-preview\" title=\"no preview\"></span>";
        } else {
            page += std::string("<img class=\"preview\" alt=\"preview ") + side + "\" src=\"" +
                    uri + "\">";
        }
        // Comparing through string_view compares the characters; two plain char pointers would be
        // compared by address.
        page += std::string("<figcaption>") +
                (side == std::string_view("before") ? "Before" : "After") +
                "</figcaption></figure>";
    }

    // Held by reference, so the previews must outlive the writer; DiffPage's writer is a temporary
    // that ends before its argument does.
    const DiffPreviews& previews;
    std::string page;
};

}  // namespace

std::string DiffPage(const ReleaseDifference& difference, const DiffSide& before,
                     const DiffSide& after, const DiffPreviews& previews) {
    return DiffPageWriter(previews).Write(difference, before, after);
}

}  // namespace ReusoInspect

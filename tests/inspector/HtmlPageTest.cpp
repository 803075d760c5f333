// The tree's HTML page: outside texts never become markup, previews are inlined with
// the media type their content (else their extension) tells, hidden items keep their
// reason. The page in a real browser is tests/browser's.

#include "HtmlPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using nlohmann::ordered_json;
using testing::HasSubstr;
using testing::Not;

ordered_json Symbol(const std::string& name, const std::string& id, const std::string& image) {
    return {{"kind", "object"},
            {"name", name},
            {"id", id},
            {"shown", true},
            {"symbolType", 1},
            {"imageFile", image},
            {"children", ordered_json::array()}};
}

ordered_json Report(ordered_json children) {
    return {{"mode", "managed"},
            {"authoringType", -1},
            {"specification", "<i>CS150</i>"},
            {"designer", false},
            {"tree",
             {{"kind", "folder"},
              {"name", "PID_ROOT"},
              {"id", "PID_ROOT"},
              {"shown", true},
              {"hasRelationship", false},
              {"children", std::move(children)}}},
            {"shownCount", 1},
            {"hiddenCount", 1},
            {"memberViewItemTitle", "Specs & more"}};
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(HtmlPage, OutsideTextsAreEscapedEverywhere) {
    ordered_json hidden = Symbol("<script>alert(1)</script>", "A\"B'C&D", "");
    hidden["shown"] = false;
    hidden["reason"] = {{"code", "x\"><b>"}, {"text", "<img src=x onerror=alert(2)>"}};
    const std::string page = ReusoInspect::HtmlPage(Report({hidden}));

    EXPECT_EQ(Count(page, "<script"), 1u) << "only the page's own script";
    EXPECT_THAT(page, Not(HasSubstr("<img src=x")));
    EXPECT_THAT(page, Not(HasSubstr("<b>")));
    EXPECT_THAT(page, Not(HasSubstr("<i>")));
    EXPECT_THAT(page, HasSubstr("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_THAT(page, HasSubstr("A&quot;B&#39;C&amp;D"));
    EXPECT_THAT(page, HasSubstr("hidden: &lt;img src=x onerror=alert(2)&gt;"));
    EXPECT_THAT(page, HasSubstr("data-code=\"x&quot;&gt;&lt;b&gt;\""));
    EXPECT_THAT(page, HasSubstr("&lt;i&gt;CS150&lt;/i&gt;"));
    EXPECT_THAT(page, HasSubstr("Specs &amp; more"));
    // Nothing may be fetched: the policy allows inline code and data: images only.
    EXPECT_THAT(page, HasSubstr("default-src 'none'; img-src data:;"));
    EXPECT_THAT(page, Not(HasSubstr("://")));
}

TEST(HtmlPage, HiddenItemsAreMarkedWithTheirReasonAndFoldersCollapse) {
    ordered_json hidden = Symbol("Ball valve", "PID_VALVES::ICO-0004", "");
    hidden["shown"] = false;
    hidden["reason"] = {{"code", "no-row-for-object"}, {"text", "no row"}};
    const std::string page =
        ReusoInspect::HtmlPage(Report({hidden, Symbol("Gate valve", "PID_VALVES::ICO-0001", "")}));
    EXPECT_THAT(page, HasSubstr("<li class=\"item folder\" data-search=\"PID_ROOT\nPID_ROOT\">"
                                "<details open><summary>"));
    EXPECT_THAT(page, HasSubstr("<li class=\"item symbol filtered-out\" data-search=\"Ball valve\n"
                                "PID_VALVES::ICO-0004\">"));
    EXPECT_THAT(page, HasSubstr("<span class=\"reason\" data-code=\"no-row-for-object\">"
                                "hidden: no row</span>"));
    EXPECT_EQ(Count(page, "class=\"reason\""), 1u) << "the shown item carries none";
    EXPECT_THAT(page, HasSubstr("<span class=\"type\">type 1 (node)</span>"));
}

class Previews : public testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::path(testing::TempDir()) /
                    ("html-previews-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string File(const std::string& name, const std::string& bytes) const {
        const std::string path = (directory / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path directory;
};

TEST_F(Previews, AreInlinedByTheirContentElseByTheirExtension) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* source;  // the img src, or null for "no preview"
    };
    const Case cases[] = {
        {"png_named.jpg", "\x89PNG\r\n\x1a\nabc", "data:image/png;base64,iVBORw0KGgphYmM="},
        {"padded.png", "\x89PNG\r\n\x1a\nab", "data:image/png;base64,iVBORw0KGgphYg=="},
        {"gif_named.bmp", "GIF89a", "data:image/gif;base64,R0lGODlh"},
        {"unknown_bytes.GIF", "xyz1", "data:image/gif;base64,eHl6MQ=="},
        {"notes.txt", "xyz1", nullptr},
        {"empty.png", "", nullptr},
    };
    for (const Case& c : cases) {
        const std::string page =
            ReusoInspect::HtmlPage(Report({Symbol("S", "S", File(c.name, c.bytes))}));
        if (c.source != nullptr) {
            EXPECT_THAT(page, HasSubstr(std::string("<img class=\"preview\" alt=\"\" src=\"") +
                                        c.source + "\">"))
                << c.name;
        } else {
            EXPECT_THAT(page, Not(HasSubstr("<img"))) << c.name;
            EXPECT_THAT(page, HasSubstr("title=\"no preview\"")) << c.name;
        }
    }
    const std::string missing =
        ReusoInspect::HtmlPage(Report({Symbol("S", "S", (directory / "missing.png").string())}));
    EXPECT_THAT(missing, Not(HasSubstr("<img")));
}

}  // namespace

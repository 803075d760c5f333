// The tree's HTML page: library texts never become markup, the tree's data goes in once
// with native ids relative to the library folder, several views merge into one list of
// items, each distinct preview is embedded once (a large one as a thumbnail) within the
// page's budget. What the page's script does with the data is tested by tests/page (Node)
// and tests/browser (headless Chromium).

#include "HtmlPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using ReusoInspect::HtmlPage;
using ReusoInspect::PreviewLimits;
using testing::HasSubstr;
using testing::Not;

// Builds an object node as the inspector's report holds it. A hidden one also gets a reason whose
// text contains the id, so two hidden symbols have different reason texts. An empty image still
// writes the imageFile key.
ordered_json Symbol(const std::string& name, const std::string& id, const std::string& image = "",
                    bool shown = true) {
    ordered_json item = {{"kind", "object"}, {"name", name}, {"id", id}, {"shown", shown}};
    if (!shown) {
        item["reason"] = {{"code", "no-row-for-object"}, {"text", "no row for " + id}};
        item["decidedBy"] = "IsICOFilterOut";
    }
    item["symbolType"] = 1;
    item["imageFile"] = image;
    item["children"] = ordered_json::array();
    return item;
}

// Builds a folder node whose name is its id. Passing {} as children gives a JSON null rather than
// an empty array, so the tests that do so also cover folders without a list of children.
ordered_json Folder(const std::string& id, ordered_json children, bool shown = true) {
    ordered_json folder = {{"kind", "folder"}, {"name", id}, {"id", id}, {"shown", shown}};
    if (!shown) {
        folder["reason"] = {{"code", "not-in-specification-tree"}, {"text", "no node"}};
        folder["decidedBy"] = "IsFolderFilterOut";
    }
    folder["children"] = std::move(children);
    return folder;
}

// The two counts are fixed at 1 and are not taken from the tree, so a test that cares about counts
// has to set its own. The tests with several views pass a null tree and add "views" afterwards.
ordered_json Report(ordered_json tree, const std::string& mode = "managed") {
    return {{"mode", mode},
            {"authoringType", -1},
            {"specification", "CS150"},
            {"designer", false},
            {"tree", std::move(tree)},
            {"shownCount", 1},
            {"hiddenCount", 1},
            {"memberViewItemTitle", "Specs & more"}};
}

// The page's data, read back from its <script type="application/json"> element.
ordered_json DataOf(const std::string& page) {
    // The data ends at the first closing tag after the opening one, as a browser would read it. If
    // a library text got in with a raw closing tag, the JSON would be cut there and parse would
    // throw.
    const std::string open = "<script type=\"application/json\" id=\"page-data\">";
    const std::size_t begin = page.find(open);
    EXPECT_NE(begin, std::string::npos);
    const std::size_t end = page.find("</script>", begin);
    return ordered_json::parse(page.substr(begin + open.size(), end - begin - open.size()));
}

// Renders the report and reads its data back, so that tests can compare values instead of page
// text. A std::string argument picks the overload above, which takes a finished page.
ordered_json DataOf(const ordered_json& report, const PreviewLimits& limits = {}) {
    return DataOf(HtmlPage(report, {}, limits));
}

// Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(HtmlPage, LibraryTextsStayTextInTheData) {
    // Holds what could break out of the data element: a closing tag, a new script, a comment
    // opening, both kinds of quote and an ampersand. The symbol below is hidden, so its id also
    // reaches the page through the reason text.
    const std::string hostile = "</script><script>alert(1)</script><!-- \"&'";
    ordered_json report = Report(Folder("PID_ROOT", {Symbol(hostile, "A<b>", "", false)}));
    // The mode ends up in the title, which is markup and needs entities, while the symbol's name
    // ends up in JSON. Both ways of escaping are thus tested on one page.
    report["mode"] = "<i>managed</i>";
    const std::string page = HtmlPage(report);

    // The count is of "<script" without its closing bracket, because the data element's tag has
    // attributes. Left raw, the hostile name would add one opening tag and two closing tags to the
    // two of each that belong to the page.
    EXPECT_EQ(Count(page, "<script"), 2u) << "the data and the page's own script only";
    EXPECT_EQ(Count(page, "</script>"), 2u);
    // Inside a script element, an HTML parser that meets a comment opening and then "<script" no
    // longer ends the element at the next closing tag, so this sequence must not appear raw
    // either.
    EXPECT_THAT(page, Not(HasSubstr("<!-- ")));
    EXPECT_THAT(page,
                HasSubstr("<title>Reuse library navigator: &lt;i&gt;managed&lt;/i&gt;</title>"));
    // Nothing may be fetched: the policy allows inline code and data: images only.
    EXPECT_THAT(page, HasSubstr("default-src 'none'; img-src data:;"));
    // JSON written without spaces cannot bring in two opening braces by itself, since an object
    // starts with a key. A hit here therefore points to the template.
    EXPECT_THAT(page, Not(HasSubstr("{{"))) << "every place of the template is filled";

    const ordered_json data = DataOf(page);
    // Item 0 is the root folder and item 1 its symbol. Each item is an array read by position: 0
    // is the level, 2 the name, 3 the stored id, 5 the index of its preview or -1, and 6, when
    // present, holds extra values by key.
    const ordered_json& item = data["items"][1];
    EXPECT_EQ(item[2], hostile);
    EXPECT_EQ(item[3], "A<b>");
    EXPECT_EQ(data["reasons"][0],
              ordered_json({"no-row-for-object", "no row for A<b>", "IsICOFilterOut"}));
}

TEST(HtmlPage, NativeIdsAreStoredRelativeToTheLibraryFolder) {
    const std::string library = "/plant/library";
    // One symbol for each way an id can relate to the library folder: below it, below it with an
    // object after the bar, absolute elsewhere, relative, and in a folder whose name merely begins
    // like the library's.
    const ordered_json tree = Folder(
        library, {Folder(library + "/valves", {Symbol("Gate", library + "/valves/gate.xml"),
                                               Symbol("Inlet", library + "/valves/v.xml|INLET")}),
                  Symbol("Elsewhere", "/other/pump.xml"), Symbol("Relative", "tees/tee.xml"),
                  Symbol("Sibling folder", "/plant/library2/x.xml")});
    const ordered_json data = DataOf(Report(tree, "native"));
    EXPECT_EQ(data["libraryFolder"], library);
    // The slash belongs to the prefix. Matching on "/plant/library" alone would also take
    // "/plant/library2/x.xml" for an id of this library and shorten it.
    EXPECT_EQ(data["idPrefix"], library + "/");
    struct Stored {
        std::string id;
        ordered_json extra;  // null when the stored id alone gives the id back
    };
    // The rows follow the tree from the top, each folder before its children. An id starting with
    // a slash can be told from a shortened one. "tees/tee.xml" cannot: with the prefix put back it
    // would read "/plant/library/tees/tee.xml", so it is also kept whole as an extra.
    const Stored expected[] = {
        {"", nullptr},
        {"valves", nullptr},
        {"valves/gate.xml", nullptr},
        {"valves/v.xml|INLET", nullptr},
        {"/other/pump.xml", nullptr},
        {"tees/tee.xml", {{"id", "tees/tee.xml"}}},  // not below the folder, not absolute
        {"/plant/library2/x.xml", nullptr},
    };
    // An ASSERT, because the loop uses the same index for both lists.
    ASSERT_EQ(data["items"].size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ordered_json& item = data["items"][i];
        EXPECT_EQ(item[3], expected[i].id) << i;
        if (expected[i].extra.is_null()) {
            // Exactly six fields means that there is no seventh with extras, so an id that needs
            // no help costs nothing more in the page.
            EXPECT_EQ(item.size(), 6u) << i;
        } else {
            EXPECT_EQ(item[6]["id"], expected[i].extra["id"]) << i;
        }
    }
    // The root is level 0, the valves folder level 1 and gate.xml level 2.
    EXPECT_EQ(data["items"][2][0], 2) << "levels below the root";
}

TEST(HtmlPage, AReportCutShortSaysSoInThePage) {
    ordered_json report = Report(Folder("PID_ROOT", {Symbol("Gate", "PID_VALVES::1")}));
    // The note is there as an empty text when the report is whole. A missing key would read as
    // null here and fail the comparison.
    EXPECT_EQ(DataOf(report)["truncatedNote"], "");
    report["truncated"] = true;
    // The number in the note comes from this member, not from counting: the tree here has just two
    // items.
    report["limit"] = 7;
    EXPECT_EQ(DataOf(report)["truncatedNote"],
              "The report stopped at 7 items: what lies beyond is not in this page.");
}

// Receives a page and records the largest piece it was handed at once.
class PieceRecorder : public std::streambuf {
public:
    std::string text;
    // Updated in xsputn alone. Characters that come through overflow arrive one at a time and
    // could not raise it in any way that matters.
    std::size_t largestPiece = 0;

protected:
    // The class sets up no buffer of its own, so a block written to the stream arrives here at its
    // full length, and that length shows how much text the writer had put together at once.
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        largestPiece = std::max(largestPiece, static_cast<std::size_t>(count));
        text.append(bytes, static_cast<std::size_t>(count));
        return count;
    }
    // With no buffer to fill, a single character put to the stream lands here. It has to be added
    // to the text as well, or the page read back would have gaps.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            text += traits_type::to_char_type(c);
        }
        return c;
    }
};

TEST(HtmlPage, ALargeTreeIsWrittenInPiecesAndReadsBackWhole) {
    constexpr int kSymbols = 20000;
    ordered_json symbols = ordered_json::array();
    for (int i = 0; i < kSymbols; ++i) {
        symbols.push_back(
            Symbol("Gate valve with a name long enough to fill pieces " + std::to_string(i),
                   "PID_VALVES::" + std::to_string(i)));
    }
    PieceRecorder recorder;
    std::ostream out(&recorder);
    ReusoInspect::WriteHtmlPage(out, Report(Folder("PID_ROOT", std::move(symbols))));

    // The page must pass 1 MiB for the next check to mean something: with a piece limit of 256
    // KiB, it then takes more than four pieces to write it.
    ASSERT_GT(recorder.text.size(), 1u << 20);
    EXPECT_LT(recorder.largestPiece, 256u << 10) << "the page's data is not held whole";
    const ordered_json data = DataOf(recorder.text);
    // The 20000 symbols and the root folder make 20001 items, which is why the loop below looks up
    // symbol i at i + 1.
    ASSERT_EQ(data["items"].size(), kSymbols + 1u);
    for (int i = 0; i < kSymbols; ++i) {
        // ASSERT stops at the first wrong id, where EXPECT could print thousands of failures after
        // a single item went missing.
        ASSERT_EQ(data["items"][i + 1][3], "PID_VALVES::" + std::to_string(i)) << i;
    }
    EXPECT_EQ(data["views"][0]["states"].size(), kSymbols + 1u);
}

TEST(HtmlPage, ViewsMergeIntoOneListWithAStateEach) {
    // Under None the valve folder is open; under CS300 it is hidden, so the navigator never
    // listed its objects, and a folder only CS300 shows comes after its predecessor there.
    const ordered_json none = Folder(
        "ROOT", {Folder("VALVES", {Symbol("Gate", "VALVES::1"), Symbol("Ball", "VALVES::2")}),
                 Folder("PIPES", {})});
    // VALVES is hidden and has no children here, and EXTRA stands between it and PIPES. The merge
    // has to keep the two valves from the first tree and still find a place for EXTRA.
    const ordered_json cs300 =
        Folder("ROOT", {Folder("VALVES", {}, false), Folder("EXTRA", {}), Folder("PIPES", {})});
    // The tree is null because each view brings its own. Of the two views only the second has a
    // routingSideSpecification, which is what its note is made from.
    ordered_json report = Report(nullptr);
    report["views"] = {{{"specification", "None"}, {"tree", none}, {"shownCount", 5}},
                       {{"specification", "CS300"},
                        {"routingSideSpecification", "None"},
                        {"tree", cs300},
                        {"hiddenCount", 1}}};
    const ordered_json data = DataOf(report);

    std::vector<std::string> ids;
    for (const auto& item : data["items"]) {
        ids.push_back(item[3]);
    }
    // EXTRA follows VALVES in the second tree, so it goes after VALVES and all that the first tree
    // lists below it, not between the folder and its valves.
    EXPECT_EQ(ids, (std::vector<std::string>{"ROOT", "VALVES", "VALVES::1", "VALVES::2", "EXTRA",
                                             "PIPES"}));
    ASSERT_EQ(data["views"].size(), 2u);
    // There is one state for each merged item, in the order of the ids above: 0 when the view did
    // not list the item, 1 when it shows it, 2 when it hides it. EXTRA is 0 in the first view; in
    // the second, VALVES is 2 and its two valves are 0.
    EXPECT_EQ(data["views"][0]["states"], ordered_json({1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(data["views"][1]["states"], ordered_json({1, 2, 0, 0, 1, 1}));
    EXPECT_EQ(data["views"][1]["specification"], "CS300");
    EXPECT_EQ(data["views"][0]["shownCount"], 5);
    EXPECT_EQ(data["views"][0]["note"], "");
    EXPECT_EQ(data["views"][1]["note"],
              "The routing side did not make this specification current; this is the tree under "
              "its current one, None.");
    EXPECT_EQ(data["reasons"][0][0], "not-in-specification-tree");
}

// Gives each test a folder for image files, made before it and removed after it. The process id in
// the folder's name keeps test processes that run at the same time from deleting each other's
// files.
class Previews : public testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::path(testing::TempDir()) /
                    ("html-previews-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Opened as binary, because the image bytes used here contain line-break characters that must
    // reach the file unchanged.
    std::string File(const std::string& name, const std::string& bytes) const {
        const std::string path = (directory / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A PNG of noise (so that it does not compress), side x side pixels.
    static std::string NoisyPng(int side) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 3));
        // The fixed start value makes the picture depend on its side alone: two calls with the
        // same side give the same bytes, which the tests of shared previews build on, and another
        // side gives another file.
        unsigned state = 12345;
        for (auto& pixel : pixels) {
            state = state * 1103515245u + 12345u;
            // Takes bits from the upper half of the state, since the low bits of such a generator
            // repeat after a short cycle and the PNG would compress well after all.
            pixel = static_cast<unsigned char>(state >> 16);
        }
        std::string png;
        // The writer takes a plain function and a context pointer. The lambda captures nothing so
        // that it can serve as that function, and the string to append to comes in through the
        // context.
        stbi_write_png_to_func(
            [](void* out, void* data, int size) {
                static_cast<std::string*>(out)->append(static_cast<char*>(data),
                                                       static_cast<std::size_t>(size));
            },
            &png, side, side, 3, pixels.data(), side * 3);
        return png;
    }

    // The page's data for one symbol per image file, in order.
    ordered_json DataFor(const std::vector<std::string>& files, const PreviewLimits& limits = {}) {
        // The file at index i becomes the item at i + 1, because the ROOT folder comes first.
        ordered_json symbols = ordered_json::array();
        for (std::size_t i = 0; i < files.size(); ++i) {
            symbols.push_back(Symbol("S", "S" + std::to_string(i), files[i]));
        }
        return DataOf(Report(Folder("ROOT", symbols)), limits);
    }

    std::filesystem::path directory;
};

TEST_F(Previews, SmallOnesAreEmbeddedByTheirContentElseByTheirExtension) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* uri;  // null for no preview
    };
    // The first three rows are recognized by their leading bytes, against the extension in the
    // case of the .jpg and the .bmp. Their lengths of 11, 10 and 6 bytes also cover base64 with
    // one, two and no padding signs. "xyz1" is no known image, so the extension decides: .GIF is
    // taken despite its capitals, .txt is not.
    const Case cases[] = {
        {"png_named.jpg", "\x89PNG\r\n\x1a\nabc", "data:image/png;base64,iVBORw0KGgphYmM="},
        {"padded.png", "\x89PNG\r\n\x1a\nab", "data:image/png;base64,iVBORw0KGgphYg=="},
        {"gif_named.bmp", "GIF89a", "data:image/gif;base64,R0lGODlh"},
        {"unknown_bytes.GIF", "xyz1", "data:image/gif;base64,eHl6MQ=="},
        {"notes.txt", "xyz1", nullptr},
        {"empty.png", "", nullptr},
    };
    for (const Case& c : cases) {
        const ordered_json data = DataFor({File(c.name, c.bytes)});
        const ordered_json& symbol = data["items"][1];
        if (c.uri == nullptr) {
            // -1 marks an item without a preview. The list of previews must be empty as well, so
            // that a rejected file leaves nothing behind in the page.
            EXPECT_EQ(symbol[5], -1) << c.name;
            EXPECT_TRUE(data["previews"].empty()) << c.name;
        } else {
            ASSERT_EQ(symbol[5], 0) << c.name;
            EXPECT_EQ(data["previews"][0]["uri"], c.uri) << c.name;
        }
    }
    // A path that names no file is treated like a file without a preview: the page is still made.
    EXPECT_EQ(DataFor({(directory / "missing.png").string()})["items"][1][5], -1);
}

TEST_F(Previews, TheSameBytesAreEmbeddedOnceForEveryItemThatShowsThem) {
    const std::string png = NoisyPng(4);
    const std::string a = File("a.png", png);
    const std::string b = File("b.png", png);  // another file, the same bytes
    const std::string c = File("c.png", NoisyPng(5));
    // The first file appears twice and the second has another path but equal bytes, so the three
    // share preview 0, and the picture with side 5 becomes preview 1.
    const ordered_json data = DataFor({a, b, a, c});
    std::vector<int> previews;
    // Starts at 1 to skip the ROOT folder, which has no image of its own.
    for (std::size_t i = 1; i < data["items"].size(); ++i) {
        previews.push_back(data["items"][i][5]);
    }
    EXPECT_EQ(previews, (std::vector<int>{0, 0, 0, 1}));
    ASSERT_EQ(data["previews"].size(), 2u);
    EXPECT_EQ(data["previews"][0]["width"], 4);
}

// The image a data: URI holds, decoded: its width and height.
std::pair<int, int> Decoded(const std::string& uri) {
    const std::string prefix = "data:image/png;base64,";
    EXPECT_EQ(uri.compare(0, prefix.size(), prefix), 0) << uri.substr(0, 40);
    static const std::string kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    // Every base64 digit adds 6 bits, and a byte is taken as soon as 8 are waiting. After two
    // digits there are 12 bits: the upper 8 become a byte and 4 stay. Four digits thus give three
    // bytes, and the padding at the end ends the loop.
    for (std::size_t i = prefix.size(); i < uri.size() && uri[i] != '='; ++i) {
        bits = bits << 6 | static_cast<unsigned>(kDigits.find(uri[i]));
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Bits already used are never cleared from the number. They move up and out of it, and
            // the mask keeps them out of the byte taken here.
            bytes += static_cast<char>((bits >> count) & 0xff);
        }
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    EXPECT_NE(pixels, nullptr) << "the embedded image decodes";
    // Also runs when decoding failed: the EXPECT above does not return, and freeing a null pointer
    // does nothing.
    stbi_image_free(pixels);
    return {width, height};
}

TEST_F(Previews, ALargeOneBecomesAThumbnailAndABitmapAPngWhenThatIsSmaller) {
    const std::string large = File("large.png", NoisyPng(300));  // about 270 KB
    // Makes sure the file is over the 32 KiB up to which a picture is embedded as it is. Otherwise
    // the thumbnail checks below would fail for a reason that is hard to see.
    ASSERT_GT(std::filesystem::file_size(large), 32u << 10);
    // A 64 x 64 bitmap of one colour: 12 KB as a BMP, a few hundred bytes as a PNG.
    std::vector<unsigned char> grey(64 * 64 * 3, 0x80);
    const std::string bmpPath = (directory / "flat.bmp").string();
    stbi_write_bmp(bmpPath.c_str(), 64, 64, 3, grey.data());

    const ordered_json data = DataFor({large, bmpPath});
    ASSERT_EQ(data["previews"].size(), 2u);
    const ordered_json& thumbnail = data["previews"][0];
    EXPECT_EQ(thumbnail["thumbnail"], true);
    // The size given is that of the file on disk, not of the thumbnail that stands in for it.
    EXPECT_EQ(thumbnail["bytes"], std::filesystem::file_size(large));
    EXPECT_EQ(Decoded(thumbnail["uri"]), std::make_pair(128, 128));
    // The product comes before the shift, so the bound is 128 << 10 = 131072 characters of URI.
    EXPECT_LE(thumbnail["uri"].get<std::string>().size(), 4u * 32 << 10);

    const ordered_json& bitmap = data["previews"][1];
    // 64 x 64 x 3 = 12288 bytes of pixels and a short header stay below 32 KiB, so the bitmap is
    // written anew as a PNG but not made smaller in width or height.
    EXPECT_FALSE(bitmap.contains("thumbnail")) << "kept at its size";
    EXPECT_EQ(Decoded(bitmap["uri"]), std::make_pair(64, 64));
    EXPECT_LT(bitmap["uri"].get<std::string>().size(), std::filesystem::file_size(bmpPath));
    EXPECT_EQ(data["previewNote"], "");
}

TEST_F(Previews, BeyondThePageBudgetTheyAreLeftOutWithANote) {
    PreviewLimits limits;
    limits.totalBytes = 600;  // room for one data: URI of a 8 x 8 noise PNG, not two
    limits.readBytes = 1u << 20;
    // Each file after the first meets one limit. b.png and c.png have the same bytes and count as
    // one preview over the budget. huge.png is one byte over readBytes. broken.png is past 32 KiB
    // and begins like a PNG but cannot be decoded.
    std::vector<std::string> files = {File("a.png", NoisyPng(8)), File("b.png", NoisyPng(9)),
                                      File("c.png", NoisyPng(9)),
                                      File("huge.png", std::string((1u << 20) + 1, 'x')),
                                      File("broken.png", "\x89PNG" + std::string(40000, 'x'))};
    const ordered_json data = DataFor(files, limits);
    // Only a.png gets in. The files that follow it are turned down one by one, each adding to the
    // note and none undoing what is already embedded.
    EXPECT_EQ(data["previews"].size(), 1u);
    EXPECT_EQ(data["items"][1][5], 0);
    EXPECT_EQ(data["items"][2][5], -1);
    // The note names each cause with its own count, budget first, and the 600 in it comes from the
    // limits set above.
    EXPECT_EQ(data["previewNote"],
              "1 preview left out: the page's previews would pass 600 bytes together. "
              "1 preview left out: the file is larger than 1 MiB. "
              "1 preview left out: larger than 32 KiB and not an image a thumbnail can be made "
              "of.");
}

}  // namespace

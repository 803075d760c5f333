// Symbol objects and proxies, definition and preview files (exported from the managed
// server or found beside native files), the page export of the navigator, forgetting one
// symbol, and symbol attributes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/reference/Diagnostics.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/ReuseLibraryNavigatorService.h"
#include "symbols/SymbolTestSupport.h"

namespace SymbolTests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Vantor::UString;
using Vantor::Reference::Diagnostics;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::Reference::ReuseLibraryNavigatorService;

// The name under which HostCalls counts dataset exports. Tests compare this count to tell how many
// kinds were tried and whether a cache answered.
constexpr const char* kExport = "REUSO_ask_exported_dataset";

// The server ids in the lists handed to the navigator service, one text per list.
std::vector<std::string> ProcessedServerIds() {
    std::vector<std::string> lists;
    for (const auto& list : ReuseLibraryNavigatorService::ProcessedLists()) {
        std::string ids;
        for (const auto& identifier : list) {
            // The comma goes in only once there is text, so ids A and B give "A,B" and a list of
            // one id is just that id.
            ids += (ids.empty() ? "" : ",") + identifier.GetText().utf8();
        }
        lists.push_back(ids);
    }
    return lists;
}

class SymbolObjects : public SymbolTest {};

TEST_F(SymbolObjects, ProxyIsTheObjectNamedByTheProxyAttribute) {
    UseManagedServer();
    TestApplication app;
    const auto object = app.GetSymbolICO(kGateFlanged);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetObjectId(), "ICO-GATE-FLANGED");
    const auto proxy = app.GetProxySymbolICO(kGateFlanged);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetObjectId(), "ICO-PROXY");
    // The welded gate valve names the same proxy, and the comparison is of pointers: both symbols
    // must get the one cached object, not two equal ones.
    EXPECT_EQ(app.GetProxySymbolICO(kGateWelded), proxy);
    EXPECT_EQ(app.GetSymbolICO(kProxy), proxy) << "the proxy is cached under its own id";

    for (const UString& id : {kProxy, kMissing, UString("@DB/VLV-PROXY/A")}) {
        EXPECT_EQ(app.GetProxySymbolICO(id), nullptr) << id;
        // A null result is stored too. The count tells a cached null from an id that was not asked
        // for, which the null answer alone cannot do.
        EXPECT_EQ(app.proxySymbolIcos.count(id), 1u) << id;
    }
    EXPECT_EQ(app.GetSymbolICO("@DB/VLV-PROXY/A"), nullptr) << "a part-file name has no object";
    EXPECT_EQ(app.symbolIcos.count("@DB/VLV-PROXY/A"), 1u);
}

TEST_F(SymbolObjects, WithoutAProxyAttributeNoProxyIsLookedFor) {
    UseManagedServer();
    // The second argument is the proxy attribute's id, and 0 means there is none. The symbol does
    // name a proxy on the server, so a null answer here comes from the setting and not from the
    // data.
    TestApplication app(kNameAttribute, 0);
    HostCalls::Reset();
    EXPECT_EQ(app.GetProxySymbolICO(kGateFlanged), nullptr);
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetICOAttributesByICO"), 0u);
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetICOByICOId"), 0u);
    // The early answer still leaves an entry, as a lookup that found no proxy does.
    EXPECT_EQ(app.proxySymbolIcos.count(kGateFlanged), 1u);
}

TEST_F(SymbolObjects, NativeModeHasNoObjectsAndCachesThat) {
    TestApplication app;
    const std::string node = Native("node_symbol.xml");
    EXPECT_EQ(app.GetSymbolICO(node), nullptr);
    EXPECT_EQ(app.GetProxySymbolICO(node), nullptr);
    EXPECT_EQ(app.symbolIcos.count(node), 1u);
    EXPECT_EQ(app.proxySymbolIcos.count(node), 1u);
    // The first questions may call the host. Counting starts after them, so the zero below shows
    // that the cached nulls answer the repeats.
    HostCalls::Reset();
    EXPECT_EQ(app.GetSymbolICO(node), nullptr);
    EXPECT_EQ(app.GetProxySymbolICO(node), nullptr);
    EXPECT_EQ(HostCalls::Total(), 0u);
}

class SymbolFiles : public SymbolTest {};

TEST_F(SymbolFiles, ManagedDefinitionIsTheExportedTextDataset) {
    UseManagedServer();
    TestApplication app;
    // Set to another kind on purpose: the check for "Text" below then proves that asking for a
    // definition sets this field, whatever it held before.
    app.symbolDatasetType = "Image";
    const UString definition = app.GetSymbolXMLFile(kBall);
    EXPECT_TRUE(IsRegularFileInside(definition.utf8(), HostTemporaryDirectory())) << definition;
    EXPECT_EQ(ContentOf(definition.utf8()), ContentOf(ManagedData("ball_valve_symbol.xml")));
    EXPECT_EQ(app.symbolDatasetType, "Text");

    EXPECT_EQ(app.GetSymbolXMLFile(kUnnamed), "") << "an item without a Text dataset";
    EXPECT_EQ(app.GetSymbolXMLFile(kPipe), "") << "an object without an item revision";
    EXPECT_EQ(app.symbolXmlFiles.count(kUnnamed), 1u);
}

TEST_F(SymbolFiles, NativeDefinitionIsTheFileOrThePartThatCarriesTheSymbol) {
    struct Case {
        std::string id;
        std::string definition;
    };
    const Case cases[] = {
        {Native("node_symbol.xml"), Native("node_symbol.xml")},
        {Native("pump_part.xml"), Native("pump_part.xml")},
        {Native("node_symbol.xml|BODY"), ""},  // the id is not split
        {Native("two_variants.qaf"), ""},
        {Native("missing.xml"), ""},
    };
    TestApplication app;
    for (const Case& c : cases) {
        EXPECT_EQ(app.GetSymbolXMLFile(c.id), c.definition) << c.id;
    }
}

TEST_F(SymbolFiles, ManagedImageMovesToTheNextKindOnlyWhenNoDatasetComesBack) {
    UseManagedServer();
    struct Case {
        UString id;
        std::string source;
        std::uint64_t exports;
    };
    // The kinds are tried in the order Image, Bitmap, JPEG, and the count shows where the search
    // stopped. The ball valve has no Image, so its Bitmap is the second export; the globe valve
    // gets its JPEG with the third. With no dataset at all the count is also 3, even for the pipe,
    // which has no item revision.
    const Case cases[] = {
        {kProxy, ManagedData("valve_proxy.png"), 1},  // it has a Bitmap too
        {kBall, ManagedData("ball_valve.bmp"), 2},    // and a JPEG
        {kGlobe, ManagedData("globe_valve.jpg"), 3}, {kUnnamed, "", 3}, {kPipe, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.utf8());
        TestApplication app;
        // Checks what the table relies on: the pipe is the one row without a path id, while the
        // unnamed valve has one and lacks only the datasets.
        ASSERT_EQ(app.GetSymbolPathId(c.id).empty(), c.id == kPipe);
        HostCalls::Reset();
        const UString image = app.GetSymbolImageFile(c.id);
        EXPECT_EQ(HostCalls::Of(kExport), c.exports);
        if (c.source.empty()) {
            EXPECT_EQ(image, "");
        } else {
            EXPECT_TRUE(IsRegularFileInside(image.utf8(), HostTemporaryDirectory())) << image;
            EXPECT_EQ(ContentOf(image.utf8()), ContentOf(c.source));
        }
    }
}

TEST_F(SymbolFiles, AnExportThatWritesNoFileStopsASingleRequestButNotAPage) {
    UseManagedServer();
    // The proxy's item has an Image and a Bitmap; the Image export reports a path it did
    // not write.
    Vantor::Reference::ManagedServer::ReportUnwrittenExports("Image", true);
    TestApplication single;
    EXPECT_EQ(single.GetSymbolImageFile(kProxy), "") << "a path came back: no next kind";

    // A second application, because the first has already asked for this image and could answer
    // from its own cache. The page request looks whether the reported file exists, whereas the
    // single request accepts any returned path as the end of the search.
    TestApplication page;
    page.CacheSymbolFile({ServerObject("PID_VALVES", "ICO-PROXY")});
    const UString image = page.GetSymbolImageFile(kProxy);
    EXPECT_EQ(ContentOf(image.utf8()), ContentOf(ManagedData("valve_proxy.bmp")))
        << "the missing file moves the page on to the Bitmap";
}

TEST_F(SymbolFiles, NativePartPreviewIsTheFirstSiblingInTheHostsOrder) {
    struct Case {
        std::string id;
        std::string image;
    };
    // Unlike a definition request, an image request does split the id: "pump_part.xml|CASING"
    // finds the same preview as the part file alone. A picture given as the id has no preview of
    // its own.
    const Case cases[] = {
        {Native("pump_part.xml"), Native("pump_part.png")},  // a ".jpg" is there as well
        {Native("pump_part.xml|CASING"), Native("pump_part.png")},
        {Native("heater_part.xml"), Native("heater_part.gif")},
        {Native("tank_part.xml"), ""},
        {Native("missing_part.xml"), ""},
        {Native("pump_part.png"), ""},
    };
    TestApplication app;
    for (const Case& c : cases) {
        EXPECT_EQ(app.GetSymbolImageFile(c.id), c.image) << c.id;
    }
}

TEST_F(SymbolFiles, ArchivePreviewIsTheFirstVariantsAndMoreThanOneIsReported) {
    struct Case {
        std::string archive;
        std::string preview;  // the decoded content expected, empty for no preview
        std::size_t reports;
    };
    const Case cases[] = {
        {Native("two_variants.qaf"), ContentOf(Native("check_valve_first.png.bin")), 1},
        {Native("one_variant.qaf"), std::string("\x89PNG\r\n\x1a\n butterfly valve preview\n"), 0},
        {Native("no_variants.qaf"), "", 0},
        {Native("missing.qaf"), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        // Reports are collected outside the application, so a new application does not drop them.
        // Without this, the report from the first archive would be counted for the later ones.
        Diagnostics::Clear();
        TestApplication app;
        const UString image = app.GetSymbolImageFile(c.archive + "|Check valve, swing");
        if (c.preview.empty()) {
            EXPECT_EQ(image, "");
        } else {
            EXPECT_TRUE(IsRegularFileInside(image.utf8(), HostTemporaryDirectory())) << image;
            EXPECT_EQ(ContentOf(image.utf8()), c.preview) << "the object name is not used";
        }
        // This has to be an ASSERT: the lines below read element 0, which exists only if the count
        // is right. An archive with no variants is expected to give no report, although the
        // reported condition asks for exactly one.
        ASSERT_EQ(Diagnostics::Assertions().size(), c.reports);
        if (c.reports == 1) {
            EXPECT_EQ(Diagnostics::Assertions()[0].sourceFile, "SchematicReuso_Application");
            EXPECT_EQ(Diagnostics::Assertions()[0].message,
                      "Always condition false: nameList.size() == 1");
        }
    }
}

class PageExport : public SymbolTest {
protected:
    PageExport() { UseManagedServer(); }

    // Gives the server's object for a valve. The check is an EXPECT because the ASSERT macros
    // return without a value and so cannot be used in a function that returns one; after a failure
    // the null object still goes into the page.
    Application::ObjectPtr Valve(const char* objectId) {
        auto object = ServerObject("PID_VALVES", objectId);
        EXPECT_NE(object, nullptr) << objectId;
        return object;
    }
};

TEST_F(PageExport, SymbolsSharingAProxyShareOneExportOfEachKind) {
    TestApplication app;
    const std::vector<Application::ObjectPtr> page = {Valve("ICO-GATE-FLANGED"),
                                                      Valve("ICO-GATE-WELDED")};
    HostCalls::Reset();
    app.CacheSymbolFile(page);
    EXPECT_EQ(HostCalls::Of(kExport), 2u) << "one Text and one Image export for the proxy";
    // There is one list for each symbol of the page that is not skipped, and it names the proxy in
    // the symbol's place. The lists therefore follow the symbols and not the exports: the next
    // test has three lists for seven exports.
    EXPECT_THAT(ProcessedServerIds(), ElementsAre("ICO-PROXY", "ICO-PROXY"));

    const std::string temporary = HostTemporaryDirectory();
    // Counting restarts after the page export, so the loop must be answered from the caches,
    // including the proxy's own id, which was not on the page.
    HostCalls::Reset();
    for (const UString& id : {kGateFlanged, kGateWelded, kProxy}) {
        SCOPED_TRACE(id.utf8());
        const UString definition = app.GetSymbolXMLFile(id);
        const UString image = app.GetSymbolImageFile(id);
        EXPECT_TRUE(IsRegularFileInside(definition.utf8(), temporary)) << definition;
        EXPECT_EQ(ContentOf(definition.utf8()), ContentOf(ManagedData("valve_proxy_symbol.xml")));
        EXPECT_EQ(ContentOf(image.utf8()), ContentOf(ManagedData("valve_proxy.png")));
        EXPECT_EQ(definition, app.GetSymbolXMLFile(kProxy)) << "one file for all";
    }
    EXPECT_EQ(HostCalls::Total(), 0u);
}

TEST_F(PageExport, EachSourceMovesThroughTheImageKindsAndCachedIdsAreSkipped) {
    TestApplication app;
    app.CacheSymbolFile({Valve("ICO-GATE-FLANGED")});
    // Drops the list that the first page handed over, so that the expected lists below belong to
    // the second page alone.
    ReuseLibraryNavigatorService::Reset();
    HostCalls::Reset();
    app.CacheSymbolFile({Valve("ICO-BALL"), Valve("ICO-GATE-FLANGED"), Valve("ICO-GATE-WELDED"),
                         Valve("ICO-UNNAMED")});
    // Ball valve: Text, Image (none), Bitmap; the welded gate valve's proxy is cached; the
    // unnamed valve: Text, Image, Bitmap, JPEG, all without a file.
    EXPECT_EQ(HostCalls::Of(kExport), 3u + 4u);
    // The flanged gate valve has a definition entry and is missing here. The welded one is not
    // cached yet, so its proxy is handed over, although the proxy's files are already there and
    // need no new export.
    EXPECT_THAT(ProcessedServerIds(), ElementsAre("ICO-BALL", "ICO-PROXY", "ICO-UNNAMED"));

    EXPECT_EQ(ContentOf(app.GetSymbolImageFile(kBall).utf8()),
              ContentOf(ManagedData("ball_valve.bmp")));
    EXPECT_EQ(ContentOf(app.GetSymbolXMLFile(kGateWelded).utf8()),
              ContentOf(ManagedData("valve_proxy_symbol.xml")));
    HostCalls::Reset();
    EXPECT_EQ(app.GetSymbolXMLFile(kUnnamed), "");
    EXPECT_EQ(app.GetSymbolImageFile(kUnnamed), "");
    EXPECT_EQ(HostCalls::Total(), 0u) << "the empty results are cached";
}

TEST_F(PageExport, AnIdWithADefinitionEntryIsSkippedEvenAnEmptyOne) {
    TestApplication app;
    // Asked first in another letter case, which the server does not know: an empty entry.
    ASSERT_EQ(app.GetSymbolXMLFile("pid_valves::ico-ball"), "");
    ASSERT_EQ(app.GetSymbolXMLFile(kUnnamed), "");
    HostCalls::Reset();
    app.CacheSymbolFile({Valve("ICO-BALL"), Valve("ICO-UNNAMED")});
    EXPECT_EQ(HostCalls::Of(kExport), 0u);
    EXPECT_THAT(ProcessedServerIds(), IsEmpty());
    // The empty entry made under the lower-case id answers for this one too, so the cache compares
    // ids without regard to letter case, while the server does not.
    EXPECT_EQ(app.GetSymbolXMLFile(kBall), "");
    // The definition entry alone decides whether a symbol is skipped. No image was asked for, yet
    // the page does not fetch one either, and the image cache keeps no entry.
    EXPECT_EQ(app.symbolImageFiles.count(kBall), 0u);
}

TEST_F(PageExport, EachDownloadIsNamedAfterTheItemWhoseDatasetsItHolds) {
    TestApplication app;
    // Compares by content, since the path of an exported file does not show whose datasets are in
    // it.
    const auto content = [&](const char* id) {
        return ContentOf(app.GetSymbolXMLFile(UString("PID_VALVES::") + id).utf8());
    };
    const std::string chainC = ContentOf(ManagedData("chain_c_symbol.xml"));
    ASSERT_EQ(content("ICO-CHAIN-C"), chainC);  // C's own download, made first
    // D is named with the path id of C's item, as a navigator may hand it over.
    app.GetSymbolName("PID_VALVES::ICO-CHAIN-D", Valve("ICO-CHAIN-D"), "@DB/VLV-CHAIN-C/A");

    // A's proxy is B (whose own proxy is C): B's datasets are exported for A, and B, now
    // cached, keeps them.
    app.CacheSymbolFile({Valve("ICO-CHAIN-A"), Valve("ICO-CHAIN-B"), Valve("ICO-CHAIN-D")});
    const std::string chainB = ContentOf(ManagedData("chain_b_symbol.xml"));
    // The proxy chain is followed for one step only: A names B and B names C, and A gets B's
    // definition, not C's.
    EXPECT_EQ(content("ICO-CHAIN-A"), chainB);
    EXPECT_EQ(content("ICO-CHAIN-B"), chainB);
    // D was introduced with C's path id. Had its download been named from that, it would have
    // shared a file name with C's; D's own content here and C's unchanged content below show that
    // the two stay apart.
    EXPECT_EQ(content("ICO-CHAIN-D"), ContentOf(ManagedData("chain_d_symbol.xml")));
    EXPECT_EQ(content("ICO-CHAIN-C"), chainC);
    EXPECT_EQ(ContentOf(app.GetSymbolXMLFile("PID_VALVES::ICO-CHAIN-C").utf8()), chainC)
        << "no later download replaced C's file";
}

TEST_F(PageExport, NothingHappensInNativeModeOrForAnEmptyPage) {
    // Fetched while managed mode is still on, so the native application below is given a real
    // object and does nothing because of the mode, not because the page is empty.
    const std::vector<Application::ObjectPtr> page = {Valve("ICO-BALL")};
    TestApplication managed;
    HostCalls::Reset();
    managed.CacheSymbolFile({});
    EXPECT_EQ(HostCalls::Of(kExport), 0u);

    HostApplication::SetManagedMode(false);
    TestApplication native;
    native.CacheSymbolFile(page);
    EXPECT_EQ(HostCalls::Of(kExport), 0u);
    EXPECT_THAT(ProcessedServerIds(), IsEmpty());
    // Not even empty entries are made, in contrast to single requests, which do cache a null
    // object in native mode.
    EXPECT_TRUE(native.symbolXmlFiles.empty());
    EXPECT_TRUE(native.symbolIcos.empty());
}

class ForgettingASymbol : public SymbolTest {};

TEST_F(ForgettingASymbol, EveryRequestAsksTheHostAgainAndOtherEntriesStay) {
    UseManagedServer();
    TestApplication app;
    using Request = std::function<void()>;
    // Each request is named so that SCOPED_TRACE can say which one failed. The lambdas hold a
    // reference to app, which is declared before the map and so outlives it.
    const std::map<std::string, Request> requests = {
        {"name", [&] { app.GetSymbolICODisplayName(kGateFlanged); }},
        {"native name", [&] { app.GetNativeDisplayName(kGateFlanged); }},
        {"path id", [&] { app.GetSymbolPathId(kGateFlanged); }},
        {"type", [&] { app.GetSymbolType(kGateFlanged); }},
        {"object", [&] { app.GetSymbolICO(kGateFlanged); }},
        {"proxy", [&] { app.GetProxySymbolICO(kGateFlanged); }},
        {"definition", [&] { app.GetSymbolXMLFile(kGateFlanged); }},
        {"image", [&] { app.GetSymbolImageFile(kGateFlanged); }},
        {"attributes", [&] { app.GetSymbolAttrs(kGateFlanged); }},
    };
    // Fills the caches before each round. The definition request among them matters for the reader
    // check below, since the reader is told to forget a symbol only if there is a definition
    // entry. The last two calls load the entries that must survive.
    const auto askEverything = [&] {
        for (const auto& [name, request] : requests) {
            request();
        }
        app.GetSymbolICODisplayName(kGateWelded);
        app.GetAttrDefinition(kNameAttribute);
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        askEverything();
        HostCalls::Reset();
        app.ClearCacheData(kGateFlanged);
        EXPECT_EQ(HostCalls::Of("FileReader::ClearCacheData"), 1u) << "the reader forgets the file";
        // Removes the reader's call from the count, so that the total below is made by the request
        // alone. Only one request follows each clearing, because another one might refill a cache
        // that this one uses.
        HostCalls::Reset();
        request();
        EXPECT_GT(HostCalls::Total(), 0u);

        HostCalls::Reset();
        EXPECT_EQ(app.GetSymbolICODisplayName(kGateWelded), "Gate valve, welded");
        EXPECT_NE(app.GetAttrDefinition(kNameAttribute), nullptr);
        EXPECT_EQ(HostCalls::Total(), 0u) << "other ids and attribute definitions stay";
    }
}

TEST_F(ForgettingASymbol, TheObjectIdEntryGoesTooAndAnUnknownIdIsHarmless) {
    UseManagedServer();
    TestApplication app;
    ASSERT_NE(app.GetSymbolICO("ICO-BALL"), nullptr) << "an object id alone finds the object";
    // The same object now has two entries, one under "ICO-BALL" and one under the full id.
    // Clearing the full id must remove both, or the short id would go on giving the old object.
    ASSERT_NE(app.GetSymbolICO(kBall), nullptr);
    app.ClearCacheData(kBall);
    EXPECT_EQ(app.symbolIcos.count("ICO-BALL"), 0u);
    EXPECT_TRUE(app.symbolIcos.empty());

    HostCalls::Reset();
    app.ClearCacheData("PID_VALVES::NEVER-ASKED");
    EXPECT_EQ(HostCalls::Of("FileReader::ClearCacheData"), 0u) << "no definition entry";
}

class SymbolAttributes : public SymbolTest {};

TEST_F(SymbolAttributes, AreTheObjectsValuesAndACopyOfTheCache) {
    UseManagedServer();
    TestApplication app;
    const std::map<int, UString> expected = {{kNameAttribute, "Gate valve, flanged"},
                                             {kProxyAttribute, kProxy}};
    auto attributes = app.GetSymbolAttrs(kGateFlanged);
    EXPECT_EQ(attributes, expected);
    // Changes one value and removes another in the returned map. If the caller held the cache
    // itself, the second question would give back these edits instead of the expected values.
    attributes[kNameAttribute] = "changed by the caller";
    attributes.erase(kProxyAttribute);

    HostCalls::Reset();
    EXPECT_EQ(app.GetSymbolAttrs(kGateFlanged), expected);
    EXPECT_EQ(HostCalls::Total(), 0u);
}

TEST_F(SymbolAttributes, PartFileNamesUnknownIdsAndNativeIdsHaveNone) {
    UseManagedServer();
    struct Case {
        bool managed;
        UString id;
    };
    // The flanged gate valve does have attributes on the server, so its row shows that native mode
    // alone makes the answer empty.
    const Case cases[] = {
        {true, "@DB/VLV-GATE/A"},
        {true, kMissing},
        {false, kGateFlanged},
        {false, Native("node_symbol.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.utf8());
        HostApplication::SetManagedMode(c.managed);
        TestApplication app;
        EXPECT_TRUE(app.GetSymbolAttrs(c.id).empty());
        // The empty map is cached like any other answer, so an id without attributes is looked up
        // once per application.
        EXPECT_EQ(app.symbolAttrs.count(c.id), 1u);
    }
}

TEST_F(SymbolAttributes, DefinitionsAreTheServersAndNativeModeCachesNull) {
    UseManagedServer();
    {
        TestApplication app;
        const auto definition = app.GetAttrDefinition(kPipeStockNameAttribute);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetId(), kPipeStockNameAttribute);
        EXPECT_EQ(definition->GetName(), "Pipe stock name");
        // An id that the server does not define. Its null is cached as well: the repeat below the
        // reset makes no host call.
        EXPECT_EQ(app.GetAttrDefinition(4711), nullptr);
        HostCalls::Reset();
        EXPECT_EQ(app.GetAttrDefinition(kPipeStockNameAttribute), definition);
        EXPECT_EQ(app.GetAttrDefinition(4711), nullptr);
        EXPECT_EQ(HostCalls::Total(), 0u);
    }
    HostApplication::SetManagedMode(false);
    // A new application is needed, because the one above has definitions cached from managed mode
    // and would answer from them.
    TestApplication app;
    EXPECT_EQ(app.GetAttrDefinition(kNameAttribute), nullptr);
    HostApplication::SetManagedMode(true);
    // The null cached in native mode is not tied to the mode, so switching back does not lead to a
    // new lookup in this application.
    EXPECT_EQ(app.GetAttrDefinition(kNameAttribute), nullptr) << "stays null after the switch";
}

}  // namespace
}  // namespace SymbolTests

// Symbol ids, path ids, symbol types and display names, and the caches that answer every
// repeated question about an id without asking the host.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/reference/Diagnostics.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "symbols/SymbolTestSupport.h"

namespace SymbolTests {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Vantor::UString;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;
using Vantor::SchematicReuso::ICOType;

// Puts questions about one id to a TestApplication, whose caches the tests can look into, and uses
// HostCalls to show whether an answer came from a cache. The usual course is to ask once, call
// HostCalls::Reset, ask again and expect a total of zero. Managed mode and the server snapshot are
// set through static calls outside the application, so a test sets them before it constructs one.
// What an id was asked first can decide its later answers, since a recorded name, path id or
// object stays. Tests that vary the configuration or the id therefore build a new application for
// each case.
class SymbolIds : public SymbolTest {};

// Everything the navigator and the schematic side ask about one id.
struct Answers {
    UString name;
    UString pipeStockName;
    UString nativeName;
    UString pathId;
    int type = 0;
    Application::ObjectPtr object;
    Application::ObjectPtr proxy;
    UString definition;
    UString image;
    std::map<int, UString> attributes;

    // Compares member by member, so the definition and the image are compared as paths, not as
    // contents. A second answer naming another copy of the same file counts as different.
    bool operator==(const Answers&) const = default;
};

// The order of the questions matters, because the names share one cache entry per id and the first
// answer fills it. On a new application the first call decides the name, and the next two show
// that the other ways of asking return the same one.
Answers AskEverything(Application& app, const UString& id) {
    Answers answers;
    answers.name = app.GetSymbolICODisplayName(id);
    answers.pipeStockName = app.GetSymbolICODisplayName(id, ICOType::PipeStock);
    // Must stay after the display name. In managed mode GetNativeDisplayName records an empty name
    // for an id that has none yet, and later name requests would then return that.
    answers.nativeName = app.GetNativeDisplayName(id);
    answers.pathId = app.GetSymbolPathId(id);
    answers.type = app.GetSymbolType(id);
    answers.object = app.GetSymbolICO(id);
    answers.proxy = app.GetProxySymbolICO(id);
    answers.definition = app.GetSymbolXMLFile(id);
    answers.image = app.GetSymbolImageFile(id);
    answers.attributes = app.GetSymbolAttrs(id);
    return answers;
}

TEST_F(SymbolIds, EmptyIdGivesEmptyAnswersWithoutAskingTheHostOrCaching) {
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "managed" : "native");
        HostApplication::SetManagedMode(managed);
        if (managed) {
            UseManagedServer();
        }
        TestApplication app;
        // Resets after the snapshot is loaded and the application constructed, so that host calls
        // made by either are not counted.
        HostCalls::Reset();

        // The display name of an empty id is the word None, not an empty string, and it is not
        // stored: displayNames is still empty at the end.
        EXPECT_EQ(app.GetSymbolICODisplayName(""), "None");
        EXPECT_EQ(app.GetSymbolICODisplayName("", ICOType::PipeStock), "None");
        // The path id is filled in here to show that it neither names an empty id nor gets
        // recorded for it.
        EXPECT_EQ(app.GetSymbolName("", nullptr, "/some/path.xml"), "");
        EXPECT_EQ(app.GetNativeDisplayName(""), "");
        EXPECT_EQ(app.GetItemRevDisplayName(""), "") << "no routing view yet";
        EXPECT_EQ(app.GetSymbolPathId(""), "");
        EXPECT_EQ(app.GetSymbolType(""), 0);
        EXPECT_EQ(app.GetSymbolICO(""), nullptr);
        EXPECT_EQ(app.GetProxySymbolICO(""), nullptr);
        EXPECT_EQ(app.GetSymbolXMLFile(""), "");
        EXPECT_EQ(app.GetSymbolImageFile(""), "");
        EXPECT_TRUE(app.GetSymbolAttrs("").empty());
        // Attribute ids count from 1, so zero and negative numbers are the empty ids here.
        // Negating a real id gives -1001, which has to be turned down without a lookup at the
        // host.
        EXPECT_EQ(app.GetAttrDefinition(0), nullptr);
        EXPECT_EQ(app.GetAttrDefinition(-kNameAttribute), nullptr);
        // Runs before the total is read, so clearing an empty id is held to the same rule of no
        // host calls.
        app.ClearCacheData("");

        EXPECT_EQ(HostCalls::Total(), 0u) << testing::PrintToString(HostCalls::Snapshot());
        EXPECT_TRUE(app.displayNames.empty());
        EXPECT_TRUE(app.symbolPathIds.empty());
        EXPECT_TRUE(app.symbolTypes.empty());
        EXPECT_TRUE(app.symbolIcos.empty());
        EXPECT_TRUE(app.proxySymbolIcos.empty());
        EXPECT_TRUE(app.symbolXmlFiles.empty());
        EXPECT_TRUE(app.symbolImageFiles.empty());
        EXPECT_TRUE(app.symbolAttrs.empty());
        EXPECT_TRUE(app.attrDefinitions.empty());
    }
}

// The first AskEverything fills the caches and the second must match it with no host call. The ids
// that lead nowhere are held to this too, so empty answers have to be remembered as well as found
// ones.
TEST_F(SymbolIds, AfterTheFirstRequestEveryAnswerComesFromTheCaches) {
    struct Case {
        bool managed;
        UString id;
        const char* name;
        const char* pathId;
        int type;
        std::string definitionSource;  // the fixture file the definition is a copy of
        std::string imageSource;       // likewise for the preview
    };
    // These strings need names because the cases keep pointers from c_str() into them. A temporary
    // returned by Native would be gone before the loop reads pathId.
    const std::string node = Native("node_symbol.xml");
    const std::string pump = Native("pump_part.xml");
    const std::string archive = Native("two_variants.qaf");
    // The type does not follow from the other answers: the node with |BODY has neither name nor
    // path id and is still type 1, while the archive has both and is type 0.
    const Case cases[] = {
        // A symbol with a proxy: its name is its own, its files are its proxy's.
        {true, kGateFlanged, "Gate valve, flanged", "@DB/VLV-PROXY/A", 1,
         ManagedData("valve_proxy_symbol.xml"), ManagedData("valve_proxy.png")},
        {true, kBall, "Ball valve", "@DB/VLV-BALL/A", 1, ManagedData("ball_valve_symbol.xml"),
         ManagedData("ball_valve.bmp")},
        {true, "@DB/PUMP-CENTRIFUGAL/A", "Centrifugal pump", "@DB/PUMP-CENTRIFUGAL/A", 1,
         ManagedData("pump_part.xml"), ""},
        {true, kMissing, "", "", 0, "", ""},
        {false, pump, "Centrifugal pump", pump.c_str(), 1, pump, Native("pump_part.png")},
        {false, node, "Gate valve", node.c_str(), 1, node, ""},
        {false, node + "|BODY", "", "", 1, "", ""},
        {false, archive, "two_variants", archive.c_str(), 0, "",
         Native("check_valve_first.png.bin")},
        {false, Native("missing.xml"), "", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.utf8());
        HostApplication::SetManagedMode(c.managed);
        if (c.managed) {
            UseManagedServer();
        }
        TestApplication app;
        const Answers first = AskEverything(app, c.id);
        EXPECT_EQ(first.name, c.name);
        EXPECT_EQ(first.pipeStockName, c.name) << "one display name per id, whatever the kind";
        EXPECT_EQ(first.nativeName, c.name);
        EXPECT_EQ(first.pathId, c.pathId);
        EXPECT_EQ(first.type, c.type);
        // The answer is a copy at another path, so contents are compared. With no source, empty
        // content is expected, which an empty path meets because ContentOf returns an empty string
        // for a file it cannot open.
        EXPECT_EQ(ContentOf(first.definition.utf8()),
                  c.definitionSource.empty() ? "" : ContentOf(c.definitionSource));
        EXPECT_EQ(ContentOf(first.image.utf8()),
                  c.imageSource.empty() ? "" : ContentOf(c.imageSource));
        // Also serves as the first request for this definition, which AskEverything leaves out.
        // The counted stretch below repeats it, so without this line the repeat would be a first
        // request.
        EXPECT_EQ(app.GetAttrDefinition(kNameAttribute) != nullptr, c.managed);

        HostCalls::Reset();
        EXPECT_EQ(AskEverything(app, c.id), first);
        app.GetAttrDefinition(kNameAttribute);
        EXPECT_EQ(HostCalls::Total(), 0u) << testing::PrintToString(HostCalls::Snapshot());

        // Named again as the navigator names (a managed item with its object and path id, a
        // native file with its path as path id), the name asks nothing. Without an object
        // the caches cannot tell the modes apart: only the mode is asked.
        HostCalls::Reset();
        // For a native id the whole id is handed over, even where the recorded path id is empty,
        // as for the node with |BODY.
        const UString navigatorPathId = c.managed ? first.pathId : c.id;
        EXPECT_EQ(app.GetSymbolName(c.id, first.object, navigatorPathId), first.name);
        // Native cases pass by the second condition, as their path id is the id itself, and so
        // does the managed pump part. The missing symbol has no object and an empty path id, so it
        // takes the other branch, where exactly one call, the mode query, is allowed.
        if (first.object != nullptr || navigatorPathId == c.id) {
            EXPECT_EQ(HostCalls::Total(), 0u) << testing::PrintToString(HostCalls::Snapshot());
        } else {
            EXPECT_THAT(HostCalls::Snapshot(),
                        ElementsAre(Pair("RTENV_ask_brixmanager_active", 1u)));
        }
    }
}

TEST_F(SymbolIds, ManagedNamesComeFromTheConfiguredAttributeOrTheObject) {
    UseManagedServer();
    struct Case {
        int nameAttribute;
        int pipeStockNameAttribute;
        UString id;
        ICOType type;
        const char* name;
    };
    // An attribute id of 0 means that none is configured, and the name then comes from the object:
    // the pipe gives "Pipe 2 in (object)". A configured attribute without a value does not fall
    // back: attribute 4711 on the flanged gate valve gives an empty name although the object has
    // one.
    const Case cases[] = {
        {kNameAttribute, kPipeStockNameAttribute, kGateFlanged, ICOType::General,
         "Gate valve, flanged"},
        {kNameAttribute, kPipeStockNameAttribute, kPipe, ICOType::Symbol, "Pipe symbol"},
        {kNameAttribute, kPipeStockNameAttribute, kPipe, ICOType::OverStock, "Pipe symbol"},
        {kNameAttribute, kPipeStockNameAttribute, kPipe, ICOType::PipeStock, "Pipe, 2 in"},
        // A pipe stock is named by the pipe stock attribute only.
        {kNameAttribute, kPipeStockNameAttribute, kBarePipe, ICOType::PipeStock, ""},
        {kNameAttribute, 0, kPipe, ICOType::PipeStock, "Pipe 2 in (object)"},
        {0, kPipeStockNameAttribute, kGateFlanged, ICOType::General,
         "Gate valve, flanged (object)"},
        {0, kPipeStockNameAttribute, kMissing, ICOType::General, ""},
        {kNameAttribute, kPipeStockNameAttribute, kUnnamed, ICOType::General, ""},
        {kNameAttribute, kPipeStockNameAttribute, kMissing, ICOType::General, ""},
        {4711, kPipeStockNameAttribute, kGateFlanged, ICOType::PortEquipment, ""},
        // Any attribute id from 1 on names.
        {1, kPipeStockNameAttribute, "PID_VALVES::ICO-ONE", ICOType::General,
         "Valve named by attribute 1"},
        // Managed part-file names: the part's symbol name, else the part name.
        {kNameAttribute, kPipeStockNameAttribute, "@DB/PUMP-CENTRIFUGAL/A", ICOType::General,
         "Centrifugal pump"},
        {kNameAttribute, kPipeStockNameAttribute, "@DB/VLV-GATE/A", ICOType::General, "VLV-GATE/A"},
        {kNameAttribute, kPipeStockNameAttribute, "@DB/NOT-ON-SERVER/B", ICOType::Symbol,
         "NOT-ON-SERVER/B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.utf8() + " as kind " + std::to_string(static_cast<int>(c.type)));
        // A new application per case is needed because the name is cached by id without the kind.
        // With a shared one, the pipe asked as PipeStock would still answer "Pipe symbol" from the
        // earlier row.
        TestApplication app(c.nameAttribute, kProxyAttribute, c.pipeStockNameAttribute);
        EXPECT_EQ(app.GetSymbolICODisplayName(c.id, c.type), c.name);

        HostCalls::Reset();
        EXPECT_EQ(app.GetSymbolICODisplayName(c.id, c.type), c.name);
        // Asked without a kind, the id keeps the name it got with one: the pipe first asked as
        // PipeStock stays "Pipe, 2 in".
        EXPECT_EQ(app.GetSymbolICODisplayName(c.id), c.name);
        EXPECT_EQ(HostCalls::Total(), 0u) << "an empty name is cached like any other";
    }
}

// Display names and definition files are found whatever the letter case, while types are stored
// under the exact spelling. Two spellings of one id therefore leave one entry in displayNames and
// symbolXmlFiles but two in symbolTypes.
TEST_F(SymbolIds, LetterCaseSharesTheNameButNotTheType) {
    UseManagedServer();
    TestApplication app;
    const UString otherCase = "pid_valves::ico-ball";
    ASSERT_EQ(app.GetSymbolICODisplayName(kBall), "Ball valve");
    HostCalls::Reset();
    EXPECT_EQ(app.GetSymbolICODisplayName(otherCase), "Ball valve");
    EXPECT_EQ(HostCalls::Total(), 0u);
    EXPECT_EQ(app.displayNames.size(), 1u);

    EXPECT_EQ(app.GetSymbolType(kBall), 1);
    EXPECT_EQ(app.GetSymbolType(otherCase), 1) << "the definition file is found without case";
    EXPECT_EQ(app.symbolTypes.size(), 2u);
    EXPECT_EQ(app.symbolXmlFiles.size(), 1u);
}

TEST_F(SymbolIds, SymbolNameRemembersTheObjectAndPathIdItWasGiven) {
    struct Case {
        bool managed;
        UString id;
        UString pathId;
        const char* name;
    };
    const std::string pump = Native("pump_part.xml");
    // The managed items are handed another object than their own: the name is that object's.
    const Case cases[] = {
        {true, kBall, "", "Globe valve"},
        {true, kGateFlanged, "@DB/SOMEWHERE-ELSE/A", "Globe valve"},
        {false, pump + "|CASING", pump, "Centrifugal pump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.utf8());
        HostApplication::SetManagedMode(c.managed);
        // Stays null for the native case, which is named from the file in its path id.
        Application::ObjectPtr object;
        if (c.managed) {
            UseManagedServer();
            object = ServerObject("PID_VALVES", "ICO-GLOBE");
            ASSERT_NE(object, nullptr);
        }
        TestApplication app;
        // This is the first question to a new application, so nothing recorded earlier competes
        // with the object and path id handed over.
        EXPECT_EQ(app.GetSymbolName(c.id, object, c.pathId), c.name);

        HostCalls::Reset();
        // The ball valve would by itself give "@DB/VLV-BALL/A". The empty path id handed over
        // counts as a recorded answer, so no lookup replaces it.
        EXPECT_EQ(app.GetSymbolPathId(c.id), c.pathId) << "also when it was empty";
        EXPECT_EQ(app.GetSymbolICODisplayName(c.id), c.name);
        if (c.managed) {
            // The globe valve's object now stands for the ball valve's id, so a wrong object
            // handed to GetSymbolName affects later GetSymbolICO answers too.
            EXPECT_EQ(app.GetSymbolICO(c.id), object);
        }
        EXPECT_EQ(HostCalls::Total(), 0u);
    }
}

TEST_F(SymbolIds, SymbolNameKeepsWhatWasCachedBefore) {
    UseManagedServer();
    TestApplication app;
    const auto object = ServerObject("PID_VALVES", "ICO-BALL");
    // Finding the path id also records the ball valve's own object. GetSymbolName below then finds
    // both in place, names the id from the recorded object and ignores the globe valve and the
    // other path id.
    ASSERT_EQ(app.GetSymbolPathId(kBall), "@DB/VLV-BALL/A");
    EXPECT_EQ(app.GetSymbolName(kBall, ServerObject("PID_VALVES", "ICO-GLOBE"), "@DB/OTHER/A"),
              "Ball valve");
    EXPECT_EQ(app.GetSymbolPathId(kBall), "@DB/VLV-BALL/A");
    EXPECT_EQ(app.GetSymbolICO(kBall), object) << "the object found for the path id stays";
}

TEST_F(SymbolIds, TheFirstNameOfAnIdStaysWhicheverOperationGaveIt) {
    // Native: the navigator names an id from the path id it hands over, which here is
    // another file; the name the id already had stays its name.
    const std::string a = tree->Write("a.xml", R"(<Part name="A"><Symbol name="Valve A"/></Part>)");
    const std::string b = tree->Write("b.xml", R"(<Part name="B"><Symbol name="Valve B"/></Part>)");
    TestApplication app;
    // The part name in the file is "A" and the symbol name "Valve A", so this also shows that the
    // symbol name is the one used.
    ASSERT_EQ(app.GetNativeDisplayName(a), "Valve A");
    // The name read from b is returned to the caller but not stored, because a already has an
    // entry. The same id thus gives "Valve B" here and "Valve A" in the next two calls.
    EXPECT_EQ(app.GetSymbolName(a, nullptr, b), "Valve B");
    EXPECT_EQ(app.GetNativeDisplayName(a), "Valve A");
    EXPECT_EQ(app.GetSymbolICODisplayName(a), "Valve A");
}

TEST_F(SymbolIds, PathIdIsTheProxysItemRevisionWhenThereIsAProxy) {
    UseManagedServer();
    struct Case {
        int proxyAttribute;
        UString id;
        const char* pathId;
    };
    // With the proxy attribute set, the flanged gate valve leads to its proxy's item revision, and
    // with 0 to its own, "@DB/VLV-GATE/A". An id that is already a part-file name is its own path
    // id, with no proxy followed and even when the server does not have it.
    const Case cases[] = {
        {kProxyAttribute, kGateFlanged, "@DB/VLV-PROXY/A"},
        {kProxyAttribute, kGateWelded, "@DB/VLV-PROXY/A"},
        {0, kGateFlanged, "@DB/VLV-GATE/A"},
        {kProxyAttribute, kProxy, "@DB/VLV-PROXY/A"},
        {kProxyAttribute, kPipe, ""},  // an object without an item revision
        {kProxyAttribute, kMissing, ""},
        {kProxyAttribute, "@DB/VLV-GATE/A", "@DB/VLV-GATE/A"},
        {kProxyAttribute, "@DB/NOT-ON-SERVER/B", "@DB/NOT-ON-SERVER/B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.utf8());
        // The flanged gate valve occurs with and without a proxy attribute. A shared application
        // would answer the second time from the path id recorded the first time.
        TestApplication app(kNameAttribute, c.proxyAttribute);
        EXPECT_EQ(app.GetSymbolPathId(c.id), c.pathId);
    }
}

TEST_F(SymbolIds, ManagedModeRecordsAnEmptyNativeNameThatLaterNamesTheId) {
    UseManagedServer();
    TestApplication app;
    const UString pump = Native("pump_part.xml");
    // The empty result is stored as the name of the id, not treated as a failure to retry, so the
    // calls after the reset find it.
    EXPECT_EQ(app.GetNativeDisplayName(pump), "") << "a native part, asked in managed mode";
    EXPECT_EQ(app.GetNativeDisplayName(kBall), "");
    HostCalls::Reset();
    EXPECT_EQ(app.GetSymbolICODisplayName(pump), "");
    // Asked first on a new application, this would be "Ball valve". The order of the two name
    // requests alone makes the difference.
    EXPECT_EQ(app.GetSymbolICODisplayName(kBall), "") << "although the object has a name";
    EXPECT_EQ(app.GetItemRevDisplayName(kBall), "");
    EXPECT_EQ(HostCalls::Total(), 0u);
}

TEST_F(SymbolIds, ItemRevisionNames) {
    UseManagedServer();
    TestApplication app;
    // The item revision's own name differs from what GetSymbolICODisplayName gives for the same id
    // when asked first, which is "VLV-GATE/A".
    EXPECT_EQ(app.GetItemRevDisplayName("@DB/VLV-GATE/A"), "Gate valve item");
    EXPECT_EQ(app.GetItemRevDisplayName("@DB/NOT-ON-SERVER/A"), "");
    EXPECT_EQ(app.GetItemRevDisplayName(kBall), "") << "not an item revision";
    HostCalls::Reset();
    EXPECT_EQ(app.GetItemRevDisplayName("@DB/VLV-GATE/A"), "Gate valve item");
    EXPECT_EQ(app.GetItemRevDisplayName(kBall), "");
    EXPECT_EQ(HostCalls::Total(), 0u);

    // With the routing application's view installed the empty id is the empty specification.
    EXPECT_EQ(app.GetItemRevDisplayName(""), "");
    app.classificationRootId = "PID_ROOT";
    ASSERT_TRUE(static_cast<Vantor::DiagrammingReuso::IApplication&>(app).Activate());
    // The empty id gave an empty name a moment ago and gives None once the application is
    // activated. That works only because the empty id is never stored, which the next line checks.
    EXPECT_EQ(app.GetItemRevDisplayName(""), "None");
    EXPECT_EQ(app.displayNames.count(""), 0u);

    HostApplication::SetManagedMode(false);
    // A new application is needed, since the first one already holds "Gate valve item" for this
    // id.
    TestApplication native;
    EXPECT_EQ(native.GetItemRevDisplayName("@DB/VLV-GATE/A"), "");
    // The empty native answer is recorded too, so the id counts as named from here on.
    EXPECT_EQ(native.displayNames.count("@DB/VLV-GATE/A"), 1u);
}

TEST_F(SymbolIds, SymbolIdOfAnObjectIsClassifiedInManagedModeOnly) {
    UseManagedServer();
    // Fetched while managed mode is on and kept for the native part below, where the empty id then
    // comes from the mode and not from a null object.
    const auto object = ServerObject("PID_VALVES", "ICO-BALL");
    ASSERT_NE(object, nullptr);
    {
        TestApplication app;
        EXPECT_EQ(app.GetSymbolId(object), kBall);
        EXPECT_EQ(app.GetSymbolId(nullptr), "");
        // Asking for the id also recorded the object under it, which is why GetSymbolICO below
        // needs no host call. The null object added no entry.
        EXPECT_EQ(app.symbolIcos.size(), 1u);
        HostCalls::Reset();
        EXPECT_EQ(app.GetSymbolICO(kBall), object);
        EXPECT_EQ(HostCalls::Total(), 0u);
    }
    HostApplication::SetManagedMode(false);
    TestApplication native;
    EXPECT_EQ(native.GetSymbolId(object), "");
    EXPECT_TRUE(native.symbolIcos.empty());
}

}  // namespace
}  // namespace SymbolTests

// The application object: defaults, accessors, selection, the environment
// table, copying and the display-name cache behind the exported interface.

#include <gtest/gtest.h>

#include <string>

#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace {

using Vantor::UString;
using Vantor::Reference::HostCalls;
using Vantor::SchematicReuso::Application;

// The macro must be defined when this file is compiled; the tests append paths such as
// "/symbols/pump_part.xml" to it.
const std::string kFixtures = REUSO_FIXTURES_DIR;

// Opens the protected members for the assertions that need them.
class InspectableApplication : public Application {
public:
    using Application::attrDefinitions;
    using Application::classSymbolIcos;
    using Application::displayNames;
    using Application::environmentVariables;
    using Application::GetPortEquipmentFolderList;
    using Application::GetTeeFolderList;
    using Application::nozzleDirs;
    using Application::proxySymbolIcos;
    using Application::SetPipeSpecNativeFolder;
    using Application::SetPipeSpecUseNativeFolder;
    using Application::specificationData;
    using Application::symbolAttrs;
    using Application::symbolIcos;
    using Application::symbolTypes;
    using Application::teeDirs;
};

TEST(Application, FreshObjectHasTheDocumentedDefaults) {
    HostCalls::Reset();  // the load-time registrations counted too
    const Application app;
    // Both references view the one object through its two host interfaces, so the getters called
    // through them must answer for the same state as those called on app itself.
    const Vantor::CavelReuso::IApplication& routingSide = app;
    const Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    EXPECT_EQ(app.GetAuthoringType(), -1);
    EXPECT_TRUE(routingSide.GetPipeSpecUseNativeFolder());
    for (const UString& text :
         {routingSide.GetAppName(), routingSide.GetAppDisplayName(),
          navigatorSide.GetClassificationRootId(), routingSide.GetPipeSpecNativeFolder(),
          routingSide.GetPipeSpecQuarnFolder(), app.GetGenericTeeSymbolId(),
          app.GetGenericInstrumentTeeSymbolId(), app.GetGenericInstrumentPipingTeeSymbolId(),
          app.GetGenericPortEquipmentSymbolId(), app.GetGenericInstrumentPortEquipmentSymbolId(),
          app.GetGenericInstrumentSymbolId(), app.GetSelectedItemSymbolId(),
          app.GetSelectedAutomaticTableTemplateFile()}) {
        EXPECT_EQ(text, "");
    }
    EXPECT_TRUE(app.GetEnvironmentVariables().empty());
    // The counters were zeroed before construction, so a total of 0 covers the constructor and the
    // getters called above. A default fetched lazily from the host would show up here.
    EXPECT_EQ(HostCalls::Total(), 0u) << "construction asked the host";
}

// The standard container grows its bucket count to primes, not to powers of two: what the
// caches keep is the start of 2 buckets and a load of at most one entry per bucket.
TEST(Application, HashMapsStartWithTwoBucketsAndKeepALoadFactorOfOne) {
    InspectableApplication app;
    // Meant for a map that has taken no entry yet, since inserting may raise the bucket count past
    // 2. That is why the shape checks below come before the fills.
    auto expectShape = [](const auto& map, const char* name) {
        EXPECT_EQ(map.bucket_count(), 2u) << name;
        EXPECT_FLOAT_EQ(map.max_load_factor(), 1.0f) << name;
    };
    // Five new keys cannot fit in 2 buckets at one entry per bucket, so the map must grow to at
    // least 5 buckets. The key maker is a parameter because the maps do not share one key type.
    auto fill = [](auto& map, auto key) {
        for (int i = 0; i < 5; ++i) {
            // Indexing with a new key inserts a default value, which is enough here, as bucket
            // growth depends on the number of entries and not on their content.
            map[key(i)];
        }
        EXPECT_GE(map.bucket_count(), map.size());
        EXPECT_LE(map.load_factor(), 1.0f);
    };
    const auto text = [](int i) { return UString(std::to_string(i)); };
    // Key maker for attrDefinitions, which is filled with numbers where the other maps take texts.
    const auto number = [](int i) { return i; };
    expectShape(app.specificationData, "specificationData");
    expectShape(app.symbolAttrs, "symbolAttrs");
    expectShape(app.attrDefinitions, "attrDefinitions");
    expectShape(app.symbolIcos, "symbolIcos");
    expectShape(app.proxySymbolIcos, "proxySymbolIcos");
    expectShape(app.symbolTypes, "symbolTypes");
    expectShape(app.classSymbolIcos, "classSymbolIcos");
    // Indexing inserts an entry under the empty key, whose nested map must start with the same
    // shape. It comes after the check of specificationData itself, which wants a map without
    // entries.
    expectShape(app.specificationData[""].pipeStocksByDiscipline, "pipeStocksByDiscipline");
    // The entry under the empty key is already there, so this map ends with 6 entries and not 5.
    fill(app.specificationData, text);
    fill(app.symbolAttrs, text);
    fill(app.attrDefinitions, number);
    fill(app.symbolIcos, text);
    fill(app.proxySymbolIcos, text);
    fill(app.symbolTypes, text);
    fill(app.classSymbolIcos, text);
    // Finds the entry made for the shape check again: growing the outer map relinks its entries
    // and leaves the nested map inside them as it was.
    fill(app.specificationData[""].pipeStocksByDiscipline, text);
}

TEST(Application, SettersAndTheProtectedFolderLists) {
    InspectableApplication app;
    app.SetAppName("PID");
    app.SetAppDisplayName("Piping");
    app.SetAuthoringType(3);
    // The default is true, so only false can show that the setter has an effect.
    app.SetPipeSpecUseNativeFolder(false);
    app.SetPipeSpecNativeFolder("/specs");
    app.SetSelectedAutomaticTableTemplateFile("/templates/valves.xml");
    // The two lists are handed out for changing in place. Were either a copy, the appended folder
    // would be lost and the checks of teeDirs and nozzleDirs below would fail.
    app.GetTeeFolderList().push_back("/tees");
    app.GetPortEquipmentFolderList()->push_back("/nozzles");

    // Values set on the application are read back through the routing interface, so a setter and
    // the interface's getter must share one member.
    const Vantor::CavelReuso::IApplication& routingSide = app;
    EXPECT_EQ(routingSide.GetAppName(), "PID");
    EXPECT_EQ(routingSide.GetAppDisplayName(), "Piping");
    EXPECT_EQ(app.GetAuthoringType(), 3);
    EXPECT_FALSE(routingSide.GetPipeSpecUseNativeFolder());
    EXPECT_EQ(routingSide.GetPipeSpecNativeFolder(), "/specs");
    EXPECT_EQ(app.GetSelectedAutomaticTableTemplateFile(), "/templates/valves.xml");
    EXPECT_EQ(app.teeDirs, Vantor::UStringList{"/tees"});
    EXPECT_EQ(app.nozzleDirs, Vantor::UStringList{"/nozzles"});
    EXPECT_TRUE(app.IsContextMenuNeeded());
}

TEST(Application, DeselectingClearsOnlyTheExactSelectedId) {
    struct Case {
        const char* deselected;
        const char* remaining;
    };
    // Selected is "PID_VALVES::ICO-1" each time. Its exact text clears the selection; the same id
    // in lower case, another id and the empty id leave it. Unlike environment names and
    // display-name paths, a selected id is compared with its letter case.
    for (const Case& c :
         {Case{"PID_VALVES::ICO-1", ""}, Case{"pid_valves::ico-1", "PID_VALVES::ICO-1"},
          Case{"PID_VALVES::ICO-2", "PID_VALVES::ICO-1"}, Case{"", "PID_VALVES::ICO-1"}}) {
        // A new application for each case, so that a selection cleared by one case cannot decide
        // the next.
        Application app;
        app.OnSelected("PID_VALVES::ICO-1");
        app.OnDeselected(c.deselected);
        EXPECT_EQ(app.GetSelectedItemSymbolId(), c.remaining) << "deselected " << c.deselected;
    }
}

TEST(Application, SetSelectedItemSymbolIdIsOnSelected) {
    Application app;
    app.SetSelectedItemSymbolId("A");
    EXPECT_EQ(app.GetSelectedItemSymbolId(), "A");
    // Selecting replaces the earlier id without a deselection in between; there is one selected
    // id, whichever of the two methods set it.
    app.OnSelected("B");
    EXPECT_EQ(app.GetSelectedItemSymbolId(), "B");
}

TEST(Application, EnvironmentVariableNamesIgnoreLetterCase) {
    Application app;
    app.SetEnvironmentVariable("LIBRARY_DIR", "$SCHEMATIC_LIBRARY_DIR");
    app.SetEnvironmentVariable("library_dir", "$OTHER_DIR");
    app.SetEnvironmentVariable("TEE_DIR", "$PID_TEE_DIR");
    // Three calls leave two entries: "library_dir" meets the entry of "LIBRARY_DIR" and replaces
    // its value "$SCHEMATIC_LIBRARY_DIR" by "$OTHER_DIR". The values stay as given, with their
    // dollar signs unexpanded.
    const Vantor::UStringNoCaseMap expected = {{"LIBRARY_DIR", "$OTHER_DIR"},
                                               {"TEE_DIR", "$PID_TEE_DIR"}};
    EXPECT_EQ(app.GetEnvironmentVariables(), expected);
    // The map is sorted by name, and L comes before T, so the first entry is the one that was set
    // under two spellings.
    EXPECT_EQ(app.GetEnvironmentVariables().begin()->first, "LIBRARY_DIR")
        << "the first spelling of the name is kept";
}

TEST(Application, CopyAnswersFromTheCopiedCachesWithoutAskingTheHost) {
    const std::string part = kFixtures + "/symbols/pump_part.xml";
    InspectableApplication original;
    original.SetAppName("PID");
    original.OnSelected("PID_VALVES::ICO-1");
    // Differs from the default of 1, so finding 0.5 in the copy shows that the setting came over
    // with the map and was not set up anew.
    original.symbolAttrs.max_load_factor(0.5f);
    // Fills the display-name cache before the copy is made; with an empty cache the copy would
    // have to ask the host.
    ASSERT_EQ(original.GetNativeDisplayName(part), "Centrifugal pump");

    InspectableApplication copy(original);
    // Reset after the copy is made, so that the calls which filled the original's cache are not
    // counted against the copy.
    HostCalls::Reset();
    EXPECT_EQ(copy.GetNativeDisplayName(part), "Centrifugal pump");
    EXPECT_EQ(HostCalls::Total(), 0u);
    EXPECT_EQ(copy.GetSelectedItemSymbolId(), "PID_VALVES::ICO-1");
    EXPECT_FLOAT_EQ(copy.symbolAttrs.max_load_factor(), 0.5f);

    InspectableApplication assigned;
    // The original has no environment variables, so this entry must be gone after the assignment:
    // assigning replaces the tables and does not merge them.
    assigned.SetEnvironmentVariable("STALE", "$STALE");
    assigned = original;
    EXPECT_EQ(assigned.GetEnvironmentVariables(), original.GetEnvironmentVariables());
    EXPECT_EQ(assigned.displayNames, original.displayNames);
    EXPECT_EQ(assigned.GetNativeDisplayName(part), "Centrifugal pump");
    // Nothing was reset since the first copy was checked, so this total also covers the assignment
    // and the lookup in the assigned object.
    EXPECT_EQ(HostCalls::Total(), 0u);
}

TEST(NativeDisplayName, NamesPartsBySymbolDefinitionFilesByNameAndOthersByFileName) {
    struct Case {
        std::string path;
        const char* name;
    };
    const Case cases[] = {
        {kFixtures + "/symbols/pump_part.xml", "Centrifugal pump"},
        {kFixtures + "/symbols/gate_valve.xml", "Gate valve"},
        {kFixtures + "/symbols/missing.xml", ""},
    };
    // One application can serve all cases because their paths differ, so no case is answered from
    // the cache entry of an earlier one.
    Application app;
    for (const Case& c : cases) {
        EXPECT_EQ(app.GetNativeDisplayName(c.path), c.name) << c.path;
    }
}

TEST(NativeDisplayName, IsCachedWithoutRegardToLetterCaseAndEmptyPathIsNot) {
    InspectableApplication app;
    const UString path = kFixtures + "/symbols/gate_valve.xml";
    HostCalls::Reset();
    // An empty path is answered before the cache and the host are reached, so it leaves no entry
    // behind.
    EXPECT_EQ(app.GetNativeDisplayName(""), "");
    EXPECT_TRUE(app.displayNames.empty());
    EXPECT_EQ(HostCalls::Total(), 0u);

    ASSERT_EQ(app.GetNativeDisplayName(path), "Gate valve");
    HostCalls::Reset();
    const UString otherCase = kFixtures + "/symbols/GATE_VALVE.XML";
    // The path differs from the cached one only in letter case. It must find the entry made above,
    // so the cache stays at one entry and the host is not asked.
    EXPECT_EQ(app.GetNativeDisplayName(otherCase), "Gate valve");
    EXPECT_EQ(app.displayNames.size(), 1u);
    EXPECT_EQ(HostCalls::Total(), 0u);
}

TEST(NativeDisplayName, ManagedModeRecordsTheEmptyName) {
    // The mode belongs to the process and not to the application object, so the test sets it back
    // below.
    Vantor::Reference::HostApplication::SetManagedMode(true);
    InspectableApplication app;
    const UString path = kFixtures + "/symbols/pump_part.xml";
    EXPECT_EQ(app.GetNativeDisplayName(path), "");
    // Tells a recorded empty name from one that was never recorded; the empty text returned above
    // looks the same in both cases.
    ASSERT_EQ(app.displayNames.count(path), 1u);

    // In native mode a new application names this part "Centrifugal pump". This one keeps
    // answering with the empty text it recorded, as changing the mode does not empty its cache.
    Vantor::Reference::HostApplication::SetManagedMode(false);
    HostCalls::Reset();
    EXPECT_EQ(app.GetNativeDisplayName(path), "") << "a cached name is kept after a mode change";
    EXPECT_EQ(HostCalls::Total(), 0u);
}

}  // namespace

namespace {

TEST(Application, ItsOwnAnswersWhereTheHostsDefaultWouldDo) {
    InspectableApplication app;
    // Calling through the host's interface goes by virtual dispatch, so a method the application
    // failed to override would end in the host's default and be counted.
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    HostCalls::Reset();
    EXPECT_TRUE(navigatorSide.GetSymbolIdsOfEquipments("/equipment.xml").empty());
    EXPECT_FALSE(navigatorSide.IsValidPartSymbol("/part.xml"));
    EXPECT_TRUE(navigatorSide.IsContextMenuNeeded());
    EXPECT_EQ(HostCalls::Total(), 0u) << "the host's defaults answered";
}

}  // namespace

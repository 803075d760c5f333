#pragma once
// What the routing-data tests share: the fixture library (a managed snapshot with line
// types, pipe stocks, nozzles, instruments and two pipe specifications with reuse trees),
// an application whose configuration a test sets directly and whose symbol answers a test
// can make fail, a routing-side listener that records each announcement, and native symbol
// files written into a tree of the test's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "support/TempTree.h"

namespace RoutingTests {

using Vantor::UString;
using Vantor::UStringNoCaseMap;

inline const std::string kSnapshot = std::string(REUSO_FIXTURES_DIR) + "/routing/server.json";

// The ids of the fixture library.
inline const UString kCs150Id = "@DB/SPEC-CS150/A";
inline const UString kSs316Id = "@DB/SPEC-SS316/A";
inline const UString kProcessLine = "@DB/LT-PROCESS/A";
inline const UString kSignalLine = "@DB/LT-SIGNAL/A";
inline const UString kUnassignedLine = "@DB/LT-UNASSIGNED/A";
inline const UString kUnnamedLine = "@DB/LT-UNNAMED/A";

// Opens the configuration and the caches for the tests; a symbol answer fails while its
// hook throws, as a host call would part-way through a listing.
class TestApplication : public Vantor::SchematicReuso::Application {
public:
    using Application::applyNavigatorFilter;
    using Application::classificationRootId;
    using Application::classSymbolIcos;
    using Application::displayNames;
    using Application::genericInstrumentPipingTeeId;
    using Application::genericInstrumentTeeId;
    using Application::genericTeeId;
    using Application::hiddenClassIds;
    using Application::instrumentationClassIds;
    using Application::instrumentationDirs;
    using Application::libraryDir;
    using Application::lineTypeDirs;
    using Application::lineTypeFolderIds;
    using Application::memberViewSymbolTypes;
    using Application::nozzleClassIds;
    using Application::nozzleDirs;
    using Application::overStockClassIds;
    using Application::pipeSpecNativeFolder;
    using Application::pipeSpecUseNativeFolder;
    using Application::pipeStockClassIds;
    using Application::proxyAttributeId;
    using Application::routingFilterRequested;
    using Application::specificationData;
    using Application::specificationFilterDeferred;
    using Application::teeClassIds;

    // The managed library configuration of the fixture library.
    TestApplication() {
        classificationRootId = "PID_ROOT";
        symbolNameAttributeId = 1001;
        proxyAttributeId = 1002;
        pipeStockNameAttributeId = 1003;
        symbolDatasetType = "Text";
        lineTypeFolderIds = {"FLD-LINES"};
        pipeStockClassIds = {"PID_PIPE_STOCK"};
        overStockClassIds = {"PID_OVER_STOCK"};
        nozzleClassIds = {"PID_NOZZLES", "PID_NOZZLES_FLANGED", "PID_VESSELS"};
        instrumentationClassIds = {"PID_INSTRUMENTS"};
        pipeSpecUseNativeFolder = false;
    }

    std::function<void(const UString&)> beforeSymbolType;
    std::function<void(const UString&)> beforeSymbolAttrs;
    std::function<void(const UString&)> beforeImageFile;

    int GetSymbolType(const UString& symbolId) override {
        Run(beforeSymbolType, symbolId);
        return Application::GetSymbolType(symbolId);
    }
    std::map<int, UString> GetSymbolAttrs(const UString& symbolId) override {
        Run(beforeSymbolAttrs, symbolId);
        return Application::GetSymbolAttrs(symbolId);
    }
    UString GetSymbolImageFile(const UString& symbolId) override {
        Run(beforeImageFile, symbolId);
        return Application::GetSymbolImageFile(symbolId);
    }

    Vantor::CavelReuso::IApplication& Routing() { return *this; }
    Vantor::DiagrammingReuso::IApplication& Navigator() { return *this; }

private:
    static void Run(const std::function<void(const UString&)>& hook, const UString& symbolId) {
        if (hook) {
            hook(symbolId);
        }
    }
};

// A hook that throws on its nth call (1 for the first) and counts every call.
struct FailOnCall {
    int failing;
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    void operator()(const UString&) const {
        if (++*calls == failing) {
            throw std::runtime_error("the host failed");
        }
    }
};

inline UString CurrentSpecificationName() {
    return Vantor::Routing::ReuseLibraryDatabase::Get()->GetSpecificationName();
}

// Stands in for the routing side's listeners: records each announcement, and throws while
// a test wants it to.
class RecordingListener {
public:
    struct Announcement {
        std::string specification;
        bool applyNavigatorFilter;
        int proxyAttributeId;
    };

    explicit RecordingListener(TestApplication& app) : state(std::make_shared<State>()) {
        auto shared = state;
        Vantor::Reference::ManagedServer::AddSpecificationChangedListener([shared, &app] {
            shared->announcements.push_back({CurrentSpecificationName().utf8(),
                                             app.applyNavigatorFilter, app.proxyAttributeId});
            if (shared->raising) {
                throw std::runtime_error("a listener failed");
            }
            if (shared->filtering) {
                app.Routing().ApplyFilter();
            }
        });
    }

    const std::vector<Announcement>& Announcements() const { return state->announcements; }
    void SetRaising(bool raising) { state->raising = raising; }
    // Lets the application filter on each announcement, as the routing side does.
    void SetFiltering(bool filtering) { state->filtering = filtering; }

private:
    struct State {
        std::vector<Announcement> announcements;
        bool raising = false;
        bool filtering = false;
    };
    std::shared_ptr<State> state;
};

// Managed mode on the fixture library, with the routing application activated (which makes
// the routing view); every test gets a tree of its own for files and the host's
// temporary directory.
class ManagedRouting : public testing::Test {
protected:
    ManagedRouting() : tree(std::make_unique<ReusoTest::TempTree>()) {
        ::setenv("TMPDIR", tree->Folder("host-tmp").c_str(), 1);
        Vantor::Reference::HostApplication::SetManagedMode(true);
        Vantor::Reference::ManagedServer::LoadSnapshot(kSnapshot);
    }

    void ActivateRouting() { app.Navigator().Activate(); }
    // Makes a specification current on the routing side directly, as the user would in
    // the routing application.
    static void MakeCurrent(const UString& name) {
        Vantor::Routing::ReuseLibraryDatabase::Get()->SetCurrentSpecification(name);
    }

    std::unique_ptr<ReusoTest::TempTree> tree;
    TestApplication app;
};

// Writes a symbol definition file of the given type (and objects) into the tree.
inline std::string WriteSymbol(const ReusoTest::TempTree& tree, const std::string& relative,
                               const std::string& name, int type, const std::string& objects = "") {
    return tree.Write(relative, "<?xml version=\"1.0\"?>\n<Symbol name=\"" + name + "\" type=\"" +
                                    std::to_string(type) + "\"" +
                                    (objects.empty() ? ">" : objects) + "</Symbol>\n");
}

// Objects for WriteSymbol: `main` and Object children.
inline std::string Objects(const std::string& mainName, const std::vector<std::string>& names) {
    std::string text = mainName.empty() ? ">" : " main=\"" + mainName + "\">";
    for (const std::string& name : names) {
        text += "<Object name=\"" + name + "\"/>";
    }
    return text;
}

}  // namespace RoutingTests

// A run that dies part-way, a host service raising in the middle of a page of symbols, of a
// symbol's own answer or of a filter run, leaves every cache consistent: an entry is made whole
// or not at all, so the next request computes what the failed one did not finish, and what
// was complete before stays as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/navigator/ReuseNavigator.h"
#include "host/reference/HostCalls.h"
#include "routing/RoutingTestSupport.h"
#include "symbols/SymbolTestSupport.h"

namespace HardeningTests {
namespace {

using testing::ElementsAre;
using Vantor::UString;
using Vantor::Reference::HostCalls;

// Raises while armed for the id it is told: a host service failing for one symbol.
struct FailFor {
    UString id;
    bool armed = true;
    void operator()(const UString& asked) const {
        if (armed && asked == id) {
            throw std::runtime_error("the host failed for " + asked.utf8());
        }
    }
};

// The symbol fixture's application, with its navigator-side answers made to fail on demand.
class FailingSymbols : public SymbolTests::TestApplication {
public:
    std::function<void(const UString&)> beforeProxy;
    std::function<void(const UString&)> beforeXmlFile;
    std::function<void(const UString&)> beforeAttrs;

    ObjectPtr GetProxySymbolICO(const UString& symbolId) override {
        Run(beforeProxy, symbolId);
        return TestApplication::GetProxySymbolICO(symbolId);
    }
    UString GetSymbolXMLFile(const UString& symbolId) override {
        Run(beforeXmlFile, symbolId);
        return TestApplication::GetSymbolXMLFile(symbolId);
    }
    std::map<int, UString> GetSymbolAttrs(const UString& symbolId) override {
        Run(beforeAttrs, symbolId);
        return TestApplication::GetSymbolAttrs(symbolId);
    }

private:
    static void Run(const std::function<void(const UString&)>& hook, const UString& id) {
        if (hook) {
            hook(id);
        }
    }
};

class InterruptedSymbols : public SymbolTests::SymbolTest {
protected:
    InterruptedSymbols() { SymbolTests::UseManagedServer(); }

    std::vector<FailingSymbols::ObjectPtr> Page(const std::vector<std::string>& objectIds) {
        std::vector<FailingSymbols::ObjectPtr> page;
        for (const std::string& id : objectIds) {
            page.push_back(SymbolTests::ServerObject("PID_VALVES", id));
        }
        return page;
    }

    bool HasFiles(const UString& id) const {
        return app.symbolXmlFiles.count(id) > 0 || app.symbolImageFiles.count(id) > 0;
    }

    FailingSymbols app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
};

TEST_F(InterruptedSymbols, APageThatDiesKeepsTheWholeEntriesAndMakesTheRestNextTime) {
    const auto page = Page({"ICO-GLOBE", "ICO-GATE-FLANGED", "ICO-BALL"});
    app.beforeProxy = FailFor{SymbolTests::kGateFlanged};
    EXPECT_THROW(navigatorSide.CacheSymbolFile(page), std::runtime_error);

    // The symbol before the failure is whole; the one it failed for and its proxy, and the one
    // after it, have no entry at all.
    const std::string temporary = HostTemporaryDirectory();
    EXPECT_TRUE(SymbolTests::IsRegularFileInside(app.symbolXmlFiles.at(SymbolTests::kGlobe).utf8(),
                                                 temporary));
    EXPECT_TRUE(SymbolTests::IsRegularFileInside(
        app.symbolImageFiles.at(SymbolTests::kGlobe).utf8(), temporary));
    EXPECT_FALSE(HasFiles(SymbolTests::kGateFlanged));
    EXPECT_FALSE(HasFiles(SymbolTests::kProxy));
    EXPECT_FALSE(HasFiles(SymbolTests::kBall));

    // The page again: only what is missing is exported, the proxy's files serve its symbol.
    const UString globe = app.symbolXmlFiles.at(SymbolTests::kGlobe);
    app.beforeProxy = nullptr;
    HostCalls::Reset();
    navigatorSide.CacheSymbolFile(page);
    EXPECT_EQ(app.symbolXmlFiles.at(SymbolTests::kGlobe), globe);
    EXPECT_EQ(app.symbolXmlFiles.at(SymbolTests::kGateFlanged),
              app.symbolXmlFiles.at(SymbolTests::kProxy));
    EXPECT_EQ(app.symbolImageFiles.at(SymbolTests::kGateFlanged),
              app.symbolImageFiles.at(SymbolTests::kProxy));
    EXPECT_TRUE(SymbolTests::IsRegularFileInside(
        app.symbolXmlFiles.at(SymbolTests::kGateFlanged).utf8(), temporary));
    EXPECT_TRUE(HasFiles(SymbolTests::kBall));
    // Two sources exported: the proxy (definition and image) and the ball valve (definition,
    // then the image kinds in turn until one is there: Image, then Bitmap).
    EXPECT_EQ(HostCalls::Of("REUSO_ask_exported_dataset"), 5u);
}

TEST_F(InterruptedSymbols, ASymbolsAnswerThatDiesCachesNothingForItAndTheNextOneIsMade) {
    struct Case {
        const char* what;
        std::function<void(FailingSymbols&)> arm;
        std::function<void(FailingSymbols&)> disarm;
        std::function<bool(const FailingSymbols&)> cached;
        std::function<void(Vantor::DiagrammingReuso::IApplication&)> ask;
    };
    const UString& gate = SymbolTests::kGateFlanged;
    const Case cases[] = {
        {"definition file, the path id's proxy failing",
         [&](FailingSymbols& a) { a.beforeProxy = FailFor{gate}; },
         [](FailingSymbols& a) { a.beforeProxy = nullptr; },
         [&](const FailingSymbols& a) {
             return a.symbolXmlFiles.count(gate) + a.symbolPathIds.count(gate) > 0;
         },
         [&](Vantor::DiagrammingReuso::IApplication& n) { n.GetSymbolXMLFile(gate); }},
        {"image file, the path id's proxy failing",
         [&](FailingSymbols& a) { a.beforeProxy = FailFor{gate}; },
         [](FailingSymbols& a) { a.beforeProxy = nullptr; },
         [&](const FailingSymbols& a) {
             return a.symbolImageFiles.count(gate) + a.symbolPathIds.count(gate) > 0;
         },
         [&](Vantor::DiagrammingReuso::IApplication& n) { n.GetSymbolImageFile(gate); }},
        {"symbol type, the definition file failing",
         [&](FailingSymbols& a) { a.beforeXmlFile = FailFor{gate}; },
         [](FailingSymbols& a) { a.beforeXmlFile = nullptr; },
         [&](const FailingSymbols& a) { return a.symbolTypes.count(gate) > 0; },
         [&](Vantor::DiagrammingReuso::IApplication& n) { n.GetSymbolType(gate); }},
        {"proxy, the attributes failing", [&](FailingSymbols& a) { a.beforeAttrs = FailFor{gate}; },
         [](FailingSymbols& a) { a.beforeAttrs = nullptr; },
         [&](const FailingSymbols& a) { return a.proxySymbolIcos.count(gate) > 0; },
         [&](Vantor::DiagrammingReuso::IApplication& n) { n.GetProxySymbolICO(gate); }},
    };
    for (const Case& c : cases) {
        FailingSymbols fresh;
        Vantor::DiagrammingReuso::IApplication& navigator = fresh;
        c.arm(fresh);
        EXPECT_THROW(c.ask(navigator), std::runtime_error) << c.what;
        EXPECT_FALSE(c.cached(fresh)) << c.what << ": no entry for a failed answer";
        c.disarm(fresh);
        c.ask(navigator);
        EXPECT_TRUE(c.cached(fresh)) << c.what << ": the next request makes the entry";
    }
    // What the answers are once made: the proxy's definition and a port symbol's type.
    FailingSymbols whole;
    Vantor::DiagrammingReuso::IApplication& navigator = whole;
    EXPECT_EQ(navigator.GetProxySymbolICO(gate)->GetObjectId(), "ICO-PROXY");
    EXPECT_EQ(navigator.GetSymbolXMLFile(gate), navigator.GetSymbolXMLFile(SymbolTests::kProxy));
}

// The routing fixture's application, whose library root for specification files the test
// makes fail: the last step before the filter's list of relationship nodes is rebuilt.
class FailingRoot : public RoutingTests::TestApplication {
public:
    bool failing = false;
    UString GetLibraryRootIdForPipeSpecXML() const override {
        if (failing) {
            throw std::runtime_error("the host failed");
        }
        return TestApplication::GetLibraryRootIdForPipeSpecXML();
    }
};

class InterruptedFilter : public RoutingTests::ManagedRouting {
protected:
    FailingRoot failingApp;
};

TEST_F(InterruptedFilter, AFilterRunThatDiesKeepsTheNodeListOfTheLastWholeRun) {
    failingApp.Navigator().Activate();
    MakeCurrent("CS150");
    failingApp.Routing().ApplyFilter();
    const auto& nodes = failingApp.specificationData.at(RoutingTests::kCs150Id).libraryNodeIds;
    ASSERT_THAT(nodes, ElementsAre("PID_PIPE_STOCK", "PID_NOZZLES"));

    failingApp.failing = true;
    EXPECT_THROW(failingApp.Routing().ApplyFilter(), std::runtime_error);
    EXPECT_THAT(nodes, ElementsAre("PID_PIPE_STOCK", "PID_NOZZLES"))
        << "no list half rebuilt, none emptied";

    failingApp.failing = false;
    failingApp.Routing().ApplyFilter();
    EXPECT_THAT(nodes, ElementsAre("PID_PIPE_STOCK", "PID_NOZZLES"));
}

}  // namespace
}  // namespace HardeningTests

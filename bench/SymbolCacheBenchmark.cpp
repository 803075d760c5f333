// What the navigator pays while it draws and filters: a symbol's name, type and
// files asked again and again. After the first request each answer is a cache
// look-up; the first request of a managed symbol exports its files.

#include <benchmark/benchmark.h>

#include <string>

#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace {

using Vantor::UString;

class ManagedApplication : public Vantor::SchematicReuso::Application {
public:
    ManagedApplication() {
        Vantor::Reference::HostApplication::SetManagedMode(true);
        Vantor::Reference::ManagedServer::LoadSnapshot(std::string(REUSO_EXAMPLES_DIR) +
                                                       "/managed/server.json");
        symbolNameAttributeId = 1001;
        proxyAttributeId = 1002;
        symbolDatasetType = "Text";
    }
};

const UString kSymbol = "PID_VALVES::ICO-0002";  // named by an attribute, with a proxy

void CachedSymbolAnswers(benchmark::State& state) {
    ManagedApplication app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    Vantor::CavelReuso::IApplication& routingSide = app;
    navigatorSide.GetSymbolImageFile(kSymbol);
    navigatorSide.GetSymbolType(kSymbol);
    for (auto _ : state) {
        benchmark::DoNotOptimize(routingSide.GetSymbolICODisplayName(kSymbol));
        benchmark::DoNotOptimize(navigatorSide.GetSymbolType(kSymbol));
        benchmark::DoNotOptimize(navigatorSide.GetSymbolXMLFile(kSymbol));
        benchmark::DoNotOptimize(navigatorSide.GetSymbolImageFile(kSymbol));
    }
}
BENCHMARK(CachedSymbolAnswers);

void FirstRequestExportsTheFiles(benchmark::State& state) {
    ManagedApplication app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    for (auto _ : state) {
        navigatorSide.ClearCacheData(kSymbol);
        benchmark::DoNotOptimize(navigatorSide.GetSymbolXMLFile(kSymbol));
        benchmark::DoNotOptimize(navigatorSide.GetSymbolImageFile(kSymbol));
    }
}
BENCHMARK(FirstRequestExportsTheFiles);

}  // namespace

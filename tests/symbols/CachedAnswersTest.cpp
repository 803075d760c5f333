// The navigator's page order at the size where the caches are copied into fresh memory:
// once a library of 1,100 managed symbols (every tenth naming another as its proxy) has been
// drawn a class page at a time, every answer for every id comes from the caches, without a
// host call, and is the answer a fresh application gives for that id alone.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"
#include "symbols/SymbolTestSupport.h"

namespace SymbolTests {
namespace {

using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::Reference::HostCalls;

constexpr int kSymbols = 1100;
constexpr int kPerClass = 100;

std::string ClassOf(int symbol) {
    return "PID_PAGE_" + std::to_string(symbol / kPerClass);
}
UString IdOf(int symbol) {
    return ClassOf(symbol) + "::ICO-" + std::to_string(symbol);
}

// The snapshot, as JSON text: one item with a definition and an image per symbol.
std::string Snapshot() {
    std::string classes = R"({"id": "PID_ROOT"})";
    for (int page = 0; page * kPerClass < kSymbols; ++page) {
        classes += R"(, {"id": ")" + ClassOf(page * kPerClass) + R"(", "parents": ["PID_ROOT"]})";
    }
    std::string items;
    std::string objects;
    for (int symbol = 0; symbol < kSymbols; ++symbol) {
        const std::string n = std::to_string(symbol);
        const std::string proxy = symbol % 10 == 9
                                      ? R"(, ")" + std::to_string(kProxyAttribute) + R"(": ")" +
                                            IdOf(symbol - 9).utf8() + R"(")"
                                      : "";
        items += std::string(symbol ? ", " : "") + R"({"id": "PAGE-)" + n +
                 R"(", "revision": "A", "datasets": [{"kind": "Text", "file": "symbol.xml"},)"
                 R"( {"kind": "Image", "file": "symbol.png"}]})";
        objects += std::string(symbol ? ", " : "") + R"({"class": ")" + ClassOf(symbol) +
                   R"(", "id": "ICO-)" + n + R"(", "item": "PAGE-)" + n +
                   R"(/A", "attributes": {")" + std::to_string(kNameAttribute) + R"(": "Valve )" +
                   n + R"(")" + proxy + "}}";
    }
    return R"({"serverVersion": [5, 3, 0], "classes": [)" + classes + R"(], "items": [)" + items +
           R"(], "objects": [)" + objects + R"(], "attributeDefinitions": [{"id": )" +
           std::to_string(kNameAttribute) + R"(, "name": "Symbol name"}, {"id": )" +
           std::to_string(kProxyAttribute) + R"(, "name": "Proxy symbol"}]})";
}

struct Answers {
    UString name;
    UString displayName;
    int type = 0;
    UString definition;
    UString image;
    std::map<int, UString> attributes;
    bool operator==(const Answers&) const = default;
};

// The six answers the navigator and the routing side ask again and again; the files by
// content, since each application exports its own copies.
Answers Ask(TestApplication& app, const UString& id, const Application::ObjectPtr& object,
            const UString& pathId) {
    Vantor::DiagrammingReuso::IApplication& navigator = app;
    Vantor::CavelReuso::IApplication& routing = app;
    return {navigator.GetSymbolName(id, object, pathId),
            routing.GetSymbolICODisplayName(id),
            navigator.GetSymbolType(id),
            UString(ContentOf(navigator.GetSymbolXMLFile(id).utf8())),
            UString(ContentOf(navigator.GetSymbolImageFile(id).utf8())),
            routing.GetSymbolAttrs(id)};
}

class CachedAnswers : public SymbolTest {};

TEST_F(CachedAnswers, APageDrawnLibraryAnswersEveryIdFromItsCaches) {
    tree->Write("library/symbol.xml",
                "<?xml version=\"1.0\"?>\n<Symbol name=\"Valve\" type=\"1\"/>\n");
    tree->Write("library/symbol.png", "\x89PNG\r\n\x1a\n");
    Vantor::Reference::HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(tree->Write("library/server.json", Snapshot()));

    struct Item {
        UString id;
        Application::ObjectPtr object;
        UString pathId;
    };
    std::vector<Item> items;
    TestApplication app;
    Vantor::DiagrammingReuso::IApplication& navigator = app;
    for (int page = 0; page * kPerClass < kSymbols; ++page) {
        const auto objects = ReusoUtils::GetClassICOsByClassId(ClassOf(page * kPerClass), true);
        navigator.CacheSymbolFile(objects);
        for (const auto& object : objects) {
            const UString id = navigator.GetSymbolId(object);
            items.push_back({id, object, ReusoUtils::GetICOItemRevPathId(object)});
            Ask(app, id, object, items.back().pathId);
        }
    }
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kSymbols));
    ASSERT_GT(app.symbolXmlFiles.size(), 1024u) << "past the first copy of the caches";

    std::vector<Answers> cached;
    HostCalls::Reset();
    for (const Item& item : items) {
        cached.push_back(Ask(app, item.id, item.object, item.pathId));
    }
    EXPECT_EQ(HostCalls::Total(), 0u) << testing::PrintToString(HostCalls::Snapshot());

    // The ids handed out for an object are one text, which the caches keyed by it share.
    for (const Item& item : items) {
        EXPECT_EQ(navigator.GetSymbolId(item.object).utf8().data(), item.id.utf8().data());
        EXPECT_EQ(app.symbolXmlFiles.find(item.id)->first.utf8().data(), item.id.utf8().data());
    }

    for (std::size_t i = 0; i < items.size(); i += 37) {
        SCOPED_TRACE(items[i].id.utf8());
        TestApplication alone;
        EXPECT_EQ(Ask(alone, items[i].id, items[i].object, items[i].pathId), cached[i]);
        EXPECT_FALSE(cached[i].definition.empty());
    }
}

}  // namespace
}  // namespace SymbolTests

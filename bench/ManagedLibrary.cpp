/*
 * Builds a JSON snapshot from symbol numbers alone, then writes it to disk and hands its path to
 * the managed server. One number yields a symbol's class, object, item and proxy ids, so the id
 * functions and the snapshot builders must keep the same patterns. The server is state shared by
 * the whole process: loading, emptying and the path check all act on it.
 */
#include "ManagedLibrary.h"

#include <cstdio>
#include <fstream>

#include "host/reference/ManagedServer.h"

namespace ReusoBench {

namespace {

// The pattern must take exactly one int. Text beyond 63 characters is cut; a number wider than its
// padding is kept whole.
std::string Numbered(const char* pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

nlohmann::ordered_json SymbolObject(int symbol) {
    nlohmann::ordered_json attributes = {
        {std::to_string(kNameAttribute), "Valve " + std::to_string(symbol)}};
    // Symbol 19 gets the id of symbol 10 here; symbol 10 gets no proxy attribute at all.
    if (ProxyOf(symbol) >= 0) {
        attributes[std::to_string(kProxyAttribute)] = SymbolId(ProxyOf(symbol)).utf8();
    }
    return {{"class", ClassId(symbol / kSymbolsPerClass)},
            {"id", ObjectId(symbol)},
            {"name", "Valve " + std::to_string(symbol)},
            {"item", Numbered("SYM-%06d/A", symbol)},
            {"attributes", attributes}};
}

nlohmann::ordered_json SymbolItem(int symbol) {
    // Id and revision together must match the "SYM-nnnnnn/A" that SymbolObject writes as its item.
    return {{"id", Numbered("SYM-%06d", symbol)},
            {"revision", "A"},
            {"name", "Symbol " + std::to_string(symbol)},
            {"datasets",
             {{{"kind", "Text"}, {"file", "data/symbol.xml"}},
              {{"kind", "Image"}, {"file", "data/symbol.png"}}}}};
}

}  // namespace

std::string ClassId(int classIndex) {
    return Numbered("PID_CLASS_%04d", classIndex);
}

std::string ObjectId(int symbol) {
    return Numbered("ICO-%06d", symbol);
}

Vantor::UString SymbolId(int symbol) {
    return ClassId(symbol / kSymbolsPerClass) + "::" + ObjectId(symbol);
}

Vantor::UString PathId(int symbol) {
    return Numbered("@DB/SYM-%06d/A", symbol);
}

int ProxyOf(int symbol) {
    return symbol % 10 == 9 ? symbol - 9 : -1;
}

nlohmann::ordered_json SymbolSnapshot(int symbols) {
    nlohmann::ordered_json classes = nlohmann::ordered_json::array({{{"id", "PID_ROOT"}}});
    // Rounds up, so a part-filled class is still declared: 250 symbols give classes 0, 1 and 2,
    // and 0 symbols leave only the root.
    for (int index = 0; index * kSymbolsPerClass < symbols; ++index) {
        classes.push_back({{"id", ClassId(index)}, {"parents", {"PID_ROOT"}}});
    }
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (int symbol = 0; symbol < symbols; ++symbol) {
        items.push_back(SymbolItem(symbol));
        objects.push_back(SymbolObject(symbol));
    }
    return {{"serverVersion", {5, 3, 0}},
            {"classes", classes},
            {"items", items},
            {"objects", objects},
            {"attributeDefinitions",
             {{{"id", kNameAttribute}, {"name", "Symbol name"}},
              {{"id", kProxyAttribute}, {"name", "Proxy symbol"}}}}};
}

void LoadSnapshot(const ScratchDirectory& directory, const nlohmann::ordered_json& snapshot) {
    std::filesystem::create_directories(directory.path / "data");
    std::ofstream(directory.path / "data/symbol.xml")
        << "<?xml version=\"1.0\"?>\n<Symbol name=\"Valve\" type=\"1\"><Object "
           "name=\"BODY\"/></Symbol>\n";
    // Binary mode keeps the carriage return and line feeds of the PNG signature unchanged.
    std::ofstream(directory.path / "data/symbol.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    const auto file = directory.path / "server.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server is given its path.
    std::ofstream(file) << snapshot.dump();
    Vantor::Reference::ManagedServer::LoadSnapshot(file.string());
}

void UseEmptyServer() {
    Vantor::Reference::ManagedServer::Clear();
}

// Compares path text, not contents: UseSnapshot will not reload a different snapshot for the same
// directory while this path is held.
bool HoldsSnapshot(const ScratchDirectory& directory) {
    return Vantor::Reference::ManagedServer::SnapshotPath() ==
           (directory.path / "server.json").string();
}

}  // namespace ReusoBench

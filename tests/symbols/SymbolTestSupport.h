#pragma once
// What the symbol tests share: the fixture library (a managed snapshot and native symbol
// files), an application whose library attributes a test sets directly, and a temporary
// directory of the host's own inside a tree that each test removes afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/files/CFI.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reuseutils/ReusoUtils.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "support/TempTree.h"

namespace SymbolTests {

using Vantor::SchematicReuso::Application;

inline const std::string kFixtures = std::string(REUSO_FIXTURES_DIR) + "/symbols-plugin";
inline const std::string kSnapshot = kFixtures + "/managed/server.json";

inline std::string Native(const std::string& name) {
    return kFixtures + "/native/" + name;
}
inline std::string ManagedData(const std::string& name) {
    return kFixtures + "/managed/data/" + name;
}

// Attribute ids of the fixture library.
constexpr int kNameAttribute = 1001;
constexpr int kProxyAttribute = 1002;
constexpr int kPipeStockNameAttribute = 1003;

// Classified symbol ids of the snapshot's objects.
inline const Vantor::UString kGateFlanged = "PID_VALVES::ICO-GATE-FLANGED";  // proxy: kProxy
inline const Vantor::UString kGateWelded = "PID_VALVES::ICO-GATE-WELDED";    // proxy: kProxy
inline const Vantor::UString kProxy = "PID_VALVES::ICO-PROXY";               // Text, Image, Bitmap
inline const Vantor::UString kBall = "PID_VALVES::ICO-BALL";                 // Text, Bitmap, JPEG
inline const Vantor::UString kGlobe = "PID_VALVES::ICO-GLOBE";               // Text, JPEG
inline const Vantor::UString kUnnamed = "PID_VALVES::ICO-UNNAMED";    // no attributes, no datasets
inline const Vantor::UString kNozzle = "PID_NOZZLES::ICO-NOZZLE";     // port symbol
inline const Vantor::UString kPipe = "PID_PIPE_STOCK::ICO-PIPE-2IN";  // both name attributes
inline const Vantor::UString kBarePipe = "PID_PIPE_STOCK::ICO-PIPE-BARE";  // symbol name only
inline const Vantor::UString kMissing = "PID_VALVES::ICO-MISSING";         // not on the server

// Opens the caches and the configuration members for the tests.
class TestApplication : public Vantor::SchematicReuso::Application {
public:
    using Application::attrDefinitions;
    using Application::classificationRootId;
    using Application::displayNames;
    using Application::proxySymbolIcos;
    using Application::symbolAttrs;
    using Application::symbolDatasetType;
    using Application::symbolIcos;
    using Application::symbolImageFiles;
    using Application::symbolPathIds;
    using Application::symbolTypes;
    using Application::symbolXmlFiles;

    // The attributes that the fixture library's managed configuration names.
    explicit TestApplication(int nameAttribute = kNameAttribute,
                             int proxyAttribute = kProxyAttribute,
                             int pipeStockNameAttribute = kPipeStockNameAttribute) {
        symbolNameAttributeId = nameAttribute;
        proxyAttributeId = proxyAttribute;
        pipeStockNameAttributeId = pipeStockNameAttribute;
        symbolDatasetType = "Text";
    }
};

inline void UseManagedServer() {
    Vantor::Reference::HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(kSnapshot);
}

// The server's object behind a classified symbol id (asked in managed mode).
inline Vantor::SchematicReuso::Application::ObjectPtr ServerObject(const Vantor::UString& classId,
                                                                   const Vantor::UString& id) {
    return Vantor::Cavel::Core::ReusoUtils::GetICOByICOId(classId, id);
}

inline std::string ContentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool IsRegularFileInside(const std::string& path, const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(fs::symlink_status(path, error))) {
        return false;
    }
    const std::string file = fs::weakly_canonical(path, error).string();
    const std::string root = fs::weakly_canonical(directory, error).string() + "/";
    return file.compare(0, root.size(), root) == 0;
}

// Every test gets a tree of its own, and the host's temporary directory (created on its
// first use in the process) lies inside it, so exports and extracted previews go away
// with the tree.
class SymbolTest : public testing::Test {
protected:
    SymbolTest() : tree(std::make_unique<ReusoTest::TempTree>()) {
        const std::string hostTemporary = tree->Folder("host-tmp");
        ::setenv("TMPDIR", hostTemporary.c_str(), 1);
    }

    // Asks the host; call it outside a counted stretch.
    static std::string HostTemporaryDirectory() {
        const char* directory = CFI_ask_temporary_directory();
        return directory ? directory : "";
    }

    std::unique_ptr<ReusoTest::TempTree> tree;
};

}  // namespace SymbolTests

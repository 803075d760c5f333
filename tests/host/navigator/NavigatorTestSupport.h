#pragma once
// Shared set-up of the navigator tests: the classification fixture loaded in managed mode
// with the stub application registered, and an outline of a navigator tree to compare.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/navigator/StubApplication.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Navigator.h"

namespace NavigatorTests {

inline const std::string ClassificationSnapshot =
    std::string(REUSO_FIXTURES_DIR) + "/host-navigator/classification.json";

// One line per item, indented two spaces per level: a folder's id in brackets, an object's
// or file's id with the name shown, and why a hidden item is hidden.
inline void Outline(const Vantor::Reference::NavigatorItem& item, int level,
                    std::vector<std::string>& lines) {
    using Kind = Vantor::Reference::NavigatorItem::Kind;
    std::string line(static_cast<std::size_t>(2 * level), ' ');
    const std::string& id = item.id.utf8();
    line += item.kind == Kind::Folder ? "[" + id + "]" : id + " '" + item.name + "'";
    if (item.hidden) {
        line += " hidden by " + item.decidedBy;
    }
    lines.push_back(line);
    for (const auto& child : item.children) {
        Outline(child, level + 1, lines);
    }
}

inline std::vector<std::string> Outline(const Vantor::Reference::NavigatorItem& root) {
    std::vector<std::string> lines;
    Outline(root, 0, lines);
    return lines;
}

class ManagedNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vantor::Reference::HostApplication::SetManagedMode(true);
        Vantor::Reference::ManagedServer::LoadSnapshot(ClassificationSnapshot);
        Vantor::Reference::HostCalls::Reset();
    }

    StubApplication& App() { return stub.app; }

    RegisteredStub stub;
};

}  // namespace NavigatorTests

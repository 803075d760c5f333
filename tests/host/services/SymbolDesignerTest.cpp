// The reference symbol designer: found through the library-callback registry only while
// installed, its listeners kept once each in order, its requests recorded as opened, and
// saved symbols delivered to every listener.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/diagramminglibauthor/IEventListener.h"
#include "host/diagramminglibauthorui/ISymbolDesignerHelper.h"
#include "host/reference/SymbolDesigner.h"
#include "host/system/LibraryCallbackRegistrant.h"

namespace {

using Vantor::UString;
using Vantor::DiagrammingLibAuthor::IEventListener;
using Vantor::DiagrammingLibAuthor::SymbolDesignerListenerData;
using Vantor::DiagrammingLibAuthorUI::ISymbolDesignerHelper;
using Vantor::DiagrammingLibAuthorUI::SymbolDesignerLibraryName;
using Vantor::Reference::SymbolDesigner;
using Vantor::System::LibraryCallbackRegistrant;

// Exercises the host's symbol designer from both sides: calls go through the helper interface
// found in the callback registry, and their effects are read back from the static records of
// SymbolDesigner. Designer() looks the helper up afresh on each call, so it is null while nothing
// is installed, and a test must install before it uses the result. The static_cast is unchecked,
// so the type it names must be the one whose typeid name is asked for. Listeners write to a log
// shared within a test, which turns delivery order into a plain list to compare.
ISymbolDesignerHelper* Designer() {
    return static_cast<ISymbolDesignerHelper*>(LibraryCallbackRegistrant::GetInterfaceInternal(
        SymbolDesignerLibraryName, typeid(ISymbolDesignerHelper).name()));
}

// Remembers the symbols it was told about; optionally removes another listener when told.
class RecordingListener : public IEventListener {
public:
    // Keeps a reference to the log, not a copy, so listeners given the same vector show their
    // order relative to each other; the vector must outlive them.
    explicit RecordingListener(std::vector<std::string>& log, std::string name)
        : log(log), name(std::move(name)) {}
    // Logs before it removes anything, so the entry of the listener that does the removing is
    // there in any case. A listener named "first" told of "S" adds "first:S".
    void OnSymbolSaved(const SymbolDesignerListenerData& data) override {
        log.push_back(name + ":" + data.GetSymbolId().utf8());
        if (removeOnSave != nullptr) {
            Designer()->RemoveListener(removeOnSave);
        }
    }
    // Not owned; null, the default, means that a delivery only logs.
    IEventListener* removeOnSave = nullptr;

private:
    std::vector<std::string>& log;
    std::string name;
};

class SymbolDesignerTest : public ::testing::Test {
protected:
    void SetUp() override { SymbolDesigner::Install(); }
    // Declared before the listeners that refer to it, so it is constructed first and destroyed
    // last.
    std::vector<std::string> log;
    RecordingListener first{log, "first"};
    RecordingListener second{log, "second"};
};

TEST(SymbolDesignerInstallation, RegisteredOnlyWhileInstalled) {
    EXPECT_EQ(Designer(), nullptr) << "the host starts without a designer";
    // Taken before installing, so the check below holds however many other registrations exist.
    const auto before = LibraryCallbackRegistrant::Registrations().size();
    SymbolDesigner::Install();
    // A second install must add no second registration: the count below rises by one, not two.
    SymbolDesigner::Install();
    ASSERT_NE(Designer(), nullptr);
    EXPECT_TRUE(SymbolDesigner::Installed());
    EXPECT_EQ(LibraryCallbackRegistrant::Registrations().size(), before + 1);
    EXPECT_EQ(LibraryCallbackRegistrant::Registrations().back().libraryName,
              "libdiagramminglibauthorui");

    SymbolDesigner::Uninstall();
    EXPECT_EQ(Designer(), nullptr);
    EXPECT_FALSE(SymbolDesigner::Installed());
    SymbolDesigner::Install();
    EXPECT_NE(Designer(), nullptr) << "a designer can come back";
}

TEST_F(SymbolDesignerTest, KeepsEachListenerOnceInOrderWithItsKind) {
    int kind = 2;
    int otherKind = 5;
    Designer()->AddListener(kind, &first);
    Designer()->AddListener(otherKind, &second);
    // The same listener under another kind is still a duplicate: entry 0 keeps kind 2, and nothing
    // is appended.
    Designer()->AddListener(otherKind, &first);
    Designer()->AddListener(kind, nullptr);
    const auto& listeners = SymbolDesigner::Listeners();
    ASSERT_EQ(listeners.size(), 2u);
    EXPECT_EQ(listeners[0].listener, &first);
    EXPECT_EQ(listeners[0].kind, 2) << "adding again keeps the first entry";
    EXPECT_EQ(listeners[1].listener, &second);
    EXPECT_EQ(listeners[1].kind, 5);

    // Never added, so removing it must leave both entries alone, as must removing null.
    RecordingListener absent{log, "absent"};
    Designer()->RemoveListener(&absent);
    Designer()->RemoveListener(nullptr);
    EXPECT_EQ(SymbolDesigner::Listeners().size(), 2u);
    Designer()->RemoveListener(&first);
    ASSERT_EQ(SymbolDesigner::Listeners().size(), 1u);
    EXPECT_EQ(SymbolDesigner::Listeners()[0].listener, &second);
}

TEST_F(SymbolDesignerTest, DeliversSavedSymbolsToTheListenersOfThatMoment) {
    int kind = 2;
    Designer()->AddListener(kind, &first);
    Designer()->AddListener(kind, &second);
    SymbolDesigner::DeliverSymbolSaved("PID_VALVES::ICO-1");
    // Removed between two deliveries, so the log gets two entries from the first symbol and one
    // from the second.
    Designer()->RemoveListener(&first);
    SymbolDesigner::DeliverSymbolSaved("/lib/pump.xml|Pump");
    EXPECT_EQ(log, (std::vector<std::string>{"first:PID_VALVES::ICO-1", "second:PID_VALVES::ICO-1",
                                             "second:/lib/pump.xml|Pump"}));

    log.clear();
    // Added again, first now stands behind second. Second is told first and removes it before its
    // turn, so a delivery that walked a plain copy of the list would wrongly log "first:S" as
    // well.
    Designer()->AddListener(kind, &first);
    second.removeOnSave = &first;
    SymbolDesigner::DeliverSymbolSaved("S");
    EXPECT_EQ(log, std::vector<std::string>{"second:S"}) << "first was removed during delivery";
}

TEST_F(SymbolDesignerTest, RecordsOpenedRequestsThatTheCallerDeletes) {
    // The caller owns what CreateRequest returns; OpenRequest below gets only the raw pointer, and
    // the unique_ptr still deletes the request.
    std::unique_ptr<Vantor::DiagrammingLibAuthorUI::SymbolDesignerRequest> edit(
        Designer()->CreateRequest("SCHEMATIC", "/lib/valve.xml"));
    std::unique_ptr<Vantor::DiagrammingLibAuthorUI::SymbolDesignerRequest> fresh(
        Designer()->CreateRequest("SCHEMATIC", ""));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetApplicationName(), "SCHEMATIC");
    EXPECT_EQ(edit->GetFile(), "/lib/valve.xml");
    EXPECT_TRUE(SymbolDesigner::OpenedRequests().empty()) << "creating opens nothing";

    // Opened in the reverse order of creation, so the empty file name at index 0 shows that the
    // records follow opening. The null request adds no record, which leaves two.
    Designer()->OpenRequest(fresh.get());
    Designer()->OpenRequest(edit.get());
    Designer()->OpenRequest(nullptr);
    const auto& opened = SymbolDesigner::OpenedRequests();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].applicationName, "SCHEMATIC");
    EXPECT_EQ(opened[0].file, "");
    EXPECT_EQ(opened[1].file, "/lib/valve.xml");
}

TEST_F(SymbolDesignerTest, ResetForgetsEverythingAndUninstalls) {
    int kind = 2;
    Designer()->AddListener(kind, &first);
    std::unique_ptr<Vantor::DiagrammingLibAuthorUI::SymbolDesignerRequest> request(
        Designer()->CreateRequest("SCHEMATIC", "f"));
    Designer()->OpenRequest(request.get());
    // Leaves the listener and the request recorded, so that Reset below has something to clear.
    SymbolDesigner::Uninstall();
    EXPECT_EQ(SymbolDesigner::Listeners().size(), 1u) << "uninstalling keeps the records";

    SymbolDesigner::Reset();
    EXPECT_EQ(Designer(), nullptr);
    EXPECT_TRUE(SymbolDesigner::Listeners().empty());
    EXPECT_TRUE(SymbolDesigner::OpenedRequests().empty());
}

}  // namespace

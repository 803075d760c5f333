// Line types: all and assigned ones, their images, the unassigned one, what survives a
// clear, and that a failure part-way leaves nothing half gathered.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "routing/RoutingTestSupport.h"

namespace RoutingTests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Pair;
using Vantor::Reference::HostApplication;
using Vantor::Reference::HostCalls;

using LineTypes = ManagedRouting;

// The folder yields four line types; the assigned list drops the one named "UnassignedLineType"
// and the one with an empty name, leaving two. GetUnassignedLineType gives back the name, not the
// id.
TEST_F(LineTypes, AllHoldsTheUnassignedAndUnnamedOnesWhichTheAssignedLeaveOut) {
    // The folder's node symbol is no line type.
    EXPECT_THAT(app.Routing().GetLineTypes(true),
                ElementsAre(Pair(kProcessLine, "Process line"), Pair(kSignalLine, "Signal line"),
                            Pair(kUnassignedLine, "UnassignedLineType"), Pair(kUnnamedLine, "")));
    EXPECT_THAT(app.Routing().GetLineTypes(false),
                ElementsAre(Pair(kProcessLine, "Process line"), Pair(kSignalLine, "Signal line")));
    EXPECT_EQ(app.GetUnassignedLineType(), "UnassignedLineType");
}

// Only files of type 2 are listed, so the valve of type 1 is dropped, and the missing directory
// adds nothing and raises no error. The name "UnassignedLineType" has no special meaning here: the
// file appears with either flag.
TEST_F(LineTypes, NativeLineTypesAreTheSameWithEitherFlagAndNoneIsUnassigned) {
    HostApplication::SetManagedMode(false);
    const std::string process = WriteSymbol(*tree, "lines/process.xml", "Process line", 2);
    const std::string unassigned =
        WriteSymbol(*tree, "lines/unassigned.xml", "UnassignedLineType", 2);
    WriteSymbol(*tree, "lines/valve.xml", "Valve", 1);
    app.lineTypeDirs = {tree->Path("lines"), tree->Path("missing")};

    const auto all = app.Routing().GetLineTypes(true);
    EXPECT_THAT(all, ElementsAre(Pair(process, app.GetNativeDisplayName(process)),
                                 Pair(unassigned, app.GetNativeDisplayName(unassigned))));
    EXPECT_EQ(app.Routing().GetLineTypes(false), all);
    EXPECT_EQ(app.GetUnassignedLineType(), "");
}

TEST_F(LineTypes, ImagesFollowTheLineTypesAndOutliveAClearAsTheAssignedOnesDo) {
    // Asking for images does not gather line types by itself, so the result is empty at first.
    // This empty answer must not be kept, or the next request would miss the four entries.
    EXPECT_THAT(app.GetLineTypeImages(), IsEmpty());
    app.Routing().GetLineTypes(true);
    const auto images = app.GetLineTypeImages();
    ASSERT_THAT(images, ElementsAre(Key(kProcessLine), Key(kSignalLine), Key(kUnassignedLine),
                                    Key(kUnnamedLine)));
    EXPECT_NE(images.at(kProcessLine), "");  // the only one with an image dataset
    // A line type without an image dataset keeps its entry, with an empty file name.
    EXPECT_EQ(images.at(kSignalLine), "");
    const auto assigned = app.Routing().GetLineTypes(false);

    app.Routing().ClearCacheLineTypes();
    // The reset follows the clear, so the total of 0 proves that the images come from what was
    // kept.
    HostCalls::Reset();
    EXPECT_EQ(app.GetLineTypeImages(), images);
    EXPECT_EQ(HostCalls::Total(), 0u);
    EXPECT_EQ(app.Routing().GetLineTypes(false), assigned);
    // The assigned list was kept, but asking for it after a clear still gathers the full list
    // again, at the cost of one folder query.
    EXPECT_EQ(HostCalls::Of("ReusoUtils::AskQuarnFolderContents"), 1u);  // refilled
}

TEST_F(LineTypes, AClearRegathersTheLineTypesAndKeepsTheAssignedOnes) {
    const auto assigned = app.Routing().GetLineTypes(false);
    ASSERT_THAT(assigned, ElementsAre(Key(kProcessLine), Key(kSignalLine)));

    // The server's line-type folder no longer holds the signal line.
    std::ifstream fixture(kSnapshot);
    std::string snapshot((std::istreambuf_iterator<char>(fixture)), {});
    // The trailing comma is part of the text to erase, so the array in the snapshot stays valid
    // JSON.
    const std::string signal = "\"LT-SIGNAL/A\",";
    // Must hold before the erase: with npos as position, erase would throw instead of giving a
    // clear failure.
    ASSERT_NE(snapshot.find(signal), std::string::npos);
    snapshot.erase(snapshot.find(signal), signal.size());
    // The data folder is copied beside the changed snapshot to keep the fixture's layout.
    std::filesystem::copy(std::filesystem::path(kSnapshot).parent_path() / "data",
                          tree->Folder("server/data"));
    Vantor::Reference::ManagedServer::LoadSnapshot(tree->Write("server/server.json", snapshot));

    app.Routing().ClearCacheLineTypes();
    // The full list follows the server and loses the signal line, while the assigned list below
    // still has it from before the clear.
    EXPECT_THAT(app.Routing().GetLineTypes(true),
                ElementsAre(Key(kProcessLine), Key(kUnassignedLine), Key(kUnnamedLine)));
    EXPECT_EQ(app.Routing().GetLineTypes(false), assigned);
}

TEST_F(LineTypes, AFailurePartWayLeavesNothingHalfGathered) {
    // The third type query fails, after two line types have been read. If those two were kept, the
    // next request would return 2 instead of 4.
    app.beforeSymbolType = FailOnCall{3};
    EXPECT_THROW(app.Routing().GetLineTypes(true), std::runtime_error);
    app.beforeSymbolType = nullptr;
    EXPECT_EQ(app.Routing().GetLineTypes(true).size(), 4u);

    // The line types are complete by now, so this failure hits only the images: the second file
    // fails, and the retry must deliver an entry for each of the 4.
    app.beforeImageFile = FailOnCall{2};
    EXPECT_THROW(app.GetLineTypeImages(), std::runtime_error);
    app.beforeImageFile = nullptr;
    EXPECT_EQ(app.GetLineTypeImages().size(), 4u);

    HostApplication::SetManagedMode(false);
    // A new application, so nothing gathered in managed mode can answer. With two files and a
    // failure on the second, a kept partial list would have size 1.
    TestApplication native;
    WriteSymbol(*tree, "lines/a.xml", "A", 2);
    WriteSymbol(*tree, "lines/b.xml", "B", 2);
    native.lineTypeDirs = {tree->Path("lines")};
    native.beforeSymbolType = FailOnCall{2};
    EXPECT_THROW(native.Routing().GetLineTypes(true), std::runtime_error);
    native.beforeSymbolType = nullptr;
    EXPECT_EQ(native.Routing().GetLineTypes(true).size(), 2u);
}

}  // namespace
}  // namespace RoutingTests

// Ids of 1 MB: the codecs give every pair back exactly, the host's 400-byte buffers stay
// bounded and terminated (cut at a whole UTF-8 character), and the application answers
// "nothing" for an id that names nothing, within bounds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hardening/HostileFiles.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/managedpartnames/ManagedPartNames.h"
#include "host/memory/SM.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reuseutils/ReusoUtils.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace HardeningTests {
namespace {

using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;

constexpr std::size_t k1MB = 1u << 20;

TEST(HostileId, OneMegabyteIdsComeBackExactlyAndBoundedBuffersStayBounded) {
    const std::string big(k1MB, 'A');
    // Has the separator characters in its middle, 2,097,156 bytes in all, so a codec that split at
    // the first separator it met would hand back wrong halves. It is the first part in one round
    // trip below and the second in the other.
    const std::string withSeparators = big + "::%|" + big;

    UString classId;
    UString objectId;
    ReusoUtils::SeparateICOSymbolId(ReusoUtils::CombineICOSymbolId(withSeparators, big), classId,
                                    objectId);
    EXPECT_TRUE(classId == UString(withSeparators) && objectId == UString(big));

    UString file;
    UString object;
    Vantor::DiagrammingLibAuthor::SeparateSymbolIdForICO(
        Vantor::DiagrammingLibAuthor::CombineSymbolIdForICO(big, withSeparators), file, object);
    EXPECT_TRUE(file == UString(big) && object == UString(withSeparators));

    // An item id of 1 MB whose 399th byte starts a two-byte character: the buffers stop before it.
    const std::string item = std::string(398, 'I') + "\xC3\xA9" + big;
    char buffers[4][BRIXMGR_name_buffer_size];
    // A filler other than zero makes a missing terminator show as trailing x characters in the
    // strings built below. Byte 399 of the item is 0xC3 and byte 400 is 0xA9; a 400-byte buffer
    // holds 399 bytes and a terminator, which would split the character, so the cut falls at 398.
    std::memset(buffers, 'x', sizeof buffers);
    ASSERT_EQ(BRIXMGR_decode_part_filename(("@DB/" + item + "/A").c_str(), buffers[0], buffers[1],
                                           buffers[2], buffers[3]),
              0);
    EXPECT_EQ(std::string(buffers[0]), std::string(398, 'I'));
    EXPECT_EQ(std::string(buffers[1]), std::string(398, 'I'));
    EXPECT_EQ(std::string(buffers[2]), "A");
    EXPECT_EQ(std::string(buffers[3]), "DB");

    char* partName = nullptr;
    // This decoder allocates its answer, which SM_free releases, and gives the item back uncut.
    // The assertion ends the test before a pointer left null is made into a string.
    ASSERT_EQ(BRIXMGR_decode_cli_part_file(("@DB/" + item + "/A").c_str(), &partName), 0);
    EXPECT_EQ(std::string(partName), item + "/A");
    SM_free(partName);
}

class ManagedApp : public Vantor::SchematicReuso::Application {};

TEST(HostileId, AOneMegabyteIdNamesNothingAndCostsLittle) {
    Vantor::Reference::HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(std::string(REUSO_FIXTURES_DIR) +
                                                   "/routing/server.json");
    // Started after the snapshot is loaded, so the limit covers making the application and twelve
    // calls, four for each of three ids.
    const Stopwatch watch;
    ManagedApp app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    for (const std::string& id : {"PID_VALVES::" + std::string(k1MB, 'O'),
                                  "@DB/" + std::string(k1MB, 'I') + "/A", std::string(k1MB, 'x')}) {
        EXPECT_EQ(navigatorSide.GetSymbolXMLFile(id), "");
        EXPECT_EQ(navigatorSide.GetSymbolImageFile(id), "");
        EXPECT_EQ(navigatorSide.GetSymbolType(id), 0);
        EXPECT_EQ(navigatorSide.GetProxySymbolICO(id), nullptr);
    }
    EXPECT_LT(watch.Seconds(), 60);
    // The peak is that of the whole process since it started, so tests run earlier in it count
    // too.
    EXPECT_LT(PeakMemoryMiB(), 2048);
}

}  // namespace
}  // namespace HardeningTests

// The managed part-name services: recognising, converting and decoding part-file names,
// with handed-out texts and fixed buffers that bad or over-long texts never overrun.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "host/managedpartnames/ManagedPartNames.h"
#include "host/memory/SM.h"

namespace {

using Converter = int (*)(const char*, char**);

// What a converter handed out (released with SM_free), or nothing when it failed; a failure
// must leave the output null.
std::optional<std::string> HandedOut(Converter convert, const char* text) {
    // The output starts non-null, so a converter that fails without touching it is caught: it
    // would still point here instead of being null.
    char stale[] = "stale";
    char* out = stale;
    const int code = convert(text, &out);
    if (code != 0) {
        EXPECT_EQ(out, nullptr) << (text ? text : "(null)");
        return std::nullopt;
    }
    EXPECT_NE(out, nullptr);
    // Copied before the release below. The null check is needed because a failed EXPECT does not
    // end the function.
    std::string result = out ? out : "";
    SM_free(out);
    return result;
}

// The four output buffers of a decode, side by side. As every member is a char array there is no
// padding between them, so writing past the database buffer lands in the guard at once.
struct Buffers {
    char partName[BRIXMGR_name_buffer_size];
    char itemId[BRIXMGR_name_buffer_size];
    char revision[BRIXMGR_name_buffer_size];
    char database[BRIXMGR_name_buffer_size];
    char guard[16];  // right after the last buffer: must stay as filled

    // Fills everything with a non-zero byte, so a buffer that was never written or lacks its
    // terminator cannot pass for an empty or a correct text.
    Buffers() { std::memset(this, 'x', sizeof *this); }
    int Decode(const char* fileName) {
        return BRIXMGR_decode_part_filename(fileName, partName, itemId, revision, database);
    }
    // Compares by length, since the guard holds no terminator.
    bool GuardIntact() const {
        return std::string(guard, sizeof guard) == std::string(sizeof guard, 'x');
    }
};

// Texts that are not managed part-file names, for every service.
const char* const NotManagedNames[] = {
    "",       "VLV-001/A",  "@DB/",       "@DB/VLV-001",   "@DB/VLV-001/",
    "@DB//A", "@DB/A/B/C",  "@DB/A\n/B",  "@DB/A/B\x7F",   "@DB/A/\xC2\x85",
    "DB/A/B", "PID::ICO-1", "/lib/v.xml", "@db/VLV-001/A",
};

TEST(ManagedPartNames, OnlyTheManagedFormIsRecognisedAndDecoded) {
    EXPECT_TRUE(BRIXMGR_is_hookup_full_name("@DB/VLV-001/A"));
    EXPECT_EQ(HandedOut(BRIXMGR_decode_cli_part_file, "@DB/VLV-001/A"), "VLV-001/A");
    // Bytes above 0x7F are allowed when they form a letter, here a two-byte one; the list below
    // has "\xC2\x85", a control character in UTF-8, which is refused.
    EXPECT_EQ(HandedOut(BRIXMGR_decode_cli_part_file, "@DB/Ventil-\xC3\xBC/01"),
              "Ventil-\xC3\xBC/01");
    for (const char* text : NotManagedNames) {
        EXPECT_FALSE(BRIXMGR_is_hookup_full_name(text)) << text;
        EXPECT_EQ(HandedOut(BRIXMGR_decode_cli_part_file, text), std::nullopt) << text;
    }
    EXPECT_FALSE(BRIXMGR_is_hookup_full_name(nullptr));
    EXPECT_EQ(HandedOut(BRIXMGR_decode_cli_part_file, nullptr), std::nullopt);
    // Called directly because HandedOut always supplies an output; without one the converter must
    // report an error.
    EXPECT_NE(BRIXMGR_decode_cli_part_file("@DB/VLV-001/A", nullptr), 0);
}

TEST(ManagedPartNames, PartNamesConvertBackToTheManagedForm) {
    EXPECT_EQ(HandedOut(BRIXMGR_convert_name_to_cli, "VLV-001/A"), "@DB/VLV-001/A");
    // Exactly one slash with text on both sides is required. "VLV-001/" and "/A" lack a half, and
    // an already managed name has two slashes, so converting twice fails instead of adding a
    // second prefix.
    for (const char* text : {"", "VLV-001", "VLV-001/", "/A", "A/B/C", "A\t/B", "@DB/VLV-001/A"}) {
        EXPECT_EQ(HandedOut(BRIXMGR_convert_name_to_cli, text), std::nullopt) << text;
    }
    EXPECT_EQ(HandedOut(BRIXMGR_convert_name_to_cli, nullptr), std::nullopt);
    EXPECT_NE(BRIXMGR_convert_name_to_cli("VLV-001/A", nullptr), 0);
}

TEST(ManagedPartNames, DecodingAFileNameFillsAllFourBuffers) {
    Buffers buffers;
    // The database is the text between "@" and the first slash, and the part name is item and
    // revision joined by the second one.
    ASSERT_EQ(buffers.Decode("@DB/VLV-001/A"), 0);
    EXPECT_STREQ(buffers.partName, "VLV-001/A");
    EXPECT_STREQ(buffers.itemId, "VLV-001");
    EXPECT_STREQ(buffers.revision, "A");
    EXPECT_STREQ(buffers.database, "DB");
}

TEST(ManagedPartNames, DecodingAnyOtherTextFailsWithEveryBufferEmpty) {
    for (const char* text : NotManagedNames) {
        // Fresh for each text, so an empty buffer must come from this decode and not from the one
        // before.
        Buffers buffers;
        EXPECT_NE(buffers.Decode(text), 0) << text;
        for (const char* buffer :
             {buffers.partName, buffers.itemId, buffers.revision, buffers.database}) {
            EXPECT_STREQ(buffer, "") << text;
        }
    }
    Buffers buffers;
    EXPECT_NE(buffers.Decode(nullptr), 0);
    EXPECT_STREQ(buffers.partName, "");
    EXPECT_STREQ(buffers.database, "");
}

TEST(ManagedPartNames, OverLongValuesAreTruncatedInsideTheirBuffers) {
    // One byte of each buffer is kept for the terminator.
    constexpr std::size_t Room = BRIXMGR_name_buffer_size - 1;
    const std::string longItem(1000, 'I');
    const std::string longRevision(Room, 'R');  // fits exactly
    Buffers buffers;
    // Truncation is not an error: the code is still 0. The part name would be the 1000 letters, a
    // slash and the revision, so its cut falls within the item and leaves neither slash nor
    // revision.
    ASSERT_EQ(buffers.Decode(("@DB/" + longItem + "/" + longRevision).c_str()), 0);
    EXPECT_EQ(std::string(buffers.partName), longItem.substr(0, Room));
    EXPECT_EQ(std::string(buffers.itemId), longItem.substr(0, Room));
    EXPECT_EQ(std::string(buffers.revision), longRevision);
    EXPECT_STREQ(buffers.database, "DB");
    EXPECT_TRUE(buffers.GuardIntact());

    // Cut before a character that does not fit whole: 398 letters, then a two-byte letter.
    const std::string wide = std::string(Room - 1, 'W') + "\xC3\xBC" + "tail";
    Buffers cut;
    ASSERT_EQ(cut.Decode(("@DB/" + wide + "/A").c_str()), 0);
    // One byte of room is left after these letters, but the next letter needs two. It is dropped
    // whole, as a lone "\xC3" would be invalid UTF-8.
    EXPECT_EQ(std::string(cut.itemId), std::string(Room - 1, 'W'));
    EXPECT_TRUE(cut.GuardIntact());
}

}  // namespace

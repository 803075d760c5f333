// Host preferences: defined or not, integer and text values, and how each kind
// reads through the other kind's accessor.

#include <gtest/gtest.h>

#include <string>

#include "host/preferences/PMAN.h"
#include "host/reference/Preferences.h"

namespace {

using Vantor::Reference::Preferences;

// Checks that preferences set through Preferences are read correctly by the PMAN calls. One store
// holds integer and text values under exact names, and either accessor may be used on either kind,
// with a conversion or a neutral result of 0 or empty text. The store is shared by the process, so
// it is emptied before each test.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::Clear(); }
};

TEST_F(PreferencesTest, KnownDefaultTellsDefinedFromUndefined) {
    // 0 and empty text are also what the accessors give for an undefined name, so
    // PMAN_is_known_default is the way to tell the two situations apart.
    Preferences::SetInt("Schematic_DefaultDiscipline", 0);
    Preferences::SetString("PID_DefaultSpecification", "");
    EXPECT_TRUE(PMAN_is_known_default("Schematic_DefaultDiscipline")) << "defined as 0";
    EXPECT_TRUE(PMAN_is_known_default("PID_DefaultSpecification")) << "defined as empty";
    EXPECT_FALSE(PMAN_is_known_default("Schematic_Library_ConfigurationFile_WIN"));
    EXPECT_FALSE(PMAN_is_known_default("schematic_defaultdiscipline")) << "names are exact";
    EXPECT_FALSE(PMAN_is_known_default(""));
    EXPECT_FALSE(PMAN_is_known_default(nullptr));

    Preferences::Remove("Schematic_DefaultDiscipline");
    EXPECT_FALSE(PMAN_is_known_default("Schematic_DefaultDiscipline"));
}

// A stored text and the integer it must read as.
struct IntCase {
    const char* text;
    int expected;
};

TEST_F(PreferencesTest, AskIntReadsIntegersAndIntegerTexts) {
    Preferences::SetInt("positive", 3);
    Preferences::SetInt("negative", -12);
    EXPECT_EQ(PMAN_ask_int("positive"), 3);
    EXPECT_EQ(PMAN_ask_int("negative"), -12);
    EXPECT_EQ(PMAN_ask_int("undefined"), 0);
    EXPECT_EQ(PMAN_ask_int(nullptr), 0);

    // The whole text has to be an integer: "4x" gives 0, not 4, and a number too large for int
    // gives 0 instead of the nearest limit.
    const IntCase texts[] = {
        {"42", 42}, {"-7", -7}, {"0", 0},           {"", 0}, {"4x", 0}, {"x4", 0},
        {"abc", 0}, {"1.5", 0}, {"99999999999", 0},  // beyond int
    };
    for (const auto& c : texts) {
        // Each round overwrites the same name, so a result of 0 also shows that no earlier value
        // lingers.
        Preferences::SetString("text", c.text);
        EXPECT_EQ(PMAN_ask_int("text"), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(PreferencesTest, GetStringReadsTextsAndIntegersAsDecimalText) {
    Preferences::SetString("Schematic_Library_ConfigurationFile_WIN",
                           "/cfg/Schematic \xC3\xA9.xml");
    Preferences::SetInt("Schematic_DefaultDiscipline", 2);
    Preferences::SetInt("negative", -40);
    EXPECT_EQ(PMAN_get_string("Schematic_Library_ConfigurationFile_WIN"),
              "/cfg/Schematic \xC3\xA9.xml");
    EXPECT_EQ(PMAN_get_string("Schematic_DefaultDiscipline"), "2");
    EXPECT_EQ(PMAN_get_string("negative"), "-40");
    EXPECT_EQ(PMAN_get_string("undefined"), "");
    EXPECT_EQ(PMAN_get_string(nullptr), "");
}

TEST_F(PreferencesTest, SettingAgainReplacesTheValueAndItsKind) {
    Preferences::SetInt("Schematic_DefaultDiscipline", 1);
    Preferences::SetString("Schematic_DefaultDiscipline", "Piping");
    EXPECT_EQ(PMAN_get_string("Schematic_DefaultDiscipline"), "Piping");
    // "Piping" is no number, so 0 is right; a 1 would mean the old integer survived beside the
    // text.
    EXPECT_EQ(PMAN_ask_int("Schematic_DefaultDiscipline"), 0);
    Preferences::SetInt("Schematic_DefaultDiscipline", 5);
    EXPECT_EQ(PMAN_ask_int("Schematic_DefaultDiscipline"), 5);
    // Three settings of one name must leave a single entry, whatever kinds they had.
    EXPECT_EQ(Preferences::All().size(), 1u);
}

}  // namespace

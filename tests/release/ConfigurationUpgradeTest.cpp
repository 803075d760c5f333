// The upgrade of an older-format managed library configuration, proved by reading: the members
// the application reads from the upgraded file are those it reads from the original, for the
// bundled example, a table of made files (each one hard case) and random older-format files;
// what reads differently is noted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "release/ManagedConfigurationReading.h"
#include "support/TempTree.h"
#include "upgrade/ConfigurationUpgrade.h"

namespace {

using ReusoInspect::ConfigurationUpgrade;
using ReusoTest::ManagedMembers;
using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;
using Outcome = ConfigurationUpgrade::Outcome;

const std::string kExamples = REUSO_EXAMPLES_DIR;

// What the server has: the files below name these ids, so that the check after the reading
// keeps them and every value read can be compared (an id the server does not have is cleared
// in both readings alike). Ids with white space and controls can only stand in text keys.
const char* const kClasses[] = {"PID_ROOT",
                                "PID_TEES",
                                "PID_NOZZLES",
                                "PID_INSTRUMENTATION",
                                "PID_Valves&Fittings<\"x'>",
                                "PID_Ventile_\xC3\x9C"
                                "ber",
                                "a]]>b",
                                "\xE2\x98\xBA",
                                " PID_ROOT ",
                                "PID\rCR",
                                "   ",
                                "\n"};
const char* const kObjects[] = {"ICO-TEE",      "ICO-NOZZLE", "ICO TEE 2",   "ICO&<>\"'",
                                "ICO\rCR\tTAB", "\t",         "ICO-\xC3\x9C"};
const char* const kFolders[] = {"FLD-LINES", "FLD-SIGNALS", "FLD-SPECS", "FLD\r", " FLD-SPECS"};

std::string Server(const std::string& version) {
    nlohmann::json classes = nlohmann::json::array();
    for (const char* id : kClasses) {
        classes.push_back(std::string(id) == "PID_ROOT"
                              ? nlohmann::json{{"id", id}}
                              : nlohmann::json{{"id", id}, {"parents", {"PID_ROOT"}}});
    }
    classes.push_back({{"id", "PID_Actuator_Pneumatic"}, {"parents", {"PID_INSTRUMENTATION"}}});
    nlohmann::json objects = nlohmann::json::array();
    for (const char* id : kObjects) {
        objects.push_back({{"class", "PID_TEES"}, {"id", id}, {"name", "Tee"}});
    }
    nlohmann::json folders = nlohmann::json::array();
    for (const char* id : kFolders) {
        folders.push_back({{"id", id}});
    }
    return nlohmann::json{{"serverVersion", nlohmann::json::parse(version)},
                          {"classes", classes},
                          {"objects", objects},
                          {"folders", folders}}
        .dump();
}

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class ConfigurationUpgradeTest : public testing::Test {
protected:
    void SetUp() override { UseServer("[5, 3, 0]"); }

    void UseServer(const std::string& version) {
        Vantor::Reference::HostApplication::SetManagedMode(true);
        Vantor::Reference::ManagedServer::LoadSnapshot(tree.Write("server.json", Server(version)));
    }

    // Upgrades the older file's bytes and checks that the application reads the same members
    // from both; the upgrade for further checks.
    ConfigurationUpgrade UpgradesAlike(const std::string& bytes, const std::string& what) {
        const std::string older = tree.Write("older-" + std::to_string(++files) + ".xml", bytes);
        ConfigurationUpgrade upgrade = ConfigurationUpgrade::Of(bytes);
        EXPECT_EQ(upgrade.outcome, Outcome::Upgraded) << what << ": " << upgrade.problem;
        const std::string current =
            tree.Write("current-" + std::to_string(files) + ".xml", upgrade.text);
        EXPECT_EQ(ManagedMembers(current), ManagedMembers(older)) << what << "\n--- older:\n"
                                                                  << bytes << "\n--- upgraded:\n"
                                                                  << upgrade.text;
        EXPECT_EQ(ConfigurationUpgrade::Of(upgrade.text).outcome, Outcome::AlreadyCurrent) << what;
        return upgrade;
    }

    ReusoTest::TempTree tree;
    int files = 0;
};

std::vector<std::string> NoteMessages(const ConfigurationUpgrade& upgrade) {
    std::vector<std::string> messages;
    for (const auto& note : upgrade.notes) {
        messages.push_back(note.message);
    }
    return messages;
}

TEST_F(ConfigurationUpgradeTest, BundledOlderExampleReadsAlikeWithTheExampleServer) {
    Vantor::Reference::ManagedServer::LoadSnapshot(kExamples + "/managed/server.json");
    const std::string older = kExamples + "/managed/data/pid_library_configuration_older.xml";
    const ConfigurationUpgrade upgrade = UpgradesAlike(Read(older), "the bundled example");
    EXPECT_THAT(upgrade.text, StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<PIDQuarnLibraryConfiguration>\n"
                                         "  <Classification_Root_ID>PID_ROOT"));
    // The order of the older file's attributes is the order of the keys.
    EXPECT_LT(upgrade.text.find("Pipe_Stock_Class_List"), upgrade.text.find("Tee_Class_List"));
    EXPECT_LT(upgrade.text.find("Generic_Tee_Instance_ID"), upgrade.text.find("Nozzle_Class_List"));
}

// One hard case a file: each must read alike, and some must be kept or noted as named.
TEST_F(ConfigurationUpgradeTest, MadeFilesReadAlike) {
    const std::string root = "<Quarninformation Classification_Root_ID=\"PID_ROOT\" ";
    struct Case {
        const char* what;
        std::string bytes;
        std::string kept;  // in the upgrade's bytes
        std::string note;  // in a note
    };
    const Case cases[] = {
        {"the test fixture: unknown attributes, elements named as current keys",
         Read(std::string(REUSO_FIXTURES_DIR) + "/configuration/older.xml"),
         "Hidden_Class_ID=\"PID_ARCHIVE\"", "element Over_Stock_Class_List is not carried over"},
        {"list separators: commas, white space, references to CR and tab, empty entries",
         root + "Tee_Class_ID=\" ,PID_TEES,,\tICO&#13;PID_NOZZLES&#9;x, \" "
                "Line_Type_Folder=\"\" Nozzle_Class_ID=\"PID_NOZZLES\n PID_TEES\"/>",
         "<Class ID=\"PID_NOZZLES\"/>", ""},
        {"markup characters, entity and character references, a key name as a value",
         root + "Generic_Tee_Instance_ID=\"a&amp;b&lt;c&gt;&quot;d'&#38;\" "
                "Specification_Folder='FLD \"x\" &apos;y&apos;' "
                "Pipe_Stock_Class_ID=\"PID_Valves&amp;Fittings&lt;&quot;x'&gt;\"/>",
         "<Generic_Tee_Instance_ID>a&amp;b&lt;c&gt;\"d'&amp;</Generic_Tee_Instance_ID>", ""},
        {"white space alone, a carriage return and a tab in a text value",
         root + "Generic_Nozzle_Instance_ID=\"   \" Specification_Folder=\"a&#13;b&#9;c\" "
                "Generic_Tee_Instance_ID=\"&#10;\"/>",
         "<Specification_Folder>a&#13;b\tc</Specification_Folder>", ""},
        {"integers: padded, signed, no number, out of range",
         root + "Equipment_Name_Attribute_ID=\" 42 \" Proxy_Attribute_ID=\"+7\" "
                "Pipe_Stock_Name_Attribute_ID=\"2147483648\"/>",
         "<Symbol_Name_Attribute_ID> 42 </Symbol_Name_Attribute_ID>", ""},
        {"a key given twice: the first is read",
         root + "Generic_Tee_Instance_ID=\"ICO-TEE\" Generic_Tee_Instance_ID=\"ICO-NOZZLE\"/>",
         "<Generic_Tee_Instance_ID>ICO-TEE<", "Generic_Tee_Instance_ID is given twice"},
        {"no key at all", "<Quarninformation/>", "<PIDQuarnLibraryConfiguration>", ""},
        {"a document type declaration with an entity, comments and a processing instruction",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Quarninformation [<!ENTITY t \"ICO-TEE\">]>\n"
         "<!-- before -->\n<?app keep?>\n" +
             root +
             "Generic_Tee_Instance_ID=\"&t;\">\n  <!-- inside -->\n  <Other a=\"1\"/>\n"
             "  <Classification_Root_ID>PID_TEES</Classification_Root_ID>\n"
             "</Quarninformation>\n<!-- after -->\n",
         "<!-- before -->\n<?app keep?>\n<PIDQuarnLibraryConfiguration>",
         "the document type declaration"},
        {"Latin-1 by its declaration",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + root +
             "Pipe_Stock_Class_ID=\"PID_Ventile_\xDC"
             "ber PID_PIPE_STOCK\" "
             "Generic_Tee_Instance_ID=\"Tee &#9786;\"/>",
         "<Class ID=\"PID_Ventile_\xDC"
         "ber\"/>",
         ""},
        // The host's parse passes over the declaration without reading it.
        {"a declaration that does not read",
         "<?xml version=\"1.0\" encdig\"no=UTF-8\"?>\n" + root + "/>",
         "<?xml version=\"1.0\" encdig\"no=UTF-8\"?>\n<PIDQuarnLibraryConfiguration>", ""},
        {"CR LF line ends",
         "<?xml version=\"1.0\"?>\r\n" + root +
             "\r\n  Tee_Class_ID=\"PID_TEES\r\nPID_NOZZLES\"/>\r\n",
         "<Tee_Class_List>\r\n    <Class ID=\"PID_TEES\"/>\r\n", ""},
    };
    for (const Case& c : cases) {
        const ConfigurationUpgrade upgrade = UpgradesAlike(c.bytes, c.what);
        EXPECT_THAT(upgrade.text, HasSubstr(c.kept)) << c.what;
        if (!c.note.empty()) {
            EXPECT_THAT(NoteMessages(upgrade), Contains(HasSubstr(c.note))) << c.what;
        }
    }
}

// UTF-16 in either byte order and UTF-8 with a byte order mark keep their encoding and mark.
TEST_F(ConfigurationUpgradeTest, EncodingAndByteOrderMarkAreKept) {
    const std::u16string text =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Quarninformation "
        u"Classification_Root_ID=\"PID_ROOT\" Tee_Class_ID=\"PID_Ventile_\u00DCber,PID_TEES\" "
        u"Generic_Tee_Instance_ID=\"Tee \U0001F527\"/>\n";
    for (const bool bigEndian : {false, true}) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        const ConfigurationUpgrade upgrade = UpgradesAlike(bytes, "UTF-16");
        EXPECT_EQ(upgrade.text.substr(0, 2), bytes.substr(0, 2)) << "big endian " << bigEndian;
        EXPECT_EQ(upgrade.text.size() % 2, 0u);
    }
    // A byte too many in the declaration puts the characters out of step until another one:
    // the declaration's end is where the parse finds it, at a character's start.
    UpgradesAlike(
        Read(std::string(REUSO_FIXTURES_DIR) + "/configuration/older_utf16_out_of_step.xml"),
        "UTF-16 out of step");
    const ConfigurationUpgrade utf8 = UpgradesAlike(
        "\xEF\xBB\xBF<Quarninformation Generic_Tee_Instance_ID=\"ICO-\xC3\x9C\"/>", "UTF-8 mark");
    EXPECT_THAT(utf8.text, StartsWith("\xEF\xBB\xBF<PIDQuarnLibraryConfiguration>"));
    EXPECT_THAT(utf8.text, HasSubstr("ICO-\xC3\x9C<"));
}

// Random older-format files: keys in any order and subset, lists with any separators, values
// from the server and not, tricky characters, unknown attributes, elements named as current
// keys, comments, line ends and encodings.
class RandomOlderFile {
public:
    explicit RandomOlderFile(unsigned seed) : random(seed) {}

    std::string Make() {
        std::string text;
        const bool latin1 = Chance(4);
        if (latin1) {
            text += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
        } else if (Chance(2)) {
            text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        }
        if (Chance(3)) {
            text += "<!-- a library configuration -->\n";
        }
        text += "<Quarninformation";
        std::vector<std::string> attributes;
        for (const Key& key : kKeys) {
            if (Chance(4) != 0 || Chance(2) == 0) {
                attributes.push_back(Attribute(key.name, Value(key.kind)));
            }
        }
        for (const char* unknown : {"Symbol_Name_Attribute_ID", "Over_Stock_Class_ID", "note"}) {
            if (Chance(5) == 0) {
                attributes.push_back(Attribute(unknown, Value(Kind::Class)));
            }
        }
        if (!attributes.empty() && Chance(6) == 0) {
            attributes.push_back(attributes[Pick(attributes.size())]);  // given twice
        }
        std::shuffle(attributes.begin(), attributes.end(), random);
        for (const std::string& attribute : attributes) {
            text += (Chance(3) == 0 ? "\n    " : " ") + attribute;
        }
        const std::string content = Content();
        text += content.empty() ? "/>\n" : ">" + content + "</Quarninformation>\n";
        if (Chance(4) == 0) {
            text += "<!-- end -->\n";
        }
        if (Chance(3) == 0) {
            text = WithCrLf(text);
        }
        return latin1 ? Latin1(text) : text;
    }

private:
    enum class Kind { Class, Instance, Folder, Integer, ClassList, FolderList };
    struct Key {
        const char* name;
        Kind kind;
    };
    static constexpr Key kKeys[] = {
        {"Classification_Root_ID", Kind::Class},
        {"Equipment_Name_Attribute_ID", Kind::Integer},
        {"Proxy_Attribute_ID", Kind::Integer},
        {"Line_Type_Folder", Kind::FolderList},
        {"Pipe_Stock_Class_ID", Kind::ClassList},
        {"Pipe_Stock_Name_Attribute_ID", Kind::Integer},
        {"Tee_Class_ID", Kind::ClassList},
        {"Generic_Tee_Instance_ID", Kind::Instance},
        {"Generic_Instrument_Tee_Instance_ID", Kind::Instance},
        {"Generic_Instrument_Piping_Tee_Instance_ID", Kind::Instance},
        {"Nozzle_Class_ID", Kind::ClassList},
        {"Generic_Nozzle_Instance_ID", Kind::Instance},
        {"Generic_Instrument_Nozzle_Instance_ID", Kind::Instance},
        {"Instrumentation_Class_ID", Kind::ClassList},
        {"Generic_Instrumentation_Instance_ID", Kind::Instance},
        {"Specification_Folder", Kind::Folder},
    };

    int Chance(int sides) { return static_cast<int>(random() % static_cast<unsigned>(sides)); }
    std::size_t Pick(std::size_t size) { return random() % size; }

    template <std::size_t N>
    const char* OneOf(const char* const (&choices)[N]) {
        return choices[Pick(N)];
    }

    // As an XML attribute holds it: the escapes, and sometimes references, in place; a control
    // raw (which the parse reads as a space) or as a reference (which it reads as itself).
    std::string Attribute(const std::string& name, const std::string& value) {
        const char quote = Chance(4) == 0 ? '\'' : '"';
        std::string escaped;
        for (const char c : value) {
            if (static_cast<unsigned char>(c) < 0x20 && Chance(2) == 0) {
                escaped += "&#" + std::to_string(static_cast<int>(c)) + ";";
            } else if (c == '&' && Chance(2) == 0) {
                escaped += "&#38;";
            } else if (c == '&') {
                escaped += "&amp;";
            } else if (c == '<') {
                escaped += "&lt;";
            } else if (c == quote) {
                escaped += quote == '"' ? "&quot;" : "&apos;";
            } else {
                escaped += c;
            }
        }
        return name + "=" + quote + escaped + quote;
    }

    // An id the server has for the key's kind, now and then one it does not have.
    std::string Id(Kind kind) {
        if (Chance(8) == 0) {
            return Chance(2) == 0 ? "" : "GONE";
        }
        switch (kind) {
            case Kind::Instance:
                return OneOf(kObjects);
            case Kind::Folder:
            case Kind::FolderList:
                return OneOf(kFolders);
            default:
                return OneOf(kClasses);
        }
    }

    // A list's ids hold no separator: the older format could not say them.
    std::string ListId(Kind kind) {
        for (;;) {
            const std::string id = Id(kind);
            if (id.find_first_of(", \t\n\r") == std::string::npos) {
                return id;
            }
        }
    }

    std::string Value(Kind kind) {
        static const char* const kIntegers[] = {"1001", " 42 ",       "+7",   "-3",  "x",
                                                "",     "2147483648", "0010", "1 2", "\t5\n"};
        // Controls as the file writes them: raw or as references (Attribute).
        static const char* const kSeparators[] = {",", " ", ", ", "\t", "\n", "\r", ",,", " ,"};
        if (kind == Kind::Integer) {
            return OneOf(kIntegers);
        }
        if (kind != Kind::ClassList && kind != Kind::FolderList) {
            return Id(kind);
        }
        std::string list = Chance(3) == 0 ? OneOf(kSeparators) : "";
        for (int count = Chance(4); count > 0; --count) {
            list += ListId(kind);
            list += count > 1 || Chance(3) == 0 ? OneOf(kSeparators) : "";
        }
        return list;
    }

    std::string Content() {
        static const char* const kNodes[] = {
            "<!-- kept -->",
            "<Hidden_Class_List><Class ID=\"PID_TEES\"/></Hidden_Class_List>",
            "<Over_Stock_Class_List><Class ID=\"PID_TEES\"/></Over_Stock_Class_List>",
            "<Tee_Class_List><Class ID=\"PID_NOZZLES\"/></Tee_Class_List>",
            "<Classification_Root_ID>PID_TEES</Classification_Root_ID>",
            "<Other a=\"1\"/>",
            "<?app data?>",
            "\n  "};
        std::string content;
        for (int count = Chance(3) == 0 ? Chance(4) : 0; count > 0; --count) {
            content += OneOf(kNodes);
        }
        return content;
    }

    static std::string WithCrLf(const std::string& text) {
        std::string converted;
        for (const char c : text) {
            converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        return converted;
    }

    // UTF-8 text as Latin-1 bytes, what Latin-1 cannot hold as a character reference (whose
    // text then stands in an attribute value, as it does in the UTF-8 files).
    static std::string Latin1(const std::string& utf8) {
        std::string bytes;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            if (lead < 0x80) {
                bytes += utf8[i];
            } else if ((lead >> 5) == 6) {
                bytes += static_cast<char>(((lead & 0x1F) << 6) | (utf8[++i] & 0x3F));
            } else {
                const unsigned code =
                    ((lead & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
                i += 2;
                bytes += "&#" + std::to_string(code) + ";";
            }
        }
        return bytes;
    }

    std::mt19937 random;
};

TEST_F(ConfigurationUpgradeTest, RandomOlderFilesReadAlike) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::string bytes = RandomOlderFile(seed).Make();
        UpgradesAlike(bytes, "seed " + std::to_string(seed));
        if (HasFailure()) {
            break;
        }
    }
}

// Before instrumentation the current format hides the root's actuator classes, which the older
// format did not: the one difference in what is read, and the upgrade says so.
TEST_F(ConfigurationUpgradeTest, ActuatorHidingBeforeInstrumentationIsNoted) {
    UseServer("[5, 2, 6]");
    const std::string bytes =
        "<Quarninformation Classification_Root_ID=\"PID_ROOT\" Tee_Class_ID=\"PID_TEES\"/>";
    const ConfigurationUpgrade upgrade = ConfigurationUpgrade::Of(bytes);
    auto older = ManagedMembers(tree.Write("older.xml", bytes));
    auto current = ManagedMembers(tree.Write("current.xml", upgrade.text));
    EXPECT_EQ(older["hiddenClassIds"], "");
    EXPECT_EQ(current["hiddenClassIds"], "\"PID_Actuator_Pneumatic\" ");
    older.erase("hiddenClassIds");
    current.erase("hiddenClassIds");
    EXPECT_EQ(current, older);
    EXPECT_THAT(NoteMessages(upgrade), Contains(HasSubstr("hides the child classes")));
}

TEST(ConfigurationUpgrade, FilesItCannotUpgradeSayWhy) {
    struct Case {
        const char* bytes;
        Outcome outcome;
        std::string problem;
        std::optional<int> line;
    };
    const Case cases[] = {
        {"<PIDQuarnLibraryConfiguration/>", Outcome::AlreadyCurrent, "", std::nullopt},
        {"<?xml version=\"1.0\"?>\n\n<DiagrammingConfiguration/>", Outcome::OtherRoot,
         "DiagrammingConfiguration", 3},
        {"<Quarninformation\n a=\"1\">\n<b></c>", Outcome::NotWellFormed, "Start-end tags mismatch",
         3},
        {"", Outcome::NotWellFormed, "No document element found", 1},
    };
    for (const Case& c : cases) {
        const ConfigurationUpgrade upgrade = ConfigurationUpgrade::Of(c.bytes);
        EXPECT_EQ(upgrade.outcome, c.outcome) << c.bytes;
        EXPECT_EQ(upgrade.problem, c.problem) << c.bytes;
        EXPECT_EQ(upgrade.line, c.line) << c.bytes;
        EXPECT_TRUE(upgrade.text.empty()) << c.bytes;
    }
}

}  // namespace

// Class-definition files and the connection attribute descriptors built from them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "configuration/ConfigurationTestSupport.h"
#include "host/reference/Preferences.h"
#include "schematicreuso/no/ind/SchematicReuso_ClassDefinitionReader.h"
#include "support/TempTree.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Vantor::UString;
using Vantor::Reference::Preferences;
using Vantor::SchematicReuso::ClassDefinitionReader;
using Vantor::SchematicReuso::SchematicApp;

std::string ClassDefinition(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<ClassDefinition>\n" + body + "\n</ClassDefinition>\n";
}

// Names go into the markup unescaped, so callers must pass plain text without quotes, "&" or "<".
std::string Instances(std::initializer_list<std::string> displayNames) {
    std::string body = "<InstanceCatalog>";
    for (const std::string& name : displayNames) {
        body += "<Instance DISPLAY_NAME=\"" + name + "\"/>";
    }
    return body + "</InstanceCatalog>";
}

// The type is a fixed filler; the tests expect descriptor type 5 in spite of it.
std::string Definition(const std::string& name, const std::string& path) {
    return "<AttributeDefinition name=\"" + name + "\" type=\"ignored\"><Path>" + path +
           "</Path></AttributeDefinition>";
}

std::string Discipline(const std::string& name, const std::string& definitions) {
    return "<Discipline><Name>" + name + "</Name><Connection>" + definitions +
           "</Connection></Discipline>";
}

// Converts to UTF-8 std::string, so that the matchers can compare with plain literals and print
// readable differences.
std::vector<std::string> Names(const Vantor::Attr::DescVector& descriptors) {
    std::vector<std::string> names;
    for (const auto& descriptor : descriptors) {
        names.push_back(descriptor.GetName().utf8());
    }
    return names;
}

std::vector<std::string> Values(const Vantor::Attr::Desc& descriptor) {
    std::vector<std::string> values;
    for (const UString& value : descriptor.GetValueList()) {
        values.push_back(value.utf8());
    }
    return values;
}

// The instances stand before the catalog that declares their attributes, so a reader working
// strictly in file order could not yet tell that Phase is an ordinary attribute and CODE a system
// one.
TEST(ClassDefinitionReader, ReadsDeclarationsBeforeInstancesWhateverTheFileOrder) {
    ReusoTest::TempTree tree;
    const std::string file = tree.Write(
        "fluids.xml",
        ClassDefinition("<InstanceCatalog>"
                        "<Instance DISPLAY_NAME=\"PW\" CODE=\"pw\" Phase=\"Liquid\"/>"
                        "<Instance CODE=\"st\"/></InstanceCatalog>"
                        "<AttributeCatalog><Attribute name=\"Phase\" type=\"String\"/>"
                        "<SystemAttribute name=\"CODE\" type=\"Key\"/></AttributeCatalog>"
                        "<ClassCatalog><Class name=\"Fluid\"/><Class name=\"Second\"/>"
                        "</ClassCatalog>"));
    ClassDefinitionReader reader(file);
    reader.Read();

    // The file lists two classes; the first one gives the name.
    EXPECT_EQ(reader.GetClassName(), "Fluid");
    ASSERT_EQ(reader.GetSystemAttributes().size(), 1u);
    EXPECT_EQ(reader.GetSystemAttributes()[0].type, "Key");
    ASSERT_EQ(reader.GetAttributes().size(), 1u);
    EXPECT_EQ(reader.GetAttributes()[0].name, "Phase");
    ASSERT_EQ(reader.GetInstances().size(), 2u);
    const auto& water = reader.GetInstances()[0];
    // DISPLAY_NAME is in neither list of values, as the catalog does not declare it.
    EXPECT_EQ(water.systemAttributeValues,
              (std::vector<std::pair<UString, UString>>{{"CODE", "pw"}}));
    EXPECT_EQ(water.attributeValues,
              (std::vector<std::pair<UString, UString>>{{"Phase", "Liquid"}}));
    // The second instance has no Phase, yet the declared attribute still appears, with an empty
    // value.
    EXPECT_EQ(reader.GetInstances()[1].attributeValues,
              (std::vector<std::pair<UString, UString>>{{"Phase", ""}}));

    // Starts with an entry of its own to show that the call appends and does not replace.
    std::vector<UString> names{"kept"};
    reader.GetInstanceDisplayNames(names);
    EXPECT_THAT(names, ElementsAre("kept", "PW", "")) << "appends; no DISPLAY_NAME is empty";

    // In this mode the instances are still kept, but without their attribute values.
    ClassDefinitionReader namesOnly(file, ClassDefinitionReader::Contents::DisplayNames);
    namesOnly.Read();
    ASSERT_EQ(namesOnly.GetInstances().size(), 2u);
    EXPECT_TRUE(namesOnly.GetInstances()[0].attributeValues.empty());
    EXPECT_TRUE(namesOnly.GetInstances()[0].systemAttributeValues.empty());
    names.clear();
    namesOnly.GetInstanceDisplayNames(names);
    EXPECT_THAT(names, ElementsAre("PW", ""));

    // ReadDisplayNames passes each name to the callback and stores no instance, while the class
    // name is still read.
    ClassDefinitionReader streamed(file, ClassDefinitionReader::Contents::DisplayNames);
    std::vector<UString> taken;
    streamed.ReadDisplayNames([&taken](UString name) { taken.push_back(std::move(name)); });
    EXPECT_THAT(taken, ElementsAre("PW", "")) << "handed over in file order, none kept";
    EXPECT_TRUE(streamed.GetInstances().empty());
    EXPECT_EQ(streamed.GetClassName(), "Fluid");
}

TEST(ClassDefinitionReader, OtherRootMissingAndBrokenFilesLeaveItEmpty) {
    ReusoTest::TempTree tree;
    struct Case {
        std::string file;
        std::vector<int> codes;
    };
    // A well-formed file with another root is passed over silently, so it expects no code; the
    // missing file and the one with unclosed elements each expect exactly one.
    const Case cases[] = {
        {tree.Write("other.xml", "<Classes><Instance DISPLAY_NAME=\"x\"/></Classes>"), {}},
        {tree.Path("missing.xml"), {4720008}},
        {tree.Write("broken.xml", "<ClassDefinition>\n<InstanceCatalog>\n"), {70055010}},
    };
    for (const Case& c : cases) {
        // The recorded displays outlive a single reader, so each case starts from an empty record.
        Vantor::Reference::Diagnostics::Clear();
        ClassDefinitionReader reader(c.file);
        reader.Read();
        EXPECT_TRUE(reader.GetInstances().empty()) << c.file;
        EXPECT_EQ(ReusoTest::DisplayedErrorCodes(), c.codes) << c.file;
        // Each reported text must name the file concerned; for the silent case the loop has
        // nothing to check.
        for (const std::string& text : ReusoTest::DisplayedTexts()) {
            EXPECT_THAT(text, HasSubstr(c.file));
        }

        // Cleared again, or the codes of the first reading would be counted together with those of
        // the second.
        Vantor::Reference::Diagnostics::Clear();
        int taken = 0;
        ClassDefinitionReader(c.file).ReadDisplayNames([&taken](const UString&) { ++taken; });
        EXPECT_EQ(taken, 0) << c.file;
        EXPECT_EQ(ReusoTest::DisplayedErrorCodes(), c.codes) << "reported alike: " << c.file;
    }
}

// Gives each test its own folder tree and a configuration of three disciplines, two of whose names
// differ only in case.
class ConnectionAttributes : public testing::Test {
protected:
    void SetUp() override {
        // PW stands in both fluid files, so the tests can see whether duplicates survive, and the
        // file names fix the order expected of the values.
        tree.Write("fluids/a_process.xml", ClassDefinition(Instances({"PW", "ST"})));
        tree.Write("fluids/b_utility.xml", ClassDefinition(Instances({"IA", "PW"})));
        // Lies among the definitions to show that it adds no values and causes no error.
        tree.Write("fluids/notes.txt", "not a class definition");
        tree.Write("signals/signals.xml", ClassDefinition(Instances({"Electric"})));
        tree.Folder("empty");
        const std::string configuration =
            "<DiagrammingConfiguration><Disciplines>" +
            Discipline("Piping", Definition("Fluid", tree.Path("fluids")) +
                                     Definition("Insulation", tree.Path("empty")) +
                                     Definition("Free text", "")) +
            Discipline("Instrumentation", Definition("Signal", tree.Path("signals"))) +
            Discipline("piping", Definition("Second piping", tree.Path("signals"))) +
            "</Disciplines></DiagrammingConfiguration>";
        // Must be set before RegisteredApp below, because registering is what makes the
        // application read its configuration.
        Preferences::SetString("Schematic_Library_ConfigurationFile_WIN",
                               tree.Write("plant.xml", configuration));
        app = &ReusoTest::RegisteredApp();
    }

    ReusoTest::TempTree tree;
    // Points to the singleton shared by all tests; the fixture does not own it.
    SchematicApp* app = nullptr;
};

TEST_F(ConnectionAttributes, EmptyDisciplineGivesAllInListOrderWithFileValuesInOrder) {
    Vantor::Attr::DescVector descriptors;
    // An empty name selects every discipline, so the five definitions come in the order of the
    // configuration.
    app->GetConnectionAttributeDefinitions("", descriptors);
    ASSERT_THAT(Names(descriptors),
                ElementsAre("Fluid", "Insulation", "Free text", "Signal", "Second piping"));
    // a_process.xml gives PW and ST, then b_utility.xml gives IA and PW; the repeated PW is not
    // merged.
    EXPECT_THAT(Values(descriptors[0]), ElementsAre("PW", "ST", "IA", "PW"));
    // An existing folder without files and, on the next line, an empty path both give a descriptor
    // without values.
    EXPECT_TRUE(Values(descriptors[1]).empty());
    EXPECT_TRUE(Values(descriptors[2]).empty());
    EXPECT_EQ(static_cast<int>(descriptors[0].GetType()), 5);
}

TEST_F(ConnectionAttributes, NameIgnoresCaseTakesEverySameNamedDisciplineAndAppends) {
    Vantor::Attr::DescVector descriptors;
    // Asks in upper case for a discipline written "Instrumentation".
    app->GetConnectionAttributeDefinitions("INSTRUMENTATION", descriptors);
    app->GetConnectionAttributeDefinitions("Piping", descriptors);
    // Signal comes from the first call. The second appends the three definitions of "Piping" and
    // the one of "piping", which makes five.
    EXPECT_THAT(Names(descriptors),
                ElementsAre("Signal", "Fluid", "Insulation", "Free text", "Second piping"));

    // An unknown discipline adds nothing and leaves the earlier entries alone.
    app->GetConnectionAttributeDefinitions("Electrical", descriptors);
    EXPECT_EQ(descriptors.size(), 5u);
}

TEST_F(ConnectionAttributes, BrokenFileIsReportedAndTheOtherFilesStillGiveValues) {
    const std::string broken = tree.Write("fluids/c_broken.xml", "<ClassDefinition>\n<Inst");
    Vantor::Attr::DescVector descriptors;
    app->GetConnectionAttributeDefinitions("Piping", descriptors);
    // The same values as without the broken file: it adds none and does not stop the others.
    EXPECT_THAT(Values(descriptors[0]), ElementsAre("PW", "ST", "IA", "PW"));
    EXPECT_THAT(ReusoTest::DisplayedErrorCodes(), ElementsAre(70055010));
    EXPECT_THAT(ReusoTest::DisplayedTexts()[0], HasSubstr(broken));
    EXPECT_THAT(ReusoTest::DisplayedTexts()[0], HasSubstr("line 2"));
}

TEST_F(ConnectionAttributes, FilesAreReadAgainOnEveryCall) {
    Vantor::Attr::DescVector first;
    app->GetConnectionAttributeDefinitions("Instrumentation", first);
    // Overwrites the same file without registering again, so only a fresh reading can yield the
    // new value.
    tree.Write("signals/signals.xml", ClassDefinition(Instances({"Pneumatic"})));
    Vantor::Attr::DescVector second;
    app->GetConnectionAttributeDefinitions("Instrumentation", second);
    // The earlier result keeps its own values and is not changed by the later call.
    EXPECT_THAT(Values(first[0]), ElementsAre("Electric"));
    EXPECT_THAT(Values(second[0]), ElementsAre("Pneumatic"));
}

}  // namespace

// The schematic library configuration reader on arbitrary files. Each input is read into an
// application of its own (the singleton would keep every discipline it ever read, and leak
// checking would have to go), and what the reader gives must be what a second reading with
// pugixml finds (XmlOracle.h): the disciplines with their fittings, line-type paths and
// attribute definitions, the library block's variables, and for a file that is not
// well-formed one error display naming the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "XmlOracle.h"
#include "host/reference/Diagnostics.h"
#include "host/reference/ProcessEnvironment.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"
#include "schematicreuso/no/ind/SchematicReuso_XmlFile.h"

namespace {

namespace Oracle = ReusoFuzz::XmlOracle;
using ReusoFuzz::Require;
using Vantor::UString;
using Vantor::SchematicReuso::DisciplineData;
using Vantor::SchematicReuso::SchematicApp;

// Adds nothing to its base; it gives the harness a type it can create on the stack, so that what
// one input reads is destroyed with it.
class FreshApplication : public SchematicApp {};

// Returns the same "(unset)" text that is put into the variables before each run, so a variable
// left alone and one removed from the environment compare alike. The value is copied, because a
// later change to the environment may invalidate the pointer from getenv.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(unset)";
}

// C-string semantics: what the host's environment keeps of a text.
std::string UpToNul(const std::string& text) {
    // With no NUL, find gives npos and the whole text is kept; "lib\0x" is cut to "lib". Without
    // the cut, an expected text holding a NUL could not equal what getenv returns.
    return text.substr(0, text.find('\0'));
}

void RequireDiscipline(const DisciplineData& read, pugi::xml_node expected) {
    Require(read.name == UString(Oracle::ChildText(expected, "Name")), "discipline name");
    const auto fittings = Oracle::Named(Oracle::Child(expected, "Fittings"), "Fitting");
    // The counts are required equal before the loop, which indexes the reader's list by the length
    // of the expected one. The attribute definitions below follow the same order.
    Require(read.fittings.size() == fittings.size(), "fitting count");
    for (std::size_t i = 0; i < fittings.size(); ++i) {
        Require(
            read.fittings[i].name == UString(Oracle::Attribute(fittings[i], "name")) &&
                read.fittings[i].generic == UString(Oracle::ChildText(fittings[i], "Generic")) &&
                read.fittings[i].path == UString(Oracle::ChildText(fittings[i], "Path")),
            "fitting " + std::to_string(i));
    }
    // The one Connection block supplies both the line-type path and the attribute definitions.
    const pugi::xml_node connection = Oracle::Child(expected, "Connection");
    Require(read.lineTypePath == UString(Oracle::ChildText(connection, "LineTypePath")),
            "line-type path");
    const auto definitions = Oracle::Named(connection, "AttributeDefinition");
    Require(read.attributeDefinitions.size() == definitions.size(), "attribute definition count");
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const auto& definition = read.attributeDefinitions[i];
        Require(definition.name == UString(Oracle::Attribute(definitions[i], "name")) &&
                    definition.type == UString(Oracle::Attribute(definitions[i], "type")) &&
                    definition.path == UString(Oracle::ChildText(definitions[i], "Path")),
                "attribute definition " + std::to_string(i));
    }
}

void RequireRefused(int result, const std::string& path, const FreshApplication& app) {
    const auto& displays = Vantor::Reference::Diagnostics::Displays();
    Require(result == Vantor::SchematicReuso::XmlFile::UnreadableFileCode,
            "a file that is not well-formed is reported as unreadable");
    // The size test comes first so that displays[0] is touched only when it exists. The display
    // must carry the same code the reader returned.
    Require(displays.size() == 1 && displays[0].code == result &&
                displays[0].text.find(path) != std::string::npos,
            "one error display, naming the file");
    Require(app.GetDisciplineData().empty(), "nothing read from a file that does not parse");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ReusoFuzz::WriteInput("configuration.xml", data, size);
    // Variables a library block sets, unset again so that each input shows its own.
    ::setenv("SCHEMATIC_LIBRARY_CONFIG_FILE", "(unset)", 1);
    ::setenv("SCHEMATIC_LIBRARY_DIR", "(unset)", 1);
    {
        // Lives in an inner block, so the application is destroyed before the displays and
        // environment assignments are cleared below.
        FreshApplication app;
        const int result = app.ReadSchematicLibraryConfigureFile(path);
        // Reads the same file from disk as the application did. A null document means it is not
        // well-formed, and that alone decides which set of checks applies.
        const auto document = Oracle::Parse(path);
        if (document == nullptr) {
            RequireRefused(result, path, app);
        } else {
            Require(result == 0, "a well-formed file reads without an error");
            Require(Vantor::Reference::Diagnostics::Displays().empty(), "nothing displayed");
            const pugi::xml_node root = Oracle::Root(*document);
            // A well-formed file with another root is not an error: it must read with result 0 and
            // show nothing, but give no disciplines and leave both variables alone.
            const bool configuration = std::string(root.name()) == "DiagrammingConfiguration";
            const auto expected =
                configuration ? Oracle::Named(Oracle::Child(root, "Disciplines"), "Discipline")
                              : std::vector<pugi::xml_node>();
            const auto disciplines = app.GetDisciplineData();
            Require(disciplines.size() == expected.size(), "discipline count");
            const std::vector<UString> names = app.GetDisciplines();
            // Both lists are held to the expected length before the loop indexes them side by
            // side.
            Require(names.size() == expected.size(), "discipline names listed");
            for (std::size_t i = 0; i < expected.size(); ++i) {
                RequireDiscipline(*disciplines[i], expected[i]);
                Require(names[i] == disciplines[i]->name, "names in file order");
            }
            const pugi::xml_node library =
                configuration ? Oracle::Child(root, "Library") : pugi::xml_node();
            // Without a Library block the text set before the run must survive. With one, the
            // variable must hold the block's own text up to any NUL.
            const std::string config =
                library ? UpToNul(Oracle::ChildText(library, "Config")) : "(unset)";
            const std::string folder =
                library ? UpToNul(Oracle::ChildText(library, "Path")) : "(unset)";
            Require(Variable("SCHEMATIC_LIBRARY_CONFIG_FILE") == config &&
                        Variable("SCHEMATIC_LIBRARY_DIR") == folder,
                    "the library block's variables");
        }
    }
    // Displays outlive the application, so they are emptied for the next input: left in place, one
    // malformed file would make the next well-formed one fail the "nothing displayed" check, and a
    // second malformed one would find two displays where one is required.
    Vantor::Reference::Diagnostics::Clear();
    Vantor::Reference::ProcessEnvironment::ClearAssignments();
    return 0;
}

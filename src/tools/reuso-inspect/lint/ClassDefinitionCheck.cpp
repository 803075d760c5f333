/*
 * Gathers the DISPLAY_NAME values that the class-definition files of one folder give to a
 * connection attribute and warns where they are missing or repeated. Each file goes through
 * DocumentCheck, which reports what is wrong with the file itself, while one set shared by the
 * whole folder shows repeats across files as well as within one.
 */
#include "ClassDefinitionCheck.h"

#include <set>

#include "DocumentCheck.h"
#include "host/files/FileTypes.h"
#include "host/reuseutils/FolderFiles.h"

namespace ReusoInspect {

namespace {

constexpr const char* kWhat = "class-definition file";

}  // namespace

void ClassDefinitionCheck::CheckFolder(const std::string& folder, const Place& namedAt,
                                       const std::string& attribute) {
    const std::vector<std::string> names =
        Vantor::Cavel::Core::FileNamesOfType(folder, Vantor::Files::FileTypes::PartFile);
    if (names.empty()) {
        context.findings.Warning("empty-folder", namedAt,
                                 "the folder " + folder + " of " + attribute +
                                     " holds no class-definition file, so the attribute has "
                                     "no values");
    }
    std::set<std::string> values;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        // The role is set before the file is opened, so a file that then fails to parse or has
        // another root has it too.
        context.folders.SetOtherRole(path);
        const LibraryFile* file = DocumentCheck(context).Open(path, kWhat, {"ClassDefinition"});
        if (file == nullptr) {
            continue;
        }
        for (const pugi::xml_node instance :
             file->Root().child("InstanceCatalog").children("Instance")) {
            const Place place = LintContext::At(path, *file, instance);
            const pugi::xml_attribute displayName = instance.attribute("DISPLAY_NAME");
            // Tests for the attribute, not its text: DISPLAY_NAME="" is present and enters the set
            // like any other value.
            if (!displayName) {
                context.findings.Warning(
                    "empty-value", place,
                    "an instance without DISPLAY_NAME gives " + attribute + " an empty value");
            } else if (!values.insert(displayName.value()).second) {
                // With the values A, B, A only the third instance is warned about, at its own
                // place.
                context.findings.Warning("duplicate-entry", place,
                                         "the value \"" + std::string(displayName.value()) +
                                             "\" of " + attribute + " is given twice");
            }
        }
    }
}

}  // namespace ReusoInspect

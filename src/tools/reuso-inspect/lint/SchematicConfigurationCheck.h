#pragma once
// The check of a schematic library configuration file (root DiagrammingConfiguration), read
// as the application reads it:
//   - Library: Config names the library configuration file (it must exist, parse and have the
//     root LibraryConfiguration, the file the host registers for the application), Path
//     the library folder (it must exist; its symbol files are checked);
//   - each Discipline (a name given twice is a warning: lookups take the first, so the
//     fittings of the second are not judged), its Fittings (a kind given twice is a
//     warning, and the second, which the application ignores, is not judged), each
//     fitting's Generic (native: a file that must exist; managed: an instance the server
//     must have) and Path (folders that must exist), its Connection's LineTypePath
//     (line-type folders) and AttributeDefinitions (a name given twice is a warning; Path,
//     used as written, a folder of class-definition files).
// Environment references are expanded as the host expands them (NamedPaths).

#include <string>

#include "LintContext.h"

namespace ReusoInspect {

class SchematicConfigurationCheck {
public:
    // managedSource: the application reads a managed library configuration, so generic
    // fittings are server instances and native folders hold no symbols it lists.
    SchematicConfigurationCheck(LintContext& context, bool managedSource)
        : context(context), managedSource(managedSource) {}

    // Checks the parsed file at path; the number of Discipline elements it holds.
    int Check(const std::string& path, const LibraryFile& file);

private:
    struct Element {
        const std::string& path;
        const LibraryFile& file;
        pugi::xml_node node;

        Place At(pugi::xml_node other) const { return LintContext::At(path, file, other); }
    };

    void CheckLibrary(const Element& library);
    // fittingsUsed: no discipline of the name came before, so the application may use these.
    void CheckDiscipline(const Element& discipline, const std::string& name, bool fittingsUsed);
    void CheckFitting(const Element& fitting, const std::string& label);
    void CheckConnection(const Element& connection, const std::string& discipline);
    void CheckAttributeDefinition(const Element& definition, const std::string& discipline);
    // Folders of native symbols are read only when the application lists them.
    void AddSymbolFolder(const std::string& folder, FolderUse use);
    void AddSymbolFile(const std::string& file, FolderUse use);

    LintContext& context;
    bool managedSource;
};

}  // namespace ReusoInspect

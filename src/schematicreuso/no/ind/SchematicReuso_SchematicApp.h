#pragma once
// The schematic application: the one Application of the process, created on
// first use by GetInstance and never destroyed. It adds the disciplines of the
// schematic library configuration file and listens to the symbol designer.

#include <vector>

#include "host/attr/AttrDesc.h"
#include "host/core/SharedPtr.h"
#include "host/diagramminglibauthor/IEventListener.h"
#include "host/xml/BRIXXML.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_DisciplineData.h"

namespace Vantor::SchematicReuso {

class SchematicApp : public Application, public DiagrammingLibAuthor::IEventListener {
public:
    // The singleton, created on the first call. Not thread-safe: the first call
    // must not come from two threads at once. If creation throws, nothing is kept
    // and the next call tries again.
    static SchematicApp* GetInstance();

    ~SchematicApp() override;
    SchematicApp(const SchematicApp&) = delete;
    SchematicApp& operator=(const SchematicApp&) = delete;

    // The schematic library configuration file: downloaded from the managed
    // server when the rule preference is 0 in managed mode, else the expanded
    // native preference. Cached for the process while the file stays in place.
    void GetSchematicLibraryConfigureFile(UString& path) const;
    // Reads one schematic library configuration file into the environment, the
    // environment table and the discipline list. 0, or the code of the error it
    // reported (a missing or unreadable file).
    int ReadSchematicLibraryConfigureFile(UString path);
    // Appends the connection attribute descriptors of the disciplines named
    // discipline (all of them for the empty name), with the display names of the
    // instances of their class-definition files as allowed values. Reads the
    // files anew on every call.
    void GetConnectionAttributeDefinitions(const UString& discipline,
                                           Attr::DescVector& definitions) const;

    // The names of the disciplines of the configuration file, in file order.
    std::vector<UString> GetDisciplines() const override;
    // The preference "Schematic_DefaultDiscipline", or "Piping" while it is empty.
    UString GetInitialDiscipline() const override;
    std::vector<UString> GetSpecificationNamesForDiscipline(int discipline) const override;
    UString GetPIDLibraryConfigureFile(UString& scratch) const override;
    bool UseQuarnLibraryConfiguration() const override;
    // The connection line types of the disciplines named disciplineName (letter
    // case ignored; all for the empty name), read from their line-type
    // directories on every call; the assigned line types when there are none.
    UStringNoCaseMap GetConnectionLineTypes(const UString& disciplineName) override;
    // Native mode: the port symbols of the nozzle directories, an equipment file
    // listed as its objects; managed mode: as Application.
    UStringNoCaseMap GetPortEquipments() override;
    // The symbol-in-file ids of the objects an equipment file holds, its main
    // object first; empty for a file without objects.
    std::vector<UString> GetSymbolIdsOfEquipments(const UString& symbolFile) override;
    // An equipment file shows as its objects outside the symbol designer and as itself
    // inside it; other symbols are hidden when a relationship node of the current
    // specification has no row for them.
    bool IsICOFilterOut(const UString& symbolId) override;
    // Hides a file that is no member view item or lies inside a tee directory.
    bool IsFileFilterOut(const UString& file) override;
    bool IsValidPartSymbol(const UString& symbolId) override;
    // The schematic application always offers pipe specifications.
    bool IsSpecificationAvailable() const override { return true; }

    // Attaches to (detaches from) the symbol designer, then activates (deactivates)
    // the routing side in managed mode with a classification root.
    bool Activate() override;
    bool Deactivate() override;

    // The designer saved a symbol: what was cached for it is forgotten.
    void OnSymbolSaved(const DiagrammingLibAuthor::SymbolDesignerListenerData& data) override;

    // A copy of the discipline list (for inspection).
    std::vector<SharedPtr<DisciplineData>> GetDisciplineData() const { return disciplines; }
    // The object name under which the specification's rows know a symbol, from its id and
    // the id's split into a file part and an object name (for IsICOFilterOut, and for
    // inspection: what the rows were searched for).
    UString RowNameOf(const UString& symbolId, const UString& file,
                      const UString& objectName) const;

protected:
    // The host only ever gets the singleton; a harness that must read many files, each into
    // an application of its own, derives from the class.
    SchematicApp();
    void ReadApplicationData() override;

private:
    void ProcessDisciplineData();
    UString GetGenericSymbolId(const UString& fittingKind) const;
    UString GetGenericSymbolPath(const UString& fittingKind) const;
    const FittingEntry* FindInitialFitting(const UString& fittingKind) const;
    void ReadDiscipline(XERCES_DOM_node* node);

    std::vector<SharedPtr<DisciplineData>> disciplines;
};

}  // namespace Vantor::SchematicReuso

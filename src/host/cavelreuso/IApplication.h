/*
 * Lets the host ask any application the same questions through one base pointer, as the
 * application registry stores it. Listings come back as maps or vectors by value, symbols are
 * named by text ids, and classification objects and attribute definitions travel as shared
 * pointers. A few operations also write through a reference argument, so their answer is not only
 * the return value.
 */
#pragma once
// The schematic and routing side's view of an application: line types, pipe
// stocks and specifications, disciplines, symbol attributes. The virtual
// operations are in the order of the host's virtual table. Every operation has
// the host's own default body, which gives the empty answer; an application
// overrides the ones it answers.

#include <map>
#include <vector>

#include "host/core/SharedPtr.h"
#include "host/core/UString.h"
#include "host/core/UStringContainers.h"

namespace Vantor::Classification {
// Declarations are enough here, because the types appear only inside shared pointers and a vector
// reference; code that reads their members or fills the vector needs the full definitions.
class IClassificationObject;
class ClassificationAttribute;
}  // namespace Vantor::Classification
namespace Vantor::Routing {
class AttributeRelationship;
}

namespace Vantor::CavelReuso {

class IApplication {
public:
    using ObjectPtr = SharedPtr<Classification::IClassificationObject>;
    using AttributePtr = SharedPtr<Classification::ClassificationAttribute>;

    // Virtual, so that deleting an application through this base runs the derived destructor.
    virtual ~IApplication();

    // Inserting, removing or moving an operation from here on shifts the table slots after it, and
    // callers built against the old order would reach the wrong function.
    virtual UString GetAppName() const;
    virtual UString GetAppDisplayName() const;
    virtual bool GetPipeSpecUseNativeFolder() const;
    virtual UString GetPipeSpecNativeFolder() const;
    virtual UString GetPipeSpecQuarnFolder() const;
    // Keys that differ only in ASCII case are one entry: after inserting "Water", inserting
    // "WATER" leaves the map at one element.
    virtual UStringNoCaseMap GetLineTypes(bool all);
    virtual UStringNoCaseMap GetConnectionLineTypes(const UString& disciplineName);
    virtual UStringNoCaseMap GetPipeStocks(const UString& disciplineName);
    // The specification comes before the discipline; both are texts, so swapped arguments still
    // compile.
    virtual UStringNoCaseMap GetPipeStocksWithSpecification(const UString& specificationId,
                                                            const UString& disciplineName);
    virtual UStringNoCaseMap GetOverStocks();
    virtual std::vector<UString> GetDisciplines() const;
    virtual UString GetInitialDiscipline() const;
    virtual UString GetSymbolId(const ObjectPtr& object);
    // The class id goes first, matching the order of the two parts in a classified symbol id.
    virtual UString CombineSymbolId(const UString& classId, const UString& objectId) const;
    virtual UString GetSymbolICODisplayName(const UString& symbolId);
    virtual std::map<int, UString> GetSymbolAttrs(const UString& symbolId);
    virtual AttributePtr GetAttrDefinition(int attributeId);
    virtual ObjectPtr GetSymbolICO(const UString& symbolId);
    virtual ObjectPtr GetProxySymbolICO(const UString& symbolId);
    virtual UString GetSymbolXMLFile(const UString& symbolId);
    virtual UString GetSymbolImageFile(const UString& symbolId);
    virtual UString GetPIDLibraryConfigureFile(UString& scratch) const;
    virtual void ClearCacheData(const UString& symbolId);
    virtual void ClearCacheLineTypes();
    virtual void RefreshClassificationNode(const UString& classId);
    virtual UString GetClassificationRootIdForPipeSpec() const;
    virtual UString GetLibraryRootIdForPipeSpecXML() const;
    virtual UStringNoCaseMap GetPipeSpecifications(UString& markedSpecificationId);
    virtual bool SetActivePipeSpecification(const UString& specificationId, bool refresh);
    virtual void ApplyFilter();
    virtual void GetAttributeRelationships(
        const UString& specificationName, const UString& libraryNodeId,
        std::vector<Routing::AttributeRelationship>& relationships) const;
    virtual std::vector<UString> GetSpecificationNamesForDiscipline(int discipline) const;

protected:
    // Protected, so only derived classes construct or copy this part, and an application cannot be
    // sliced into a bare base by copying.
    IApplication();
    IApplication(const IApplication&);
    IApplication& operator=(const IApplication&);
};

}  // namespace Vantor::CavelReuso

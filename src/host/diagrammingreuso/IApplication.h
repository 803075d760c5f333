#pragma once
// The reuse-library navigator's view of an application: what to show or hide,
// how to name an item, where a symbol's files are, and the user's insert and
// edit actions. The virtual operations are in the order of the host's virtual
// table. Every operation has the host's own default body, which gives the empty
// answer (false, 0, an empty text or container, a null pointer, nothing done);
// an application overrides the ones it answers.

#include <vector>

#include "host/core/SharedPtr.h"
#include "host/core/UString.h"
#include "host/core/UStringContainers.h"

namespace Vantor::Classification {
class IClassificationObject;
}
namespace Vantor::ToolingUI {
class REUSONAVNavBase;
}

namespace Vantor::DiagrammingReuso {

class IApplication {
public:
    using ObjectPtr = SharedPtr<Classification::IClassificationObject>;

    virtual ~IApplication();

    virtual ObjectPtr GetProxySymbolICO(const UString& symbolId);
    virtual UString GetSymbolXMLFile(const UString& symbolId);
    virtual UString GetSymbolImageFile(const UString& symbolId);
    virtual int GetSymbolType(const UString& symbolId);
    virtual void OnSelected(const UString& symbolId);
    virtual void OnDeselected(const UString& symbolId);
    virtual void ClearCacheData(const UString& symbolId);
    virtual bool CheckReuseMemberViewItem(const ObjectPtr& object, ObjectPtr& proxy);
    virtual bool CheckReuseMemberViewItem(const UString& symbolId);
    virtual UString GetSymbolName(const UString& symbolId, const ObjectPtr& object,
                                  const UString& defaultName);
    virtual UString GetSymbolId(const ObjectPtr& object);
    virtual std::vector<UString> GetSymbolIdsOfEquipments(const UString& symbolId);
    virtual bool IsValidPartSymbol(const UString& symbolId);
    virtual void CacheSymbolFile(const std::vector<ObjectPtr>& objects);
    virtual bool IsDiagrammingMemeberItemModified(const UString& symbolId);
    virtual void AddModifiedSymbol(const UString& symbolId);
    virtual void InsertSymbol(const UString& symbolId);
    virtual void EditSymbol(const UString& symbolId);
    virtual void ApplyDefaultFilter(ToolingUI::REUSONAVNavBase* navigator);
    virtual bool IsICOFilterOut(const UString& symbolId);
    virtual bool IsFolderFilterOut(const UString& folderId, int* folderType,
                                   bool* hasRelationship) const;
    virtual bool IsFileFilterOut(const UString& path);
    virtual bool IsContextMenuNeeded();
    virtual UString GetClassificationRootId() const;
    virtual UStringNoCaseMap GetPortEquipments();
    virtual void ExpandReuseLibrary(const UString& symbolId, bool select);
    virtual bool UseQuarnLibraryConfiguration() const;
    virtual bool IsSpecificationAvailable() const;
    virtual bool Activate();
    virtual bool Deactivate();

protected:
    IApplication();
    IApplication(const IApplication&);
    IApplication& operator=(const IApplication&);

    virtual void ReadApplicationData();
};

}  // namespace Vantor::DiagrammingReuso

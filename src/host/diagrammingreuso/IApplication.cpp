/*
 * Supplies the fallback answers of the navigator interface. A body here runs only where an
 * application has not overridden the operation, or where an override calls it explicitly. Each
 * operation's body adds to a count under its own name and ignores its arguments, so the defaults
 * keep nothing between calls and need no order of calls. The counts thus show which questions
 * reached a default instead of an application's own answer.
 */
#include "host/diagrammingreuso/IApplication.h"

#include "host/reference/HostCalls.h"

namespace Vantor::DiagrammingReuso {

// Being virtual, it lets a delete through an IApplication pointer run the application's own
// destructor.
IApplication::~IApplication() = default;
// Protected in the header, like the copy operations: no operation is pure, so this is what keeps
// anyone from creating a plain IApplication instead of a derived one.
IApplication::IApplication() = default;
IApplication::IApplication(const IApplication&) = default;
IApplication& IApplication::operator=(const IApplication&) = default;

// The pointer returned is empty, so a caller has to test it before using the object.
IApplication::ObjectPtr IApplication::GetProxySymbolICO(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetProxySymbolICO">();
    return {};
}

UString IApplication::GetSymbolXMLFile(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetSymbolXMLFile">();
    return {};
}

UString IApplication::GetSymbolImageFile(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetSymbolImageFile">();
    return {};
}

int IApplication::GetSymbolType(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetSymbolType">();
    return 0;
}

void IApplication::OnSelected(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::OnSelected">();
}

void IApplication::OnDeselected(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::OnDeselected">();
}

void IApplication::ClearCacheData(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::ClearCacheData">();
}

// The output proxy is not touched: whatever it held before the call is still there afterwards, so
// the result and not the pointer tells whether there is an answer.
bool IApplication::CheckReuseMemberViewItem(const ObjectPtr&, ObjectPtr&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::CheckReuseMemberViewItem">();
    return false;
}

// Shares its count name with the overload above, so that count is the sum of both. A derived class
// that overrides just one overload hides the other for calls made through the derived type;
// through IApplication both stay reachable.
bool IApplication::CheckReuseMemberViewItem(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::CheckReuseMemberViewItem">();
    return false;
}

// The default name in the third argument is not handed back. An application that wants it shown
// has to return it from its own override.
UString IApplication::GetSymbolName(const UString&, const ObjectPtr&, const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetSymbolName">();
    return {};
}

UString IApplication::GetSymbolId(const ObjectPtr&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetSymbolId">();
    return {};
}

std::vector<UString> IApplication::GetSymbolIdsOfEquipments(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetSymbolIdsOfEquipments">();
    return {};
}

bool IApplication::IsValidPartSymbol(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::IsValidPartSymbol">();
    return false;
}

void IApplication::CacheSymbolFile(const std::vector<ObjectPtr>&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::CacheSymbolFile">();
}

// The spelling is part of the interface: an override has to repeat it exactly, or it declares a
// new function and this default goes on answering.
bool IApplication::IsDiagrammingMemeberItemModified(const UString&) {
    Reference::HostCalls::Count<
        "DiagrammingReuso::IApplication::IsDiagrammingMemeberItemModified">();
    return false;
}

void IApplication::AddModifiedSymbol(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::AddModifiedSymbol">();
}

void IApplication::InsertSymbol(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::InsertSymbol">();
}

void IApplication::EditSymbol(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::EditSymbol">();
}

void IApplication::ApplyDefaultFilter(ToolingUI::REUSONAVNavBase*) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::ApplyDefaultFilter">();
}

bool IApplication::IsICOFilterOut(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::IsICOFilterOut">();
    return false;
}

// Neither output is written or read, so null pointers do no harm here, and a caller that reads
// them after the call must have set them before it. An override must be const as well, or it does
// not replace this one.
bool IApplication::IsFolderFilterOut(const UString&, int*, bool*) const {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::IsFolderFilterOut">();
    return false;
}

bool IApplication::IsFileFilterOut(const UString&) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::IsFileFilterOut">();
    return false;
}

bool IApplication::IsContextMenuNeeded() {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::IsContextMenuNeeded">();
    return false;
}

UString IApplication::GetClassificationRootId() const {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetClassificationRootId">();
    return {};
}

UStringNoCaseMap IApplication::GetPortEquipments() {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::GetPortEquipments">();
    return {};
}

void IApplication::ExpandReuseLibrary(const UString&, bool) {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::ExpandReuseLibrary">();
}

bool IApplication::UseQuarnLibraryConfiguration() const {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::UseQuarnLibraryConfiguration">();
    return false;
}

bool IApplication::IsSpecificationAvailable() const {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::IsSpecificationAvailable">();
    return false;
}

bool IApplication::Activate() {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::Activate">();
    return false;
}

bool IApplication::Deactivate() {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::Deactivate">();
    return false;
}

// Protected in the header, so code holding an IApplication cannot call it; it is there for derived
// applications to override or call.
void IApplication::ReadApplicationData() {
    Reference::HostCalls::Count<"DiagrammingReuso::IApplication::ReadApplicationData">();
}

}  // namespace Vantor::DiagrammingReuso

/*
 * Gives the fallback answers an application inherits for the operations it does not override. Each
 * operation first reports its own qualified name to HostCalls::Count and then returns an empty
 * text, container or pointer, or false, without looking at its arguments. No state is kept, so the
 * operations can be called in any order and as often as wanted. An override replaces the whole
 * body, count included, unless it calls the base version itself.
 */
#include "host/cavelreuso/IApplication.h"

#include "host/reference/HostCalls.h"

namespace Vantor::CavelReuso {

// Construction, copying and destruction are defaulted and not counted; only the operations below
// report themselves.
IApplication::~IApplication() = default;
IApplication::IApplication() = default;
IApplication::IApplication(const IApplication&) = default;
IApplication& IApplication::operator=(const IApplication&) = default;

UString IApplication::GetAppName() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetAppName">();
    return {};
}

UString IApplication::GetAppDisplayName() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetAppDisplayName">();
    return {};
}

// False goes together with the empty texts of the two folder operations below. An application that
// overrides only the folders still answers false here.
bool IApplication::GetPipeSpecUseNativeFolder() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetPipeSpecUseNativeFolder">();
    return false;
}

UString IApplication::GetPipeSpecNativeFolder() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetPipeSpecNativeFolder">();
    return {};
}

UString IApplication::GetPipeSpecQuarnFolder() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetPipeSpecQuarnFolder">();
    return {};
}

// The flag is ignored: the map is empty whether or not all line types are asked for.
UStringNoCaseMap IApplication::GetLineTypes(bool) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetLineTypes">();
    return {};
}

UStringNoCaseMap IApplication::GetConnectionLineTypes(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetConnectionLineTypes">();
    return {};
}

UStringNoCaseMap IApplication::GetPipeStocks(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetPipeStocks">();
    return {};
}

UStringNoCaseMap IApplication::GetPipeStocksWithSpecification(const UString&, const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetPipeStocksWithSpecification">();
    return {};
}

UStringNoCaseMap IApplication::GetOverStocks() {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetOverStocks">();
    return {};
}

// No disciplines here and an empty initial discipline below agree with each other; an application
// that overrides one should keep the other in step.
std::vector<UString> IApplication::GetDisciplines() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetDisciplines">();
    return {};
}

UString IApplication::GetInitialDiscipline() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetInitialDiscipline">();
    return {};
}

UString IApplication::GetSymbolId(const ObjectPtr&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetSymbolId">();
    return {};
}

// Does not join the two ids: the result is empty even when both are given, so an application with
// symbol ids of its own has to override this.
UString IApplication::CombineSymbolId(const UString&, const UString&) const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::CombineSymbolId">();
    return {};
}

UString IApplication::GetSymbolICODisplayName(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetSymbolICODisplayName">();
    return {};
}

std::map<int, UString> IApplication::GetSymbolAttrs(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetSymbolAttrs">();
    return {};
}

// The empty braces make a null pointer here and in the two symbol object operations below, so a
// caller has to test the result before using it.
IApplication::AttributePtr IApplication::GetAttrDefinition(int) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetAttrDefinition">();
    return {};
}

IApplication::ObjectPtr IApplication::GetSymbolICO(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetSymbolICO">();
    return {};
}

IApplication::ObjectPtr IApplication::GetProxySymbolICO(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetProxySymbolICO">();
    return {};
}

UString IApplication::GetSymbolXMLFile(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetSymbolXMLFile">();
    return {};
}

UString IApplication::GetSymbolImageFile(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetSymbolImageFile">();
    return {};
}

// The reference argument is left as the caller passed it; only the returned text is empty.
UString IApplication::GetPIDLibraryConfigureFile(UString&) const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetPIDLibraryConfigureFile">();
    return {};
}

// Does nothing beyond the count, since the base holds no cache; the same goes for the next two
// operations.
void IApplication::ClearCacheData(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::ClearCacheData">();
}

void IApplication::ClearCacheLineTypes() {
    Reference::HostCalls::Count<"CavelReuso::IApplication::ClearCacheLineTypes">();
}

void IApplication::RefreshClassificationNode(const UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::RefreshClassificationNode">();
}

UString IApplication::GetClassificationRootIdForPipeSpec() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetClassificationRootIdForPipeSpec">();
    return {};
}

UString IApplication::GetLibraryRootIdForPipeSpecXML() const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetLibraryRootIdForPipeSpecXML">();
    return {};
}

// The map is empty and the marked id is not written, so a text the caller had in it before the
// call is still there afterwards. Clear it first if an old value could be mistaken for an answer.
UStringNoCaseMap IApplication::GetPipeSpecifications(UString&) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetPipeSpecifications">();
    return {};
}

// False for any specification id: nothing is stored, so a later call cannot see the id.
bool IApplication::SetActivePipeSpecification(const UString&, bool) {
    Reference::HostCalls::Count<"CavelReuso::IApplication::SetActivePipeSpecification">();
    return false;
}

void IApplication::ApplyFilter() {
    Reference::HostCalls::Count<"CavelReuso::IApplication::ApplyFilter">();
}

// Neither adds to the vector nor clears it: a caller that passes one with three relationships gets
// the same three back.
void IApplication::GetAttributeRelationships(const UString&, const UString&,
                                             std::vector<Routing::AttributeRelationship>&) const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetAttributeRelationships">();
}

std::vector<UString> IApplication::GetSpecificationNamesForDiscipline(int) const {
    Reference::HostCalls::Count<"CavelReuso::IApplication::GetSpecificationNamesForDiscipline">();
    return {};
}

}  // namespace Vantor::CavelReuso

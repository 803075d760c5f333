// Classified symbol ids: an object's class id and object id in one text.

#include "host/managedserver/ClassifiedSymbolId.h"
#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"

namespace Vantor::Cavel::Core {

namespace SymbolId = Reference::Server::ClassifiedSymbolId;

// The joined form is left to ClassifiedSymbolId, whose Separate undoes it below, so both
// directions share one definition of the format.
UString ReusoUtils::CombineICOSymbolId(const UString& classId, const UString& objectId) {
    Reference::HostCalls::Count<"ReusoUtils::CombineICOSymbolId">();
    return UString(SymbolId::Combine(classId.utf8(), objectId.utf8()));
}

// Splits the text before either output is assigned. An empty classId marks a text that is no
// classified symbol id, the same test Utils::GetSymbolAttrs makes.
void ReusoUtils::SeparateICOSymbolId(const UString& symbolId, UString& classId, UString& objectId) {
    Reference::HostCalls::Count<"ReusoUtils::SeparateICOSymbolId">();
    auto [classPart, objectPart] = SymbolId::Separate(symbolId.utf8());
    classId = UString(std::move(classPart));
    objectId = UString(std::move(objectPart));
}

}  // namespace Vantor::Cavel::Core

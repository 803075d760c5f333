#pragma once
// Set-up and records of the reference host's object model: its fixed class hierarchy, the
// objects logged as about to change, and the object-model strings alive.
//
// Classes (each a subclass of the one it is indented under):
//   ObjectClass
//     NavigatorItemClass                  an item of a navigator's tree
//       ReuseSpecMemberViewItemClass      RoutingUI::ReuseSpecMemberViewItemClassId
//         ReuseSpecMemberViewSpecItemClass  a member view item for one specification
//       ReuseSpecRootItemClass            the specification node's own item (no member view item)
// Any other class id is known to no hierarchy: a subclass of itself only.

#include <cstddef>

#include "host/objectmodel/OM.h"

namespace Vantor::Reference {

class ObjectModel {
public:
    ObjectModel() = delete;

    static constexpr OM::ClassId ObjectClass{1};
    static constexpr OM::ClassId NavigatorItemClass{100};
    static constexpr OM::ClassId ReuseSpecMemberViewItemClass{7310};
    static constexpr OM::ClassId ReuseSpecMemberViewSpecItemClass{7311};
    static constexpr OM::ClassId ReuseSpecRootItemClass{7320};

    // How often OM__log was called for the object (by address) since it was last forgotten.
    static int LogsOf(const OM::Object* object);
    // Forgets the logs of one object, or of every object.
    static void ForgetLogsOf(const OM::Object* object);
    static void ForgetLogs();

    // Object-model strings made and not yet released.
    static std::size_t LiveStrings();
};

}  // namespace Vantor::Reference

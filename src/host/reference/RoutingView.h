#pragma once
// Records of the reference host's routing application: which application view is current,
// every view made current in order, and readers for the fields of a view record.
//
// ROUTE_init_application_view writes the routing application's mark, the 32-bit value
// ViewMark at offset 0 and the record's size (ROUTE_application_view_size) at offset 4; it
// leaves every other byte as allocated, the application's own fields (the name at 8, the
// integers at 16600 and 16604, the discipline block at 16608) among them. A view without the
// mark is not made current.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/routing/ApplicationView.h"

namespace Vantor::Reference {

class RoutingView {
public:
    static constexpr std::uint32_t ViewMark = 0x56544152;  // "RATV" in memory order
    static constexpr std::size_t MarkOffset = 0;
    static constexpr std::size_t SizeOffset = 4;

    // True when ROUTE_init_application_view initialised the record.
    static bool IsInitialised(const ROUTE_application_view_s* view);

    // The current view, null when none is current; unlike ROUTE_ask_current_app_view, not
    // counted as a host call.
    static ROUTE_application_view_s* Current();
    static void SetCurrent(ROUTE_application_view_s* view);
    // Every view made current (null included), in order.
    static const std::vector<ROUTE_application_view_s*>& History();

    // Fields of a record or of a block it points to, read at a byte offset.
    static std::int32_t IntegerAt(const void* record, std::size_t offset);
    static std::uint32_t UnsignedAt(const void* record, std::size_t offset);
    static const void* PointerAt(const void* record, std::size_t offset);
    static const char* TextAt(const void* record, std::size_t offset);

    // The next ROUTE_set_current_app_view raises the host error code instead of
    // changing the view, as a routing application that cannot take the view does; a
    // fatal error is one that must be passed on (ShouldRethrow).
    static void FailNextViewChange(int code, bool fatal = false);

    // No current view, nothing recorded, no failure pending.
    static void Reset();
};

}  // namespace Vantor::Reference

// The reference host's routing application: the current application view and the mark by
// which it knows a record it initialised.

#include "host/routing/ApplicationView.h"

#include <cstring>
#include <utility>

#include "host/error/ERROR.h"
#include "host/reference/HostCalls.h"
#include "host/reference/RoutingView.h"

using Vantor::Reference::HostCalls;
using Vantor::Reference::RoutingView;

namespace {

// Shared by the ROUTE_ functions and RoutingView. The pointers are not owned: nothing here frees a
// record.
struct RoutingState {
    ROUTE_application_view_s* current = nullptr;
    std::vector<ROUTE_application_view_s*> history;
    // 0 means that no failure is pending.
    int failureCode = 0;
    bool fatalFailure = false;
};

// Created on first use and never deleted, so it can still be used while other static objects are
// destroyed at exit.
RoutingState& State() {
    static auto* state = new RoutingState();
    return *state;
}

// Copies bytes because the record is opaque and the offset need not be aligned. The caller must
// keep offset plus four bytes within the record.
void WriteUnsigned(void* record, std::size_t offset, std::uint32_t value) {
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// T must be trivially copyable, since its bytes are overwritten directly.
template <typename T>
T ReadAt(const void* record, std::size_t offset) {
    T value{};
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

}  // namespace

namespace Vantor::Reference {

// Null is ruled out before any read. A merely zeroed record fails, as its size field holds 0 and
// not 16664.
bool RoutingView::IsInitialised(const ROUTE_application_view_s* view) {
    return view != nullptr && UnsignedAt(view, MarkOffset) == ViewMark &&
           UnsignedAt(view, SizeOffset) == ROUTE_application_view_size;
}

ROUTE_application_view_s* RoutingView::Current() {
    return State().current;
}

// Null is recorded too, so the history shows when the view was cleared as well as when one was
// set.
void RoutingView::SetCurrent(ROUTE_application_view_s* view) {
    State().current = view;
    State().history.push_back(view);
}

// A live reference: later view changes and Reset alter what the caller sees.
const std::vector<ROUTE_application_view_s*>& RoutingView::History() {
    return State().history;
}

std::int32_t RoutingView::IntegerAt(const void* record, std::size_t offset) {
    return ReadAt<std::int32_t>(record, offset);
}

std::uint32_t RoutingView::UnsignedAt(const void* record, std::size_t offset) {
    return ReadAt<std::uint32_t>(record, offset);
}

const void* RoutingView::PointerAt(const void* record, std::size_t offset) {
    return ReadAt<const void*>(record, offset);
}

// Returns the pointer stored in the record, not a copy, so the text must still be allocated when
// it is read.
const char* RoutingView::TextAt(const void* record, std::size_t offset) {
    return ReadAt<const char*>(record, offset);
}

void RoutingView::Reset() {
    State().current = nullptr;
    State().history.clear();
    State().failureCode = 0;
    State().fatalFailure = false;
}

// Arms a single failure for ROUTE_set_current_app_view; code 0 disarms it.
void RoutingView::FailNextViewChange(int code, bool fatal) {
    State().failureCode = code;
    State().fatalFailure = fatal;
}

}  // namespace Vantor::Reference

void ROUTE_init_application_view(ROUTE_application_view_s* view) {
    HostCalls::Count<"ROUTE_init_application_view">();
    if (view == nullptr) {
        ERROR_assertion_failed(__FILE__, __LINE__, "ROUTE_init_application_view: no record");
        return;
    }
    // Only the mark and the size are written; the other bytes stay as the caller left them.
    WriteUnsigned(view, RoutingView::MarkOffset, RoutingView::ViewMark);
    WriteUnsigned(view, RoutingView::SizeOffset, ROUTE_application_view_size);
}

ROUTE_application_view_s* ROUTE_ask_current_app_view() {
    HostCalls::Count<"ROUTE_ask_current_app_view">();
    return RoutingView::Current();
}

void ROUTE_set_current_app_view(ROUTE_application_view_s* view) {
    HostCalls::Count<"ROUTE_set_current_app_view">();
    // The code is taken out before raising, so one armed failure hits one call and the next call
    // proceeds normally. It comes before the record check, so it strikes even for null or an
    // uninitialised record.
    if (const int code = std::exchange(State().failureCode, 0); code != 0) {
        if (std::exchange(State().fatalFailure, false)) {
            ERROR_raise_fatal(__FILE__, __LINE__, code);
        }
        ERROR_raise(__FILE__, __LINE__, code);
    }
    // Null passes on purpose, as it clears the current view; a rejected record leaves the current
    // view and the history unchanged.
    if (view != nullptr && !RoutingView::IsInitialised(view)) {
        ERROR_assertion_failed(__FILE__, __LINE__,
                               "ROUTE_set_current_app_view: the record was not initialised with "
                               "ROUTE_init_application_view");
        return;
    }
    RoutingView::SetCurrent(view);
}

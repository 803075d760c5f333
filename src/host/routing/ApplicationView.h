#pragma once
// The routing application's application view: a record that tells the routing application
// how to work while an application is current (its name, its discipline, its
// classification root, its default specification). The record is opaque here: the caller
// allocates ROUTE_application_view_size zeroed bytes, has ROUTE_init_application_view set
// the routing application's defaults, then writes its own fields at the record's offsets.
// The routing application reads the record, and the texts it points to, for as long as it
// is current, so the caller keeps them allocated until it is no longer current.

#include <cstddef>

struct ROUTE_application_view_s;

// The size in bytes of one application-view record.
constexpr std::size_t ROUTE_application_view_size = 16664;

// Sets the routing application's defaults in a newly allocated, zeroed record.
void ROUTE_init_application_view(ROUTE_application_view_s* view);

// The current application view, or null when none is current.
ROUTE_application_view_s* ROUTE_ask_current_app_view();

// Makes a view current; null leaves the routing application without a current view.
void ROUTE_set_current_app_view(ROUTE_application_view_s* view);

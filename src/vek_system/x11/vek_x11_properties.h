// Reading window properties of other clients safely: a reply is used only
// when it has the expected type and format, and only within its item count.
#ifndef VEK_SYSTEM_X11_VEK_X11_PROPERTIES_H
#define VEK_SYSTEM_X11_VEK_X11_PROPERTIES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <X11/Xlib.h>

#include <cstdint>

// The format-32 items (longs on the client side) of the property, at most
// p_maxItems of them; false when the property is missing or its type is not
// p_type or its format not 32. p_items is emptied first.
bool_t vek_readX11Property32(Display* p_display, ::Window p_window, Atom p_property, Atom p_type, long p_maxItems,
                             vek::Array<uint64_t>& p_items);

// True when the window has the property (of any type).
bool_t vek_hasX11Property(Display* p_display, ::Window p_window, Atom p_property);

#endif

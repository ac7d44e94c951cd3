// The server's resource-id mask, kept by Xlib with the connection. Xlib's
// internal header defines macros of common names (min, max, Data): this
// file is compiled on its own, never in a unity batch.
#include "vek_system/x11/vek_x11_clipboard_support.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>

namespace vek {

uint64_t vek_getX11ResourceIdMask(Display* p_display)
{
    return static_cast<uint64_t>(p_display->resource_mask);
}

}  // namespace vek

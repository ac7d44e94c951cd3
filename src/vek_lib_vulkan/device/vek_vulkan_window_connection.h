// Whether the connection of a window's display still holds, asked before a
// driver's call that reaches the window system: the Vulkan driver does not
// survive every call on a Wayland connection the compositor has ended
// (lavapipe faults in vkCreateSwapchainKHR), and no call may go to a
// connection known to be lost.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_WINDOW_CONNECTION_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_WINDOW_CONNECTION_H

#include "vek_common/base/vek_types.h"

namespace vek {

class IWindow;

// The display's answer (SystemDisplayReserved::checkConnection, after a
// round trip with p_roundTrip): on Wayland what the compositor sent is read
// first, and a connection found failed is lost there (marked, logged, the
// application's end taken). True for a null window; false, with a warning,
// once the connection is lost.
bool_t vek_vulkanIsWindowConnectionHeld(IWindow* p_window, bool_t p_roundTrip);

}  // namespace vek

#endif

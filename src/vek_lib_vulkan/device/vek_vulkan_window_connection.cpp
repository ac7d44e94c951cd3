/*
 * Asks the display's reserved interface when the window has one, else vek_isDisplayConnectionLost
 * with the window's OS display handle. p_roundTrip counts only in the first case; the second makes
 * no use of it.
 */
#include "vek_lib_vulkan/device/vek_vulkan_window_connection.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_lost_display_connection.h"

namespace vek {

bool_t vek_vulkanIsWindowConnectionHeld(IWindow* p_window, bool_t p_roundTrip)
{
    if (p_window == nullptr) {
        // Without a window there is no connection that could be lost.
        return 1;
    }
    ISystemDisplay* display = p_window->getSystemDisplay();
    const bool_t held =
        display != nullptr && display->getSystemDisplayReserved() != nullptr
            ? display->getSystemDisplayReserved()->checkConnection(p_roundTrip)
            : !vek_isDisplayConnectionLost(reinterpret_cast<const void*>(p_window->getOSDisplay()));
    if (!held) {
        VEK_LOG_WARN("The connection to the window's display is lost");
    }
    return held;
}

}  // namespace vek

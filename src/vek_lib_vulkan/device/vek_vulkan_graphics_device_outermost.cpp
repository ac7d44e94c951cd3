/*
 * Returns the top-level interface if there is one, otherwise the device itself as IObject.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

IObject* VulkanGraphicsDevice::outermostDevice() const
{
    IObject* outer = getTopLevelInterface();
    return outer != nullptr ? outer : const_cast<IObject*>(static_cast<const IObject*>(this));
}

}  // namespace vek

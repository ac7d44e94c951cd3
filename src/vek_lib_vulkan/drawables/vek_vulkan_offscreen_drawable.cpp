/*
 * Builds the offscreen drawable on its base class, whose initObjectInterface the constructor runs,
 * and defines its class identity; the rest is inherited.
 */
#include "vek_lib_vulkan/drawables/vek_vulkan_offscreen_drawable.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"

namespace vek {

VulkanOffscreenDrawable::VulkanOffscreenDrawable() : WDeviceOffscreenDrawable()
{
    WDeviceOffscreenDrawable::initObjectInterface();
}

VulkanOffscreenDrawable::~VulkanOffscreenDrawable() = default;

VEK_DEFINE_CLASS_IDENTITY(VulkanOffscreenDrawable, WDeviceOffscreenDrawable, VEK_VULKAN_OFFSCREEN_DRAWABLE_CLASS_GUID)

}  // namespace vek

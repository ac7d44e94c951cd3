// The Vulkan device's offscreen drawable: a width and a height, kept by the
// graphics module's implementation. The device accepts it for rendering but
// neither prepares frames for it nor captures from it.
#ifndef VEK_LIB_VULKAN_DRAWABLES_VEK_VULKAN_OFFSCREEN_DRAWABLE_H
#define VEK_LIB_VULKAN_DRAWABLES_VEK_VULKAN_OFFSCREEN_DRAWABLE_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_drawables.h"

namespace vek {

class VulkanOffscreenDrawable : public WDeviceOffscreenDrawable {
public:
    VulkanOffscreenDrawable();
    ~VulkanOffscreenDrawable() override;
    VulkanOffscreenDrawable(const VulkanOffscreenDrawable&) = delete;
    VulkanOffscreenDrawable& operator=(const VulkanOffscreenDrawable&) = delete;

    VEK_CLASS_IDENTITY
};

}  // namespace vek

#endif

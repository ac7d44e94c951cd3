// The Vulkan device's 3D command buffer: one 3D layer from its begin to its
// execution. It keeps the layer's environment (uniform values, lights,
// shadow views, light-volume and probe textures, presentation settings), the
// queued draw records (kept by the graphics module's implementation object)
// and what its end makes: one descriptor pool with a set per vertex-buffer
// draw (twice as many with shadow passes), the main-pass and shadow-pass
// secondary command buffers and the shadow atlas with its framebuffer.
#ifndef VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_COMMAND_BUFFER_3D_H
#define VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_COMMAND_BUFFER_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_w_device_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"
#include "vek_lib_vulkan/device/vek_vulkan_scene_light_constants.h"
#include "vek_lib_vulkan/device/vek_vulkan_shadow_caster_states.h"

#include <cstdint>

namespace vek {

class IDeviceUniformBuffer;
class IUniformBuffer;
class VulkanGraphicsDevice;
class VulkanImageTexture2D;

class VulkanCommandBuffer3D : public WDeviceCommandBuffer3D {
public:
    VulkanCommandBuffer3D();
    // Releases the probe, the environment buffers and the light-volume
    // texture; then, with a device, both secondary command buffers, the
    // descriptor pool and the shadow atlas (back to the device's pool when
    // it was rendered for this layer and cannot be reused; without a device
    // the atlas is only released).
    ~VulkanCommandBuffer3D() override;
    VulkanCommandBuffer3D(const VulkanCommandBuffer3D&) = delete;
    VulkanCommandBuffer3D& operator=(const VulkanCommandBuffer3D&) = delete;

    VEK_CLASS_IDENTITY

    // The creating device, null before it is set or when it is not a Vulkan one.
    VulkanGraphicsDevice* vulkanDevice();

    IUniformBuffer* m_environmentUniformBuffer;
    IDeviceUniformBuffer* m_environmentDeviceUniformBuffer;
    VulkanImageTexture2D* m_lightVolumeTexture;
    // The light-volume mode, fog and scene lights the environment was begun
    // with, as the main-pass pipelines are made for them
    // (vekGLSL3DEnvironmentVariant).
    uint32_t m_environmentVariant;
    VulkanImageTexture2D* m_environmentProbeTexture;
    Array<Draw3DLight> m_lights;
    Array<Draw3DShadow> m_shadows;
    uint32_t m_shadowResolution;
    uint32_t m_shadowFilterRadius;
    float m_shadowDistance;
    bool_t m_shadowsEnabled;
    // What the uploaded scene lights fix in the main-pass pipelines.
    VulkanSceneLightConstants m_sceneLightConstants;
    ShadowCasterStates m_shadowCasterStates;
    VulkanImageTexture2D* m_shadowAtlas;
    VkFramebuffer m_vkShadowFramebuffer;
    VkCommandBuffer m_vkShadowCommandBuffer;
    bool_t m_linearTargetRendering;
    ColorRGB<float> m_backgroundColor;
    float m_exposureStops;
    int32_t m_toneMapping;
    Rect<int> m_viewport;
    Rect<int> m_scissor;
    VkDescriptorPool m_vkDescriptorPool;
    // Made with new[], freed with delete[] by the destructor.
    VkDescriptorSet* m_vkDescriptorSets;
    uint32_t m_vertexBufferDrawCount;
    VkCommandPool m_vkCommandPool;
    VkCommandBuffer m_vkCommandBuffer;
};

}  // namespace vek

#endif

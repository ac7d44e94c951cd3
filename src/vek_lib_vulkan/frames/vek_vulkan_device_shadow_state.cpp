// The end of a frame keeps the shadow state of the 3D layer whose atlas was
// rendered in it, so that the next frame's layer may reuse that atlas.
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

void VulkanGraphicsDevice::keepLastShadowState()
{
    if (m_lastCommandBuffer3D == nullptr) {
        return;
    }
    const VulkanCommandBuffer3D* layer = vek_classObjectOf<VulkanCommandBuffer3D>(m_lastCommandBuffer3D);
    if (layer == nullptr) {
        return;
    }
    // The new atlas is held before the old one goes: they may be the same.
    if (layer->m_shadowAtlas != nullptr) {
        layer->m_shadowAtlas->addRef();
    }
    releaseTargetTexture(m_lastShadowAtlas);
    m_lastShadowAtlas = layer->m_shadowAtlas;
    // Array assignment empties the array, then copies element by element.
    m_lastShadows = layer->m_shadows;
    m_lastShadowResolution = layer->m_shadowResolution;
    m_lastShadowFilterRadius = layer->m_shadowFilterRadius;
    m_lastShadowDistance = layer->m_shadowDistance;
    m_lastShadowsEnabled = layer->m_shadowsEnabled;
    m_lastShadowCasterStates.m_states = layer->m_shadowCasterStates.m_states;
    m_lastShadowCasterStates.m_valid = layer->m_shadowCasterStates.m_valid;
}

}  // namespace vek

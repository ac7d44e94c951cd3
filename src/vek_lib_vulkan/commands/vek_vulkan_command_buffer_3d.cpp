/*
 * Starts a 3D command buffer with an empty environment and, at its end, gives up what the layer
 * gathered. The destructor works in stages: counted framework objects first, then the command
 * buffers and descriptor pool that need a live VkDevice, and last the shadow atlas with its
 * framebuffer. The atlas is either handed to the device for reuse or released, depending on the
 * state of the shadow casters.
 */
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

// The light and shadow arrays, the scene light constants and the caster states are not listed here
// and start from their own default constructors.
VulkanCommandBuffer3D::VulkanCommandBuffer3D()
    : WDeviceCommandBuffer3D(),
      m_environmentUniformBuffer(nullptr),
      m_environmentDeviceUniformBuffer(nullptr),
      m_lightVolumeTexture(nullptr),
      m_environmentVariant(0),
      m_environmentProbeTexture(nullptr),
      m_shadowResolution(0),
      m_shadowFilterRadius(0),
      m_shadowDistance(0.0f),
      m_shadowsEnabled(0),
      m_shadowAtlas(nullptr),
      m_vkShadowFramebuffer(VK_NULL_HANDLE),
      m_vkShadowCommandBuffer(VK_NULL_HANDLE),
      m_linearTargetRendering(0),
      m_backgroundColor(0.0f, 0.0f, 0.0f),
      m_exposureStops(0.0f),
      m_toneMapping(0),
      m_viewport(0, 0, 0, 0),
      m_scissor(0, 0, 0, 0),
      m_vkDescriptorPool(VK_NULL_HANDLE),
      m_vkDescriptorSets(nullptr),
      m_vertexBufferDrawCount(0),
      m_vkCommandPool(VK_NULL_HANDLE),
      m_vkCommandBuffer(VK_NULL_HANDLE)
{
    WDeviceCommandBuffer3D::initObjectInterface();
}

VulkanCommandBuffer3D::~VulkanCommandBuffer3D()
{
    vek_releaseCountedReference(m_environmentProbeTexture);
    // The framework objects go also without a device; only the Vulkan
    // handles need one.
    vek_releaseCountedReference(m_environmentUniformBuffer);
    vek_releaseCountedReference(m_environmentDeviceUniformBuffer);
    vek_releaseCountedReference(m_lightVolumeTexture);
    VulkanGraphicsDevice* device = vulkanDevice();
    // Also taken when the creating device is not a Vulkan one, since vulkanDevice gives null for
    // it too.
    if (device == nullptr) {
        delete[] m_vkDescriptorSets;
        m_vkDescriptorSets = nullptr;
        vek_releaseCountedReference(m_shadowAtlas);
        return;
    }

    // After the device's release its Vulkan objects are gone already.
    const bool_t haveVkDevice = device->m_vkDevice != VK_NULL_HANDLE;
    // Main-pass and shadow-pass buffers share one command pool. Vulkan forbids freeing a command
    // buffer that is still pending, so this object may only go once no submitted frame executes
    // it.
    if (haveVkDevice && m_vkCommandPool != VK_NULL_HANDLE) {
        if (m_vkCommandBuffer != VK_NULL_HANDLE) {
            device->m_vk.vkFreeCommandBuffers(device->m_vkDevice, m_vkCommandPool, 1, &m_vkCommandBuffer);
        }
        if (m_vkShadowCommandBuffer != VK_NULL_HANDLE) {
            device->m_vk.vkFreeCommandBuffers(device->m_vkDevice, m_vkCommandPool, 1, &m_vkShadowCommandBuffer);
        }
    }
    m_vkCommandBuffer = VK_NULL_HANDLE;
    m_vkShadowCommandBuffer = VK_NULL_HANDLE;
    // This frees just the array of handles; the sets themselves go with the descriptor pool below.
    delete[] m_vkDescriptorSets;
    m_vkDescriptorSets = nullptr;
    if (haveVkDevice && m_vkDescriptorPool != VK_NULL_HANDLE) {
        device->m_vk.vkDestroyDescriptorPool(device->m_vkDevice, m_vkDescriptorPool, nullptr);
    }
    m_vkDescriptorPool = VK_NULL_HANDLE;

    if (m_shadowAtlas != nullptr) {
        if (m_vkShadowFramebuffer != VK_NULL_HANDLE && haveVkDevice) {
            // The framebuffer and the atlas part ways here. With invalid caster states both go to
            // the device's pool together; with valid ones the framebuffer is destroyed and only
            // this layer's reference to the atlas is dropped.
            if (!m_shadowCasterStates.m_valid) {
                // Rendered for this layer and not reusable: back to the pool,
                // which takes over the atlas reference.
                device->recycleShadowTarget(m_shadowAtlas, m_vkShadowFramebuffer);
                // The reference now belongs to the pool. Cleared so that the release below finds
                // null and does not drop it a second time.
                m_shadowAtlas = nullptr;
            } else {
                // The framebuffer is made on the atlas, so it goes before the atlas reference
                // does.
                device->m_vk.vkDestroyFramebuffer(device->m_vkDevice, m_vkShadowFramebuffer, nullptr);
            }
        }
        // Reached with the framebuffer recycled, destroyed or, after the device's release, already
        // gone; in each case the handle is no longer ours.
        m_vkShadowFramebuffer = VK_NULL_HANDLE;
        vek_releaseCountedReference(m_shadowAtlas);
    }
}

VEK_DEFINE_CLASS_IDENTITY(VulkanCommandBuffer3D, WDeviceCommandBuffer3D, VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID)

VulkanGraphicsDevice* VulkanCommandBuffer3D::vulkanDevice()
{
    return const_cast<VulkanGraphicsDevice*>(vek_classObjectOf<VulkanGraphicsDevice>(getGraphicsDevice(0)));
}

}  // namespace vek

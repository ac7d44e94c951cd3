/*
 * Owns the Vulkan objects of a 2D texture: it sets them to null handles and gives them back to the
 * device. Release and destruction share destroyImage and destroyStaging, which clear each handle
 * they destroy, so running them again does nothing. releaseDeviceResources first waits for
 * recorded uploads, while the destructor does not. Both need the device, which getVulkanDevice
 * reads from the wrapped core texture.
 */
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_texture_uploads.h"

namespace vek {

VulkanImageTexture2D::VulkanImageTexture2D() : WDeviceImageTexture2D()
{
    WDeviceImageTexture2D::initObjectInterface();
    resetFields();
    m_deviceReferenceHandedBack = 0;
}

// No recorded work can use a texture that nothing holds any more (the
// pre-rendering queue holds what the work uses), so nothing is waited for.
VulkanImageTexture2D::~VulkanImageTexture2D()
{
    VulkanGraphicsDevice* device = getVulkanDevice();
    if (device != nullptr) {
        destroyImage(device);
        destroyStaging(device);
        device->deleteDeviceImageTexture2D(this);
    }
    // The implementation releases the device after this body.
    if (m_deviceReferenceHandedBack) {
        // The base class is about to drop a reference this texture no longer owns, so one is taken
        // here to keep the device's count balanced.
        IObject* held = getGraphicsDevice(0);
        if (held != nullptr) {
            held->addRef();
        }
    }
}

VEK_DEFINE_CLASS_IDENTITY(VulkanImageTexture2D, WDeviceImageTexture2D, VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)

void VulkanImageTexture2D::resetFields()
{
    // Leaves m_deviceReferenceHandedBack alone: it tells the destructor about the device
    // reference, which outlives a release of the Vulkan objects.
    m_vkImage = VK_NULL_HANDLE;
    m_vkImageLayout = 0;
    m_vkImageMemory = VK_NULL_HANDLE;
    m_vkImageView = VK_NULL_HANDLE;
    m_rowPitch = 0;
    m_vkMemoryRequirements = {};
    m_memoryTypeIndex = 0;
    m_vkStagingBuffer = VK_NULL_HANDLE;
    m_vkStagingMemory = VK_NULL_HANDLE;
}

VulkanGraphicsDevice* VulkanImageTexture2D::getVulkanDevice() const
{
    // The pointer carries no reference, so callers must not release it.
    return const_cast<VulkanGraphicsDevice*>(vek_classObjectOf<VulkanGraphicsDevice>(getGraphicsDevice(0)));
}

void VulkanImageTexture2D::releaseDeviceResources()
{
    VulkanGraphicsDevice* device = getVulkanDevice();
    if (device == nullptr) {
        return;
    }
    // Recorded uploads and copies may still read or write these objects.
    if (m_vkImage != VK_NULL_HANDLE || m_vkStagingBuffer != VK_NULL_HANDLE) {
        vek_finishTextureUploads(device, static_cast<IDeviceImageTexture2D*>(this));
    }
    destroyImage(device);
    destroyStaging(device);
    // Width, height and format stay as they were in the core texture; the null image is what makes
    // the next update create everything again.
    resetFields();
}

// Without a logical device the objects went with it: only the handles are
// cleared.
void VulkanImageTexture2D::destroyImage(VulkanGraphicsDevice* p_device)
{
    if (p_device->m_vkDevice == VK_NULL_HANDLE) {
        m_vkImageView = VK_NULL_HANDLE;
        m_vkImage = VK_NULL_HANDLE;
        m_vkImageMemory = VK_NULL_HANDLE;
        return;
    }
    // The view refers to the image and the image is bound to the memory, so they go in that order.
    if (m_vkImageView != VK_NULL_HANDLE) {
        p_device->m_vk.vkDestroyImageView(p_device->m_vkDevice, m_vkImageView, nullptr);
        m_vkImageView = VK_NULL_HANDLE;
    }
    if (m_vkImage != VK_NULL_HANDLE) {
        p_device->m_vk.vkDestroyImage(p_device->m_vkDevice, m_vkImage, nullptr);
        m_vkImage = VK_NULL_HANDLE;
    }
    if (m_vkImageMemory != VK_NULL_HANDLE) {
        p_device->freeDeviceMemory(m_vkImageMemory);
        m_vkImageMemory = VK_NULL_HANDLE;
    }
}

void VulkanImageTexture2D::destroyStaging(VulkanGraphicsDevice* p_device)
{
    if (p_device->m_vkDevice == VK_NULL_HANDLE) {
        m_vkStagingBuffer = VK_NULL_HANDLE;
        m_vkStagingMemory = VK_NULL_HANDLE;
        return;
    }
    if (m_vkStagingBuffer != VK_NULL_HANDLE) {
        p_device->m_vk.vkDestroyBuffer(p_device->m_vkDevice, m_vkStagingBuffer, nullptr);
        m_vkStagingBuffer = VK_NULL_HANDLE;
    }
    if (m_vkStagingMemory != VK_NULL_HANDLE) {
        p_device->freeDeviceMemory(m_vkStagingMemory);
        m_vkStagingMemory = VK_NULL_HANDLE;
    }
}

}  // namespace vek

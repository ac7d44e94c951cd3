/*
 * Sets up and tears down what a 2D command buffer needs for its recording. Everything starts
 * empty; the destructor releases the environment buffers itself and leaves the recorded objects to
 * releaseRecording, which can also be called on its own. The owning device is looked up at each
 * teardown, because the Vulkan handles can only be destroyed through its entry points.
 */
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

VulkanCommandBuffer2D::VulkanCommandBuffer2D()
    : WDeviceCommandBuffer2D(),
      m_environmentUniformBuffer(nullptr),
      m_environmentDeviceUniformBuffer(nullptr),
      m_vkDescriptorPool(VK_NULL_HANDLE),
      m_vkDescriptorSets(nullptr),
      m_vkDescriptorSetsCapacity(0),
      m_descriptorSetsCount(0),
      m_vkCommandPool(VK_NULL_HANDLE),
      m_vkCommandBuffer(VK_NULL_HANDLE),
      m_vkDepthTestedCommandBuffer(VK_NULL_HANDLE),
      m_depthFree(0),
      m_rectVertexBuffer(nullptr),
      m_rectFillIndexBuffer(nullptr),
      m_rectOutlineIndexBuffer(nullptr),
      m_lineVertexBuffer(nullptr),
      m_lineIndexBuffer(nullptr)
{
    WDeviceCommandBuffer2D::initObjectInterface();
}

VulkanCommandBuffer2D::~VulkanCommandBuffer2D()
{
    // The environment buffers are framework objects: released with or
    // without a device, so that none is left behind.
    vek_releaseCountedReference(m_environmentUniformBuffer);
    vek_releaseCountedReference(m_environmentDeviceUniformBuffer);
    if (getGraphicsDevice(0) == nullptr) {
        delete[] m_vkDescriptorSets;
        return;
    }
    releaseRecording();
}

VEK_DEFINE_CLASS_IDENTITY(VulkanCommandBuffer2D, WDeviceCommandBuffer2D, VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID)

VulkanGraphicsDevice* VulkanCommandBuffer2D::vulkanDevice()
{
    // The 0 asks for no new reference, so callers must not release the pointer they get.
    return const_cast<VulkanGraphicsDevice*>(vek_classObjectOf<VulkanGraphicsDevice>(getGraphicsDevice(0)));
}

void VulkanCommandBuffer2D::releaseRecording()
{
    VulkanGraphicsDevice* device = vulkanDevice();
    // The device object can outlive its VkDevice, so both are checked; without a live VkDevice the
    // handles below are only forgotten, not passed to Vulkan.
    const bool_t haveDevice = device != nullptr && device->m_vkDevice != VK_NULL_HANDLE;
    // Vulkan wants a command buffer freed to the pool it was allocated from. The pool itself is
    // not destroyed here.
    if (m_vkCommandBuffer != VK_NULL_HANDLE && m_vkCommandPool != VK_NULL_HANDLE && haveDevice) {
        device->m_vk.vkFreeCommandBuffers(device->m_vkDevice, m_vkCommandPool, 1, &m_vkCommandBuffer);
    }
    m_vkCommandBuffer = VK_NULL_HANDLE;
    if (m_vkDepthTestedCommandBuffer != VK_NULL_HANDLE && m_vkCommandPool != VK_NULL_HANDLE && haveDevice) {
        device->m_vk.vkFreeCommandBuffers(device->m_vkDevice, m_vkCommandPool, 1, &m_vkDepthTestedCommandBuffer);
    }
    m_vkDepthTestedCommandBuffer = VK_NULL_HANDLE;
    m_depthFree = 0;
    if (device != nullptr) {
        // The capacity goes along, not the number of sets taken: an array with room for 64 sets,
        // 10 of them used, goes back as one for 64.
        device->m_kept2DSetArrays.giveBack(m_vkDescriptorSets, m_vkDescriptorSetsCapacity);
    } else {
        delete[] m_vkDescriptorSets;
    }
    // The array has been handed over or deleted by now; clearing the pointer keeps a second call
    // from doing so again.
    m_vkDescriptorSets = nullptr;
    m_vkDescriptorSetsCapacity = 0;
    // Destroying the pool frees the sets allocated from it, so they need no call of their own.
    if (m_vkDescriptorPool != VK_NULL_HANDLE && haveDevice) {
        device->m_vk.vkDestroyDescriptorPool(device->m_vkDevice, m_vkDescriptorPool, nullptr);
    }
    m_vkDescriptorPool = VK_NULL_HANDLE;
    // The geometry buffers go after the command buffers whose recorded draws use them.
    vek_releaseCountedReference(m_rectVertexBuffer);
    vek_releaseCountedReference(m_rectFillIndexBuffer);
    vek_releaseCountedReference(m_rectOutlineIndexBuffer);
    vek_releaseCountedReference(m_lineVertexBuffer);
    vek_releaseCountedReference(m_lineIndexBuffer);
}

}  // namespace vek

/*
 * Manages a Vulkan buffer with its own memory and fills it through temporary host-visible staging
 * buffers. A write opens a staging buffer, copies the bytes into it, and closes it by recording a
 * copy into the device's upload command buffer. The copy is only recorded at that point, so the
 * staging buffer is parked on the device's pending list instead of being destroyed. Releasing a
 * buffer first flushes pending uploads, since they may still refer to it.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include <cstring>

namespace vek {

// Creates no Vulkan object yet; resize does. The reference taken on the device keeps it alive for
// the later release.
VulkanBuffer::VulkanBuffer(VulkanGraphicsDevice* p_device, uint32_t p_usage, uint32_t p_memoryProperties)
    : WObject(),
      m_buffer(VK_NULL_HANDLE),
      m_memory(VK_NULL_HANDLE),
      m_size(0),
      m_usage(p_usage),
      m_memoryProperties(p_memoryProperties),
      m_device(p_device)
{
    WObject::initObjectInterface();
    if (m_device != nullptr) {
        m_device->addRef();
    }
}

VulkanBuffer::~VulkanBuffer()
{
    // Must run while m_device is still set, because the Vulkan calls go through it.
    releaseVulkanObjects();
    if (m_device != nullptr) {
        VulkanGraphicsDevice* device = m_device;
        m_device = nullptr;
        device->release();
    }
}

VEK_DEFINE_CLASS_IDENTITY(VulkanBuffer, WObject, VEK_VULKAN_BUFFER_CLASS_GUID)

void VulkanBuffer::releaseVulkanObjects()
{
    if (m_device == nullptr) {
        return;
    }
    // An empty buffer returns here and so does not force a flush.
    if (m_buffer == VK_NULL_HANDLE && m_memory == VK_NULL_HANDLE) {
        return;
    }
    // Pending copies may still read or write this buffer.
    if (m_device->m_vkUploadCommandBuffer != VK_NULL_HANDLE) {
        m_device->flushPendingUploads();
    }
    if (m_buffer != VK_NULL_HANDLE && m_device->m_vkDevice != VK_NULL_HANDLE) {
        m_device->m_vk.vkDestroyBuffer(m_device->m_vkDevice, m_buffer, nullptr);
    }
    if (m_memory != VK_NULL_HANDLE) {
        m_device->freeDeviceMemory(m_memory);
    }
    m_buffer = VK_NULL_HANDLE;
    m_memory = VK_NULL_HANDLE;
}

// Unlike resize, this also clears the usage and memory flags given to the constructor, so a later
// resize would work with transfer-destination usage alone.
void VulkanBuffer::destroyBuffer()
{
    releaseVulkanObjects();
    m_buffer = VK_NULL_HANDLE;
    m_memory = VK_NULL_HANDLE;
    m_size = 0;
    m_usage = 0;
    m_memoryProperties = 0;
}

// Replaces the buffer and does not carry its contents over. The old one is released before the new
// one is made, so a failure leaves the object empty, with size 0.
bool_t VulkanBuffer::resize(size_t p_size)
{
    if (m_device == nullptr) {
        return 0;
    }
    // m_size is set only after a successful bind, so a failed resize is not mistaken for a
    // finished one when repeated.
    if (VkDeviceSize(p_size) == m_size) {
        return 1;
    }
    releaseVulkanObjects();
    m_size = 0;
    // Vulkan has no empty buffers: size 0 is the empty state.
    if (p_size == 0) {
        return 1;
    }
    VulkanGraphicsDevice& device = *m_device;
    if (device.m_vkDevice == VK_NULL_HANDLE) {
        return 0;
    }
    VkBufferCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.pNext = nullptr;
    info.flags = 0;
    info.size = VkDeviceSize(p_size);
    // writeWithStagingBuffer copies into this buffer, which needs the transfer-destination usage
    // whatever the caller asked for.
    info.usage = m_usage | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.queueFamilyIndexCount = 0;
    info.pQueueFamilyIndices = nullptr;
    VkResult result = device.m_vk.vkCreateBuffer(device.m_vkDevice, &info, nullptr, &m_buffer);
    if (result != VK_SUCCESS || m_buffer == VK_NULL_HANDLE) {
        VEK_LOG_WARN("vkCreateBuffer failed with error:0x%X", unsigned(result));
        m_buffer = VK_NULL_HANDLE;
        return 0;
    }
    VkMemoryRequirements requirements = {};
    device.m_vk.vkGetBufferMemoryRequirements(device.m_vkDevice, m_buffer, &requirements);
    uint32_t type = 0;
    // When no type fits or the allocation fails, m_memory stays null and control falls through to
    // the cleanup at the end.
    if (device.findMemoryType(requirements.memoryTypeBits, m_memoryProperties, type)) {
        m_memory = device.allocateDeviceMemory(requirements.size, type);
    }
    if (m_memory != VK_NULL_HANDLE) {
        result = device.m_vk.vkBindBufferMemory(device.m_vkDevice, m_buffer, m_memory, 0);
        if (result == VK_SUCCESS) {
            m_size = VkDeviceSize(p_size);
            return 1;
        }
        VEK_LOG_WARN("vkBindBufferMemory failed with error:0x%X", unsigned(result));
        device.freeDeviceMemory(m_memory);
        m_memory = VK_NULL_HANDLE;
    }
    device.m_vk.vkDestroyBuffer(device.m_vkDevice, m_buffer, nullptr);
    m_buffer = VK_NULL_HANDLE;
    return 0;
}

// A return of 1 means the copy is recorded, not that the GPU has run it. p_data may be freed on
// return, as its bytes are already in the staging buffer.
bool_t VulkanBuffer::writeWithStagingBuffer(size_t p_offset, size_t p_size, const void* p_data)
{
    if (p_data == nullptr || m_device == nullptr || m_buffer == VK_NULL_HANDLE) {
        return 0;
    }
    // Testing the size first keeps the subtraction from wrapping, and no sum of offset and size
    // can overflow. With 256 bytes and a write of 64, offsets up to 192 pass.
    if (VkDeviceSize(p_size) > m_size || VkDeviceSize(p_offset) > m_size - VkDeviceSize(p_size)) {
        return 0;
    }
    // Nothing to copy; Vulkan has no empty copies.
    if (p_size == 0) {
        return 1;
    }
    VulkanStagingBuffer staging;
    if (!vek_vulkanOpenStagingBuffer(*m_device, p_size, staging, __PRETTY_FUNCTION__)) {
        return 0;
    }
    std::memcpy(staging.m_mapped, p_data, p_size);
    VkBufferCopy region = {};
    region.srcOffset = 0;
    region.dstOffset = VkDeviceSize(p_offset);
    region.size = VkDeviceSize(p_size);
    return vek_vulkanCloseStagingBuffer(*m_device, staging, &m_buffer, &region, 1, __PRETTY_FUNCTION__);
}

// On success the caller holds a mapped buffer and must pass it to vek_vulkanCloseStagingBuffer. On
// failure p_staging is empty and nothing is left to free. p_function makes the log name the
// calling function.
bool_t vek_vulkanOpenStagingBuffer(VulkanGraphicsDevice& p_device, size_t p_size, VulkanStagingBuffer& p_staging,
                                   const char* p_function)
{
    VulkanGraphicsDevice& device = p_device;
    p_staging = VulkanStagingBuffer();
    if (device.m_vkDevice == VK_NULL_HANDLE || p_size == 0) {
        return 0;
    }
    VkBufferCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = VkDeviceSize(p_size);
    info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    VkBuffer staging = VK_NULL_HANDLE;
    VkResult result = device.m_vk.vkCreateBuffer(device.m_vkDevice, &info, nullptr, &staging);
    if (result != VK_SUCCESS || staging == VK_NULL_HANDLE) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "vkCreateBuffer failed with error:0x%X", unsigned(result));
        return 0;
    }
    VkMemoryRequirements requirements = {};
    device.m_vk.vkGetBufferMemoryRequirements(device.m_vkDevice, staging, &requirements);
    uint32_t type = 0;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    // Coherent memory makes the memcpy visible without an explicit vkFlushMappedMemoryRanges.
    if (device.findMemoryType(requirements.memoryTypeBits,
                              VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, type)) {
        memory = device.allocateDeviceMemory(requirements.size, type);
    }
    if (memory != VK_NULL_HANDLE) {
        result = device.m_vk.vkBindBufferMemory(device.m_vkDevice, staging, memory, 0);
        if (result != VK_SUCCESS) {
            vek_log(VEK_MODULE_NAME, 0, 2, p_function, "vkBindBufferMemory failed with error:0x%X", unsigned(result));
        } else {
            void* pointer = nullptr;
            result = device.m_vk.vkMapMemory(device.m_vkDevice, memory, 0, requirements.size, 0, &pointer);
            if (result != VK_SUCCESS || pointer == nullptr) {
                vek_log(VEK_MODULE_NAME, 0, 2, p_function, "vkMapMemory failed with error:0x%X", unsigned(result));
            } else {
                // Handed over only once creation, binding and mapping have all succeeded.
                p_staging.m_buffer = staging;
                p_staging.m_memory = memory;
                p_staging.m_mapped = static_cast<uint8_t*>(pointer);
                return 1;
            }
        }
    }
    // Shared exit for each failure after the buffer was created.
    device.m_vk.vkDestroyBuffer(device.m_vkDevice, staging, nullptr);
    device.freeDeviceMemory(memory);
    return 0;
}

// Needs an open upload command buffer. p_targets and p_regions run in parallel, with p_count
// entries each, so one staging buffer can feed several targets.
void vek_vulkanRecordStagedCopies(VulkanGraphicsDevice& p_device, VkBuffer p_staging, VkDeviceSize p_offset,
                                  VkDeviceSize p_size, const VkBuffer* p_targets, const VkBufferCopy* p_regions,
                                  size_t p_count)
{
    VkCommandBuffer commandBuffer = p_device.m_vkUploadCommandBuffer;
    // Recorded ahead of the copies, so that they read the staging bytes after the host's writes.
    vek_vulkanRecordStagingWriteBarrier(p_device, p_staging, p_offset, p_size);
    for (size_t i = 0; i < p_count; ++i) {
        p_device.m_vk.vkCmdCopyBuffer(commandBuffer, p_staging, p_targets[i], 1, &p_regions[i]);
    }
}

// Takes over the staging buffer on success and failure alike; the caller must not use or free it
// afterwards.
bool_t vek_vulkanCloseStagingBuffer(VulkanGraphicsDevice& p_device, const VulkanStagingBuffer& p_staging,
                                    const VkBuffer* p_targets, const VkBufferCopy* p_regions, size_t p_count,
                                    const char* p_function)
{
    VulkanGraphicsDevice& device = p_device;
    device.m_vk.vkUnmapMemory(device.m_vkDevice, p_staging.m_memory);
    const char* failedCall = nullptr;
    // Must come before recording, which reads the device's upload command buffer.
    const VkResult result = device.openUploadCommandBuffer(failedCall);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "%s failed with error:0x%X", failedCall, unsigned(result));
        // No command refers to the staging buffer yet, so it can be destroyed at once.
        device.m_vk.vkDestroyBuffer(device.m_vkDevice, p_staging.m_buffer, nullptr);
        device.freeDeviceMemory(p_staging.m_memory);
        return 0;
    }
    vek_vulkanRecordStagedCopies(device, p_staging.m_buffer, 0, VK_WHOLE_SIZE, p_targets, p_regions, p_count);
    // The recorded copies still read from this buffer, so it has to live until they have run.
    device.m_pendingBufferReleases.pushBack(
        Pair<VkBuffer_T*, VkDeviceMemory_T*>(p_staging.m_buffer, p_staging.m_memory));
    return 1;
}

}  // namespace vek

// One VkBuffer of the Vulkan device with its memory block, device-local and
// filled only through staging writes recorded into the device's upload
// command buffer.
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_BUFFER_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class VulkanGraphicsDevice;

// Made by VulkanGraphicsDevice::createVulkanBuffer, which gives it one
// reference on the device; the buffer gives it back when it is destroyed.
// Whatever pending upload work still uses its VkBuffer has run before the
// buffer is destroyed or replaced.
class VulkanBuffer : public WObject {
public:
    VulkanBuffer(VulkanGraphicsDevice* p_device, uint32_t p_usage, uint32_t p_memoryProperties);
    ~VulkanBuffer() override;
    VulkanBuffer(const VulkanBuffer&) = delete;
    VulkanBuffer& operator=(const VulkanBuffer&) = delete;

    VEK_CLASS_IDENTITY

    // Destroys the VkBuffer and gives its memory back; every field but the
    // device becomes 0.
    virtual void destroyBuffer();
    // Makes the buffer exactly p_size bytes, its contents discarded (the
    // same size keeps buffer and contents; size 0 leaves it empty). A
    // failure (Vulkan calls logged) leaves it empty.
    virtual bool_t resize(size_t p_size);
    // Copies p_size bytes of p_data into a new staging buffer and records
    // their copy to p_offset. False without a log line for a null source, no
    // device or a range past m_size; Vulkan failures are logged. Zero bytes
    // within the buffer are accepted and record nothing.
    virtual bool_t writeWithStagingBuffer(size_t p_offset, size_t p_size, const void* p_data);

    VkBuffer m_buffer;
    VkDeviceMemory m_memory;
    VkDeviceSize m_size;
    uint32_t m_usage;
    uint32_t m_memoryProperties;
    VulkanGraphicsDevice* m_device;

private:
    // Destroys the VkBuffer and gives back its memory, after the pending
    // upload work has run when there is something to destroy.
    void releaseVulkanObjects();
};

// A mapped host-visible buffer whose bytes are copied into device buffers.
struct VulkanStagingBuffer {
    VkBuffer m_buffer = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    uint8_t* m_mapped = nullptr;
};

// A new staging buffer of p_size bytes, mapped for the caller to fill.
// False (Vulkan failures logged under p_function, nothing left) without a
// device or bytes.
bool_t vek_vulkanOpenStagingBuffer(VulkanGraphicsDevice& p_device, size_t p_size, VulkanStagingBuffer& p_staging,
                                   const char* p_function);
// Records, in the device's open upload command buffer, the host-write barrier
// over [p_offset, p_offset + p_size) of p_staging
// (vek_vulkanRecordStagingWriteBarrier), then the copy of region i into
// p_targets[i].
void vek_vulkanRecordStagedCopies(VulkanGraphicsDevice& p_device, VkBuffer p_staging, VkDeviceSize p_offset,
                                  VkDeviceSize p_size, const VkBuffer* p_targets, const VkBufferCopy* p_regions,
                                  size_t p_count);

// Unmaps the filled staging buffer and records, in the device's upload
// command buffer, the copy of region i into p_targets[i]; the staging buffer
// goes once the uploads have run. False (logged under p_function, the
// staging buffer gone) when the upload command buffer cannot be opened.
bool_t vek_vulkanCloseStagingBuffer(VulkanGraphicsDevice& p_device, const VulkanStagingBuffer& p_staging,
                                    const VkBuffer* p_targets, const VkBufferCopy* p_regions, size_t p_count,
                                    const char* p_function);

// Copies p_size bytes of p_data into the next slice of the device's uniform
// staging arena (made, or made larger, when the slice does not fit) and
// records their copy to p_offset of p_target in the upload command buffer.
// A larger arena takes over; the old one goes once the uploads have run.
// False for no bytes; Vulkan failures are logged and leave the slice free.
bool_t vek_vulkanWriteThroughUniformStaging(VulkanGraphicsDevice& p_device, VkBuffer p_target, size_t p_offset,
                                            size_t p_size, const void* p_data);

// Copies p_size bytes of p_data into the next slice of the uniform staging
// arena and keeps their copy to p_offset of the uniform page p_page among
// the device's pending slot copies (a copy to the same place still pending
// takes the new slice instead). False for no bytes; failures are logged.
bool_t vek_vulkanQueueSlotCopy(VulkanGraphicsDevice& p_device, VkBuffer p_page, size_t p_offset, size_t p_size,
                               const void* p_data);

}  // namespace vek

#endif

// What the Vulkan vertex, index, uniform and storage buffers share: one
// VulkanBuffer (null until the device makes it) and the five operations on
// it, declared and defined once for the four classes (the uniform buffer
// defines its own readers: its block may sit in a slot of a shared buffer).
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_BUFFER_FAMILY_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_BUFFER_FAMILY_H

#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"

// In the public part of the class body. releaseBuffer destroys the
// VulkanBuffer's Vulkan objects (the object stays); uploadData is its staging
// write, false without one; the handles are null and the size 0 without one.
// The buffer's bytes start at getBufferOffset of getVkBuffer.
#define VEK_VULKAN_BUFFER_FAMILY_MEMBERS                                         \
    virtual void releaseBuffer();                                                \
    virtual bool_t uploadData(size_t p_offset, size_t p_size, const void* p_data); \
    virtual VkBuffer getVkBuffer() const;                                        \
    virtual VkDeviceMemory getVkDeviceMemory() const;                            \
    virtual size_t getBufferSize() const;                                        \
    virtual VkDeviceSize getBufferOffset() const;                                \
    ::vek::VulkanBuffer* m_buffer;

// In the class's source file, inside namespace vek: the readers.
#define VEK_DEFINE_VULKAN_BUFFER_FAMILY_READERS(p_class)                           \
    bool_t p_class::uploadData(size_t p_offset, size_t p_size, const void* p_data) \
    {                                                                              \
        return m_buffer != nullptr ? m_buffer->writeWithStagingBuffer(p_offset, p_size, p_data) : 0; \
    }                                                                              \
    VkBuffer p_class::getVkBuffer() const                                          \
    {                                                                              \
        return m_buffer != nullptr ? m_buffer->m_buffer : VK_NULL_HANDLE;          \
    }                                                                              \
    VkDeviceMemory p_class::getVkDeviceMemory() const                              \
    {                                                                              \
        return m_buffer != nullptr ? m_buffer->m_memory : VK_NULL_HANDLE;          \
    }                                                                              \
    size_t p_class::getBufferSize() const                                          \
    {                                                                              \
        return m_buffer != nullptr ? size_t(m_buffer->m_size) : 0;                 \
    }                                                                              \
    VkDeviceSize p_class::getBufferOffset() const                                  \
    {                                                                              \
        return 0;                                                                  \
    }

#endif

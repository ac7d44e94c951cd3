/*
 * Gathers the contents of new device-local buffers in one byte array and copies them through a
 * single staging buffer, one region per buffer. upload creates and sizes a buffer at once but only
 * stores its bytes; commit, called directly or by the destructor, records the copies. Each
 * gathered buffer carries an extra reference from upload to the end of commit.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_staged_uploads.h"

#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include <cstring>

namespace {

// Each buffer's bytes start at a multiple of this in the staging buffer.
const size_t g_stagedUploadAlignment = 16;

}  // namespace

namespace vek {

VulkanStagedUploads::~VulkanStagedUploads()
{
    commit();
}

VulkanBuffer* VulkanStagedUploads::upload(uint32_t p_usage, const void* p_data, size_t p_size)
{
    VulkanBuffer* buffer = m_device.createVulkanBuffer(p_usage, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    // With a failed resize, no bytes or no data, nothing is gathered and the caller gets the
    // buffer as it stands.
    if (buffer == nullptr || !buffer->resize(p_size) || p_size == 0 || p_data == nullptr) {
        return buffer;
    }
    // Rounds the gathered size up to a multiple of 16: after 20 bytes the next start is (20 + 15)
    // / 16 * 16 = 32.
    const size_t offset = (m_bytes.size() + g_stagedUploadAlignment - 1) / g_stagedUploadAlignment *
                          g_stagedUploadAlignment;
    m_bytes.resize(offset + p_size);
    std::memcpy(m_bytes.data() + offset, p_data, p_size);
    // Held until its copy is recorded.
    buffer->addRef();
    // An offset is kept instead of a pointer, because a later resize of m_bytes may move the
    // bytes.
    m_gathered.push_back(Gathered{buffer, offset, p_size});
    return buffer;
}

void VulkanStagedUploads::commit()
{
    if (m_gathered.empty()) {
        return;
    }
    VulkanStagingBuffer staging;
    if (vek_vulkanOpenStagingBuffer(m_device, m_bytes.size(), staging, __PRETTY_FUNCTION__)) {
        std::memcpy(staging.m_mapped, m_bytes.data(), m_bytes.size());
        std::vector<VkBuffer> targets;
        std::vector<VkBufferCopy> regions;
        targets.reserve(m_gathered.size());
        regions.reserve(m_gathered.size());
        for (const Gathered& gathered : m_gathered) {
            VkBufferCopy region = {};
            region.srcOffset = VkDeviceSize(gathered.m_offset);
            region.dstOffset = 0;
            region.size = VkDeviceSize(gathered.m_size);
            targets.push_back(gathered.m_buffer->m_buffer);
            regions.push_back(region);
        }
        vek_vulkanCloseStagingBuffer(m_device, staging, targets.data(), regions.data(), targets.size(),
                                     __PRETTY_FUNCTION__);
    } else {
        // Without the shared staging buffer, each buffer is written through a smaller one of its
        // own.
        for (const Gathered& gathered : m_gathered) {
            gathered.m_buffer->writeWithStagingBuffer(0, gathered.m_size, m_bytes.data() + gathered.m_offset);
        }
    }
    for (const Gathered& gathered : m_gathered) {
        gathered.m_buffer->release();
    }
    m_gathered.clear();
    m_bytes.clear();
}

}  // namespace vek

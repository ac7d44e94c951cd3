// What the texture tests share: images with known pixels, the run of the
// device's pending upload work, the read-back of a texture's image through
// the test's own copy into a host-visible buffer, and direct access to a
// texture's staging memory.
#ifndef VEK_TEST_VULKAN_TEXTURES_H
#define VEK_TEST_VULKAN_TEXTURES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/picture/vek_i_image.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek_test {

// Lines of p_log that module p_module wrote under a signature starting
// with p_signature (as GCC spells it) and with exactly p_message.
// Signatures are compared without their blanks, which compilers place
// differently around "*", "&" and closing template brackets; Clang also
// spells types as the source does, so there the namespace is dropped too.
inline size_t countModuleLines(const std::string& p_log, const std::string& p_module,
                               const std::string& p_signature, const std::string& p_message)
{
    auto withoutBlanks = [](const std::string& p_text) {
        std::string text;
        for (char character : p_text) {
            if (character != ' ') {
                text += character;
            }
        }
#if defined(__clang__)
        for (size_t at = text.find("vek::"); at != std::string::npos; at = text.find("vek::", at)) {
            text.erase(at, 5);
        }
#endif
        return text;
    };
    const std::string signature = withoutBlanks(p_signature);
    const std::string source = " " + p_module + " ";
    size_t count = 0;
    size_t start = 0;
    while (start < p_log.size()) {
        size_t end = p_log.find('\n', start);
        if (end == std::string::npos) {
            end = p_log.size();
        }
        const std::string line = p_log.substr(start, end - start);
        start = end + 1;
        const size_t at = line.find(source);
        const size_t text = at == std::string::npos ? at : line.find(" - ", at + source.size());
        if (text != std::string::npos &&
            withoutBlanks(line.substr(at + source.size(), text - at - source.size())).rfind(signature, 0) == 0 &&
            line.substr(text + 3) == p_message) {
            ++count;
        }
    }
    return count;
}

// The byte value of channel p_channel of pixel (p_x, p_y) in the test images.
inline uint8_t texturePattern(uint32_t p_x, uint32_t p_y, uint32_t p_channel, uint8_t p_seed)
{
    return uint8_t(p_seed + p_x * 7 + p_y * 31 + p_channel * 64);
}

// The pixels of a texture's image, row after row without padding, copied
// through a host-visible buffer of the test's own.
inline std::vector<uint8_t> readBackTexture(vek::VulkanGraphicsDevice* p_device, vek::VulkanImageTexture2D* p_texture,
                                            uint32_t p_bytesPerPixel)
{
    vek::VulkanDeviceEntryPoints& vk = p_device->m_vk;
    VkDevice device = p_device->m_vkDevice;
    const uint32_t width = p_texture->getWidth();
    const uint32_t height = p_texture->getHeight();
    const VkDeviceSize size = VkDeviceSize(width) * height * p_bytesPerPixel;
    std::vector<uint8_t> pixels;

    VkBufferCreateInfo bufferInfo = {};
    bufferInfo.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    bufferInfo.size = size;
    bufferInfo.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    VkBuffer buffer = VK_NULL_HANDLE;
    EXPECT_EQ(VK_SUCCESS, vk.vkCreateBuffer(device, &bufferInfo, nullptr, &buffer));
    VkMemoryRequirements requirements = {};
    vk.vkGetBufferMemoryRequirements(device, buffer, &requirements);
    uint32_t type = 0;
    EXPECT_TRUE(p_device->findMemoryType(requirements.memoryTypeBits,
                                         VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                             VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                         type));
    VkMemoryAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocateInfo.allocationSize = requirements.size;
    allocateInfo.memoryTypeIndex = type;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    EXPECT_EQ(VK_SUCCESS, vk.vkAllocateMemory(device, &allocateInfo, nullptr, &memory));
    EXPECT_EQ(VK_SUCCESS, vk.vkBindBufferMemory(device, buffer, memory, 0));

    VkCommandBufferAllocateInfo commandInfo = {};
    commandInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    commandInfo.commandPool = p_device->m_vkGraphicsCommandPool;
    commandInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    commandInfo.commandBufferCount = 1;
    VkCommandBuffer commands = VK_NULL_HANDLE;
    EXPECT_EQ(VK_SUCCESS, vk.vkAllocateCommandBuffers(device, &commandInfo, &commands));
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    EXPECT_EQ(VK_SUCCESS, vk.vkBeginCommandBuffer(commands, &beginInfo));
    VkImageMemoryBarrier barrier = {};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.srcAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    barrier.oldLayout = VkImageLayout(p_texture->m_vkImageLayout);
    barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = p_texture->m_vkImage;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vk.vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0,
                            nullptr, 0, nullptr, 1, &barrier);
    VkBufferImageCopy region = {};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {width, height, 1};
    vk.vkCmdCopyImageToBuffer(commands, p_texture->m_vkImage, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer, 1,
                              &region);
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
    barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    barrier.newLayout = VkImageLayout(p_texture->m_vkImageLayout);
    vk.vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0,
                            nullptr, 0, nullptr, 1, &barrier);
    EXPECT_EQ(VK_SUCCESS, vk.vkEndCommandBuffer(commands));
    VkSubmitInfo submitInfo = {};
    submitInfo.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submitInfo.commandBufferCount = 1;
    submitInfo.pCommandBuffers = &commands;
    EXPECT_EQ(VK_SUCCESS, vk.vkQueueSubmit(p_device->m_vkGraphicsQueue, 1, &submitInfo, VK_NULL_HANDLE));
    EXPECT_EQ(VK_SUCCESS, vk.vkQueueWaitIdle(p_device->m_vkGraphicsQueue));

    void* mapped = nullptr;
    if (vk.vkMapMemory(device, memory, 0, size, 0, &mapped) == VK_SUCCESS) {
        pixels.assign(static_cast<uint8_t*>(mapped), static_cast<uint8_t*>(mapped) + size);
        vk.vkUnmapMemory(device, memory);
    }
    vk.vkFreeCommandBuffers(device, p_device->m_vkGraphicsCommandPool, 1, &commands);
    vk.vkDestroyBuffer(device, buffer, nullptr);
    vk.vkFreeMemory(device, memory, nullptr);
    return pixels;
}

class VulkanTextureTest : public VulkanDeviceTest {
protected:
    void TearDown() override
    {
        for (vek::IImage* image : m_images) {
            image->release();
        }
        m_images.clear();
        VulkanDeviceTest::TearDown();
    }

    // A new image (released at teardown) whose every byte follows
    // texturePattern with p_bytesPerPixel channels.
    vek::IImage* makeImage(uint32_t p_width, uint32_t p_height, vek::PixelFormatEnum p_format,
                           uint32_t p_bytesPerPixel, uint8_t p_seed)
    {
        vek::IImage* image = vek_createObject<vek::IImage>();
        EXPECT_NE(nullptr, image);
        image->init(p_width, p_height, 0, p_format, vek::VEK_COLOR_SPACE_RGB, vek::PixelFormatEnum(0), 0);
        uint8_t* data = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
        for (uint32_t y = 0; y < p_height; ++y) {
            for (uint32_t x = 0; x < p_width; ++x) {
                for (uint32_t channel = 0; channel < p_bytesPerPixel; ++channel) {
                    data[size_t(y) * image->getPitch() + size_t(x) * p_bytesPerPixel + channel] =
                        texturePattern(x, y, channel, p_seed);
                }
            }
        }
        m_images.push_back(image);
        return image;
    }

    // An empty texture of the device, owned by the test.
    vek::VulkanImageTexture2D* newTexture()
    {
        vek::VulkanImageTexture2D* texture = new vek::VulkanImageTexture2D();
        texture->setGraphicsDevice(m_device->getTopLevelInterface());
        return texture;
    }

    // Runs the recorded upload work and checks that it is gone.
    void runUploads()
    {
        m_device->flushPendingUploads();
        EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    }

    // The pixels of the texture's image, row after row without padding.
    std::vector<uint8_t> readBack(vek::VulkanImageTexture2D* p_texture, uint32_t p_bytesPerPixel)
    {
        return readBackTexture(m_device, p_texture, p_bytesPerPixel);
    }

    // Fills the texture's staging memory with p_value (what a later copy of
    // an area the update did not convert uploads).
    void fillStaging(vek::VulkanImageTexture2D* p_texture, uint8_t p_value)
    {
        void* mapped = nullptr;
        const VkDeviceSize size = VkDeviceSize(p_texture->getHeight()) * p_texture->m_rowPitch;
        ASSERT_EQ(VK_SUCCESS,
                  m_device->m_vk.vkMapMemory(m_device->m_vkDevice, p_texture->m_vkStagingMemory, 0, size, 0, &mapped));
        std::memset(mapped, p_value, size_t(size));
        m_device->m_vk.vkUnmapMemory(m_device->m_vkDevice, p_texture->m_vkStagingMemory);
    }

    // Lines the module logged under p_signature with exactly p_message. A
    // line of the test's own goes first: the log writes a line that repeats
    // the one before it only as a count.
    size_t warnings(const std::string& p_signature, const std::string& p_message) const
    {
        vek_log("lib_vulkan_tests", 0, vek::LOG_LEVEL_WARN, "vek_test::VulkanTextureTest", "next check");
        return countModuleLines(logText(), "lib_vulkan", p_signature, p_message);
    }

    // p_image's rows without their padding.
    static std::vector<uint8_t> packedRows(vek::IImage* p_image, uint32_t p_bytesPerPixel)
    {
        std::vector<uint8_t> bytes;
        const uint8_t* data = static_cast<const uint8_t*>(p_image->getData());
        const size_t row = size_t(p_image->getWidth()) * p_bytesPerPixel;
        for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
            const uint8_t* start = data + size_t(y) * p_image->getPitch();
            bytes.insert(bytes.end(), start, start + row);
        }
        return bytes;
    }

    std::vector<vek::IImage*> m_images;
};

inline const char* textureUpdateSignature()
{
    return "virtual bool_t vek::VulkanImageTexture2D::update(uint32_t, uint32_t, vek::PixelFormatEnum, size_t, "
           "const vek::Array<vek::Rect<int> >*, vek::IImage*, uint32_t, uint32_t)";
}

inline const char* textureCopySignature()
{
    return "bool_t vek::VulkanImageTexture2D::copy(vek::Rect<int>, const vek::Array<vek::Rect<int> >*, "
           "vek::VulkanImageTexture2D*, uint32_t, uint32_t)";
}

}  // namespace vek_test

#endif

// Copies between Vulkan image textures on a real device: the area or the
// rectangles relative to it land where they should, both textures end in
// the shader-read layout and wait in the pre-rendering queue, and textures
// that cannot take part are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"

namespace test_vulkan_image_texture_copy {

using namespace vek;
using namespace vek_test;

// Adds a helper that starts a test with pixels already on their way. Whatever it returns still has
// its upload pending, so a test decides when runUploads carries it out.
class VulkanTextureCopyTest : public VulkanTextureTest {
protected:
    // Makes a texture from an 8 by 8 RGBA image whose bytes depend on p_seed, so two seeds give
    // textures that can be told apart. The upload is only recorded here, and the caller runs it
    // and releases the texture.
    VulkanImageTexture2D* uploaded(uint8_t p_seed)
    {
        VulkanImageTexture2D* texture = newTexture();
        // Zero width, height and format leave all three to be taken from the image.
        EXPECT_EQ(1, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr,
                                     makeImage(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 4, p_seed), 0, 0));
        return texture;
    }
};

// Each row copies from a source holding seed 1 into a destination holding
// seed 2; p_moved lists the destination rectangles that must now hold the
// source's pixels, from p_srcRect's corner plus the rectangle's offset.
TEST_F(VulkanTextureCopyTest, AreasAndRectanglesLandAtTheDestination)
{
    // m_source is in source texels, already moved by the area's corner and already cut; m_x and
    // m_y are where its top left texel ends up in the destination.
    struct Move {
        Rect<int> m_source;
        int m_x;
        int m_y;
    };
    struct Case {
        const char* m_name;
        Rect<int> m_srcRect;
        std::vector<Rect<int>> m_rects;
        uint32_t m_dstX;
        uint32_t m_dstY;
        std::vector<Move> m_moves;
    };
    // In the second row the rectangle {2, 1, 2, 2} counts from the area's corner (2, 1), so it
    // reads from (4, 2) and lands at (3 + 2, 4 + 1) = (5, 5). In the third row {3, 2, 4, 4} keeps
    // one texel of the 4 by 3 area, {-1, -1, 2, 2} keeps the texel at its corner, and the two
    // between them lie beyond its width or height and move nothing.
    const std::vector<Case> cases = {
        {"whole area", {2, 1, 4, 3}, {}, 1, 4, {{{2, 1, 4, 3}, 1, 4}}},
        {"rectangles", {2, 1, 4, 3}, {{0, 0, 1, 1}, {2, 1, 2, 2}}, 3, 4,
         {{{2, 1, 1, 1}, 3, 4}, {{4, 2, 2, 2}, 5, 5}}},
        {"rectangles cut and skipped", {2, 1, 4, 3}, {{3, 2, 4, 4}, {5, 0, 1, 1}, {0, 4, 1, 1}, {-1, -1, 2, 2}}, 0, 0,
         {{{5, 3, 1, 1}, 3, 2}, {{2, 1, 1, 1}, 0, 0}}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        VulkanImageTexture2D* source = uploaded(1);
        VulkanImageTexture2D* destination = uploaded(2);
        runUploads();
        // Both textures are read before the copy, so the expected result is built from what the
        // device really held.
        const std::vector<uint8_t> sourcePixels = readBack(source, 4);
        std::vector<uint8_t> expected = readBack(destination, 4);
        for (const Move& move : entry.m_moves) {
            for (int y = 0; y < move.m_source.height; ++y) {
                // Rows are 8 texels of 4 bytes, so texel (5, 5) starts at byte (5 * 8 + 5) * 4 =
                // 180.
                std::memcpy(&expected[(size_t(move.m_y + y) * 8 + move.m_x) * 4],
                            &sourcePixels[(size_t(move.m_source.y + y) * 8 + move.m_source.x) * 4],
                            size_t(move.m_source.width) * 4);
            }
        }
        Array<Rect<int>> rects;
        for (const Rect<int>& rect : entry.m_rects) {
            rects.pushBack(rect);
        }
        // The first row passes an empty array, not a null pointer, and still expects the whole
        // area to be copied.
        ASSERT_EQ(1, destination->copy(entry.m_srcRect, &rects, source, entry.m_dstX, entry.m_dstY));
        // The layouts are compared before the commands run: the member tells the state the
        // recorded commands will leave, which the next recording starts from.
        EXPECT_EQ(uint32_t(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL), destination->m_vkImageLayout);
        EXPECT_EQ(uint32_t(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL), source->m_vkImageLayout);
        IListOfObjects* queue = m_device->m_preRenderingObjectsQueue;
        ASSERT_NE(nullptr, queue);
        // The earlier runUploads emptied the queue, so these two entries come from the copy alone,
        // destination first.
        ASSERT_EQ(2u, queue->getCount());
        // The cast goes through the device texture interface so that the address compared is that
        // interface's IObject part.
        EXPECT_EQ(static_cast<IObject*>(static_cast<IDeviceImageTexture2D*>(destination)), queue->front());
        EXPECT_EQ(static_cast<IObject*>(static_cast<IDeviceImageTexture2D*>(source)), queue->back());
        runUploads();
        EXPECT_EQ(expected, readBack(destination, 4));
        // The source must come out unchanged although its layout was switched for the copy.
        EXPECT_EQ(sourcePixels, readBack(source, 4));
        source->release();
        destination->release();
    }
}

// Takes the place of vkBeginCommandBuffer and fails at once. The error is -2, which the log prints
// as 0xFFFFFFFE.
VKAPI_ATTR VkResult VKAPI_CALL failBeginCommandBuffer(VkCommandBuffer, const VkCommandBufferBeginInfo*)
{
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}

TEST_F(VulkanTextureCopyTest, RefusesTexturesThatCannotTakePart)
{
    VulkanImageTexture2D* texture = uploaded(1);
    // Never updated, so it has no image; it serves once as source and once as destination.
    VulkanImageTexture2D* empty = newTexture();
    struct Case {
        const char* m_message;
        VulkanImageTexture2D* m_destination;
        VulkanImageTexture2D* m_source;
    };
    const Case cases[] = {
        {"Src device texture is NULL", texture, nullptr},
        {"Src or dst device texture has no image", texture, empty},
        {"Src or dst device texture has no image", empty, texture},
        {"Src and dst device textures are the same texture", texture, texture},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_message);
        // Two rows share one message and the log keeps growing, so each row compares with the
        // count taken just before its call.
        const size_t before = warnings(textureCopySignature(), entry.m_message);
        EXPECT_EQ(0, entry.m_destination->copy(Rect<int>(0, 0, 2, 2), nullptr, entry.m_source, 0, 0));
        EXPECT_EQ(before + 1, warnings(textureCopySignature(), entry.m_message)) << logText();
    }
    // Only the upload of the first texture waits.
    EXPECT_EQ(1u, m_device->m_preRenderingObjectsQueue->getCount());
    runUploads();

    // Without an upload command buffer nothing is recorded.
    VulkanImageTexture2D* other = uploaded(2);
    // With the pending work done, the copy below has to begin a command buffer of its own and so
    // meets the failing entry point.
    runUploads();
    // A copy of the whole table of entry points, so that one assignment puts everything back.
    const VulkanDeviceEntryPoints entryPoints = m_device->m_vk;
    m_device->m_vk.vkBeginCommandBuffer = &failBeginCommandBuffer;
    const char* const message = "vkBeginCommandBuffer failed with error:0xFFFFFFFE";
    const size_t before = warnings(textureCopySignature(), message);
    EXPECT_EQ(0, texture->copy(Rect<int>(0, 0, 2, 2), nullptr, other, 0, 0));
    // Put back before the checks, since any later recording needs the real function.
    m_device->m_vk = entryPoints;
    EXPECT_EQ(before + 1, warnings(textureCopySignature(), message)) << logText();
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    EXPECT_EQ(0u, m_device->m_preRenderingObjectsQueue->getCount());
    other->release();
    texture->release();
    empty->release();
}

}  // namespace test_vulkan_image_texture_copy

// Uploads of the Vulkan image texture on a real device: what the image
// becomes in each storage format, in-place updates against re-creation, the
// dirty rectangles on single texels and on tiles, placement and cutting of
// the whole image, and the refusals. Every upload is run and read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"

namespace test_vulkan_image_texture_update {

using namespace vek;
using namespace vek_test;

// Adds the comparisons the upload tests share: a reference conversion to RGBA, a rectangle test,
// and a look into the device's queue.
class VulkanTextureUpdateTest : public VulkanTextureTest {
protected:
    // p_image converted into an RGBA_32 image of the same size by the
    // picture module, as bytes.
    std::vector<uint8_t> asRgba(IImage* p_image)
    {
        // The seed does not matter, because the conversion overwrites the whole image.
        IImage* rgba = makeImage(p_image->getWidth(), p_image->getHeight(), VEK_PIXEL_FORMAT_RGBA_32, 4, 0);
        EXPECT_TRUE(p_image->convert(0, 0, 0, rgba, 0, 0));
        return packedRows(rgba, 4);
    }

    // The right and bottom edges are outside: {62, 62, 2, 2} holds 62 and 63 in each direction,
    // but not 64.
    static bool inRect(int p_x, int p_y, const Rect<int>& p_rect)
    {
        return p_x >= p_rect.x && p_y >= p_rect.y && p_x < p_rect.x + p_rect.width && p_y < p_rect.y + p_rect.height;
    }

    // Tells whether the texture waits in the pre-rendering queue. A device whose queue does not
    // exist yet counts as not waiting.
    bool queued(VulkanImageTexture2D* p_texture) const
    {
        IListOfObjects* queue = m_device->m_preRenderingObjectsQueue;
        if (queue == nullptr) {
            return false;
        }
        for (auto it = queue->begin(); it != queue->end(); ++it) {
            // Entries are compared by address, so the texture is cast along the same path through
            // its device interface to reach the matching IObject part.
            if (*it == static_cast<IObject*>(static_cast<IDeviceImageTexture2D*>(p_texture))) {
                return true;
            }
        }
        return false;
    }
};

// Every format but half-float RGBA is converted to RGBA8; half-float RGBA is
// stored as it is. Size and format come from the image.
TEST_F(VulkanTextureUpdateTest, UploadsEachFormatInItsStorage)
{
    struct Case {
        PixelFormatEnum m_format;
        uint32_t m_bytesPerPixel;
    };
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, 4},   {VEK_PIXEL_FORMAT_BGRA_32, 4},   {VEK_PIXEL_FORMAT_RGB_24, 3},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, 1}, {VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 8},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(int(entry.m_format));
        IImage* image = makeImage(5, 3, entry.m_format, entry.m_bytesPerPixel, 11);
        VulkanImageTexture2D* texture = newTexture();
        // Nothing but the image is given, so the size and format checked below can only come from
        // it.
        ASSERT_EQ(1, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, image, 0, 0)) << logText();
        EXPECT_EQ(5u, texture->getWidth());
        EXPECT_EQ(3u, texture->getHeight());
        EXPECT_EQ(entry.m_format, texture->getPixelFormat());
        EXPECT_EQ(uint32_t(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL), texture->m_vkImageLayout);
        EXPECT_NE(VK_NULL_HANDLE, texture->m_vkImageView);
        // Checked before runUploads, because running the uploads empties the queue.
        EXPECT_TRUE(queued(texture));
        runUploads();
        const bool halfFloat = entry.m_format == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT;
        // Five texels per row take 5 * 8 = 40 bytes as half-float and 5 * 4 = 20 bytes in RGBA8,
        // whatever the image's own pixel size was.
        EXPECT_EQ(halfFloat ? 40u : 20u, texture->m_rowPitch);
        const std::vector<uint8_t> pixels = readBack(texture, halfFloat ? 8 : 4);
        if (halfFloat) {
            // Half-float pixels must arrive byte for byte, so they are compared with the image
            // itself and not with a conversion.
            EXPECT_EQ(packedRows(image, 8), pixels);
        } else {
            EXPECT_EQ(asRgba(image), pixels);
        }
        // asRgba relies on the picture module's conversion; this pixel is compared with the
        // pattern directly, which would also show swapped channels or a missing alpha.
        if (entry.m_format == VEK_PIXEL_FORMAT_RGB_24) {
            // Pixel (1, 2): its red, green and blue, and an opaque alpha.
            const size_t at = (2 * 5 + 1) * 4;
            EXPECT_EQ(texturePattern(1, 2, 0, 11), pixels[at]);
            EXPECT_EQ(texturePattern(1, 2, 1, 11), pixels[at + 1]);
            EXPECT_EQ(texturePattern(1, 2, 2, 11), pixels[at + 2]);
            EXPECT_EQ(255, pixels[at + 3]);
        }
        texture->release();
    }
}

TEST_F(VulkanTextureUpdateTest, RefusalsLeaveNoImage)
{
    IImage* halfFloat = makeImage(4, 4, VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 8, 1);
    IImage* rgba = makeImage(4, 4, VEK_PIXEL_FORMAT_RGBA_32, 4, 1);
    // Made without makeImage, so it is added to the fixture's image list by hand. It has no size,
    // which gives the 0x0 row.
    IImage* empty = vek_createObject<IImage>();
    m_images.push_back(empty);
    struct Case {
        const char* m_message;
        uint32_t m_width;
        uint32_t m_height;
        PixelFormatEnum m_format;
        IImage* m_image;
    };
    // The first two rows show that a null image needs both a size and a format from the caller: 4
    // by 4 without a format is still refused. The format 12345 is the 0x3039 of the third message.
    // The half-float rows try the mismatch in both directions.
    const Case cases[] = {
        {"Image is NULL. Unable to set values from image", 0, 0, PixelFormatEnum(0), nullptr},
        {"Image is NULL. Unable to set values from image", 4, 4, PixelFormatEnum(0), nullptr},
        {"Cannot get color descriptor from internal format:0x3039", 4, 4, PixelFormatEnum(12345), rgba},
        {"Vulkan RGBA16F uploads require matching image and texture formats", 4, 4, VEK_PIXEL_FORMAT_RGBA_32,
         halfFloat},
        {"Vulkan RGBA16F uploads require matching image and texture formats", 4, 4,
         VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, rgba},
        {"Texture size:0x0 is outside 1 to %u. Unable to update vulkan image", 0, 0, PixelFormatEnum(0), empty},
        {"Texture size:4x%u is outside 1 to %u. Unable to update vulkan image", 4, 0, VEK_PIXEL_FORMAT_RGBA_32,
         nullptr},
    };
    // The size rows name the device's limit; the second asks for one more.
    const uint32_t limit = m_device->m_vkPhysicalDeviceProperties.limits.maxImageDimension2D;
    // Each row is taken by value because its height and message may be filled in below.
    for (Case entry : cases) {
        char message[160];
        // Width 4 with height 0 marks the row that asks for one texel more than the limit. It has
        // to be tested first: its message also contains %u but needs two numbers, while the branch
        // below supplies one.
        if (entry.m_height == 0 && entry.m_width == 4) {
            entry.m_height = limit + 1;
            std::snprintf(message, sizeof(message), entry.m_message, limit + 1, limit);
            // Points into the buffer declared in this pass of the loop, which lives until the row
            // is finished.
            entry.m_message = message;
        } else if (std::string(entry.m_message).find("%u") != std::string::npos) {
            std::snprintf(message, sizeof(message), entry.m_message, limit);
            entry.m_message = message;
        }
        SCOPED_TRACE(entry.m_message);
        // A new texture for each row, so an empty handle afterwards says something about this
        // refusal alone.
        VulkanImageTexture2D* texture = newTexture();
        const size_t before = warnings(textureUpdateSignature(), entry.m_message);
        EXPECT_EQ(0, texture->update(entry.m_width, entry.m_height, entry.m_format, 0, nullptr, entry.m_image, 0, 0));
        EXPECT_EQ(before + 1, warnings(textureUpdateSignature(), entry.m_message)) << logText();
        EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkImage);
        // The staging buffer is checked as well as the image, as a refusal must come before either
        // is made or undo both.
        EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkStagingBuffer);
        texture->release();
    }
    // A texture without a device does nothing, silently.
    const std::string before = logText();
    // Created directly and not through newTexture, so no device is attached to it.
    VulkanImageTexture2D* orphan = new VulkanImageTexture2D();
    EXPECT_EQ(0, orphan->update(0, 0, PixelFormatEnum(0), 0, nullptr, nullptr, 0, 0));
    orphan->release();
    // The whole log is compared, so a message of any kind would show.
    EXPECT_EQ(before, logText());
}

// Updates of one size and format reuse image and staging buffer; another
// size makes new ones after the pending work has run.
TEST_F(VulkanTextureUpdateTest, SameSizeUpdatesInPlaceOtherSizesRecreate)
{
    VulkanImageTexture2D* texture = newTexture();
    IImage* first = makeImage(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 4, 1);
    // The image is BGRA while the texture stays RGBA_32. The image's format may differ without
    // forcing a new texture, because the pixels are converted on the way in.
    IImage* second = makeImage(8, 8, VEK_PIXEL_FORMAT_BGRA_32, 4, 2);
    IImage* third = makeImage(8, 4, VEK_PIXEL_FORMAT_RGBA_32, 4, 3);
    ASSERT_EQ(1, texture->update(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, first, 0, 0));
    // The handles are kept to tell reuse from replacement after the next update.
    const VkImage image = texture->m_vkImage;
    const VkBuffer staging = texture->m_vkStagingBuffer;
    // Both uploads wait in one command buffer; the second starts from the
    // layout the first left.
    ASSERT_EQ(1, texture->update(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, second, 0, 0));
    EXPECT_EQ(image, texture->m_vkImage);
    EXPECT_EQ(staging, texture->m_vkStagingBuffer);
    runUploads();
    // Both uploads went through the same staging buffer, and the second image is what must remain.
    EXPECT_EQ(asRgba(second), readBack(texture, 4));

    // Left pending on purpose: the next update replaces the image while recorded commands still
    // refer to it, so those commands have to run before the old objects go.
    ASSERT_EQ(1, texture->update(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, first, 0, 0));
    // Zero sizes with a given format take 8 by 4 from the image. The differing height is what
    // forces new objects.
    ASSERT_EQ(1, texture->update(0, 0, VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, third, 0, 0));
    EXPECT_EQ(4u, texture->getHeight());
    // The pitch follows the width alone: 8 texels of 4 bytes, as before.
    EXPECT_EQ(32u, texture->m_rowPitch);
    runUploads();
    EXPECT_EQ(asRgba(third), readBack(texture, 4));
    texture->release();
}

// After a whole upload of image A the staging memory is overwritten with a
// marker, then image B is uploaded through dirty rectangles: the texture
// shows B where rectangles were converted, the marker where only copies
// reached, and A elsewhere.
TEST_F(VulkanTextureUpdateTest, DirtyRectanglesOnTexelsAndTiles)
{
    // m_converted lists the texels written from the new image into staging memory, m_copied those
    // carried from staging memory to the texture. m_tile is used for both tile width and tile
    // height.
    struct Case {
        const char* m_name;
        uint32_t m_tile;
        std::vector<Rect<int>> m_rects;
        std::vector<Rect<int>> m_converted;
        std::vector<Rect<int>> m_copied;
    };
    // With tiles of 32, the rectangle at x 1 touches the tile from 0 to 31 and the one at x 40 the
    // tile from 32 to 63, so {0, 0, 64, 32} is copied though only eight texels are converted. With
    // tiles of 16, the texel (17, 40) lies in the tile that starts at (16, 32). Rectangles that
    // start at 64 or beyond are outside and cause no copy, and {-1, -1, 3, 3} is cut to {0, 0, 2,
    // 2}.
    const std::vector<Case> cases = {
        {"texels", 1, {{1, 1, 2, 2}, {40, 1, 2, 2}}, {{1, 1, 2, 2}, {40, 1, 2, 2}}, {{1, 1, 2, 2}, {40, 1, 2, 2}}},
        {"tiles", 32, {{1, 1, 2, 2}, {40, 1, 2, 2}}, {{1, 1, 2, 2}, {40, 1, 2, 2}}, {{0, 0, 64, 32}}},
        {"at the edge and outside", 1, {{64, 0, 2, 2}, {70, 70, 3, 3}, {0, 64, 1, 1}}, {}, {}},
        {"cut on every side", 1, {{62, 62, 5, 5}, {-1, -1, 3, 3}}, {{62, 62, 2, 2}, {0, 0, 2, 2}},
         {{62, 62, 2, 2}, {0, 0, 2, 2}}},
        {"cut tiles", 32, {{62, 62, 5, 5}}, {{62, 62, 2, 2}}, {{32, 32, 32, 32}}},
        {"tall tiles", 16, {{17, 40, 1, 1}}, {{17, 40, 1, 1}}, {{16, 32, 16, 16}}},
    };
    IImage* first = makeImage(64, 64, VEK_PIXEL_FORMAT_RGBA_32, 4, 1);
    IImage* second = makeImage(64, 64, VEK_PIXEL_FORMAT_RGBA_32, 4, 2);
    const uint8_t* firstData = static_cast<const uint8_t*>(first->getData());
    const uint8_t* secondData = static_cast<const uint8_t*>(second->getData());
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        // The tile size is a setting of the device, not of the texture, so it is set again for
        // each row before the update that depends on it.
        m_device->m_textureUpdateTileWidth = entry.m_tile;
        m_device->m_textureUpdateTileHeight = entry.m_tile;
        VulkanImageTexture2D* texture = newTexture();
        ASSERT_EQ(1, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, first, 0, 0));
        // The first upload must have run before the marker is written, or the texture would
        // receive the marker instead of image A.
        runUploads();
        fillStaging(texture, 0xEE);
        Array<Rect<int>> rects;
        for (const Rect<int>& rect : entry.m_rects) {
            rects.pushBack(rect);
        }
        // Size and format repeat those of the existing texture, so its image and staging memory
        // are reused and the marker is still there when the rectangles are converted.
        ASSERT_EQ(1, texture->update(64, 64, VEK_PIXEL_FORMAT_RGBA_32, 0, &rects, second, 0, 0));
        runUploads();
        const std::vector<uint8_t> pixels = readBack(texture, 4);
        // Stops the test if the read-back is short, as the loops below index all 64 by 64 texels.
        ASSERT_EQ(64u * 64u * 4u, pixels.size());
        size_t wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                bool converted = false;
                bool copied = false;
                for (const Rect<int>& rect : entry.m_converted) {
                    converted = converted || inRect(x, y, rect);
                }
                for (const Rect<int>& rect : entry.m_copied) {
                    copied = copied || inRect(x, y, rect);
                }
                const size_t at = (size_t(y) * 64 + x) * 4;
                for (size_t channel = 0; channel < 4; ++channel) {
                    // In the row with tiles of 32, texel (1, 1) must show B, texel (5, 5) the
                    // marker, since its tile is copied but it was not converted, and texel (5, 40)
                    // A, since no copy reaches it.
                    const uint8_t expected = !copied ? firstData[at + channel]
                                                     : (converted ? secondData[at + channel] : uint8_t(0xEE));
                    // The counter moves only on a mismatch, because the comparison stands first.
                    // The first four are printed and the rest are only counted, which keeps a
                    // broken upload from flooding the output.
                    if (pixels[at + channel] != expected && wrong++ < 4) {
                        ADD_FAILURE() << "pixel " << x << "," << y << " channel " << channel << ": "
                                      << int(pixels[at + channel]) << " instead of " << int(expected);
                    }
                }
            }
        }
        EXPECT_EQ(0u, wrong);
        texture->release();
    }
}

// Without rectangles the image lands at (p_x, p_y), read from the source
// offset on, and is cut to what fits in the texture and in the image; the
// rest of the texture keeps the staging buffer's earlier content.
TEST_F(VulkanTextureUpdateTest, WholeImageIsPlacedAndCut)
{
    // m_sourceX and m_sourceY are texels in the placed image and become a byte offset below; m_x
    // and m_y are texels in the texture.
    struct Case {
        const char* m_name;
        uint32_t m_sourceX;
        uint32_t m_sourceY;
        uint32_t m_x;
        uint32_t m_y;
    };
    // The texture is 8 by 8 and the placed image 6 by 6. At (4, 3) four columns and five rows fit.
    // Read from (2, 1), four columns and five rows are left of the image. In the third row the
    // image has three columns left but only two fit from x 6, and its two remaining rows land at y
    // 1 and 2. At x 8 nothing fits, yet the update still succeeds.
    const Case cases[] = {
        {"cut at the texture's corner", 0, 0, 4, 3},
        {"read from an offset", 2, 1, 0, 0},
        {"both", 3, 4, 6, 1},
        {"placed outside", 0, 0, 8, 0},
    };
    IImage* base = makeImage(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 4, 1);
    IImage* placed = makeImage(6, 6, VEK_PIXEL_FORMAT_RGBA_32, 4, 2);
    const uint8_t* baseData = static_cast<const uint8_t*>(base->getData());
    const uint8_t* placedData = static_cast<const uint8_t*>(placed->getData());
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        VulkanImageTexture2D* texture = newTexture();
        // Not run before the second update. Both go through one staging buffer, which still holds
        // this image's pixels wherever the placed image does not write.
        ASSERT_EQ(1, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, base, 0, 0));
        // The offset is in bytes and uses the image's own pitch: with 24 bytes per row, the texel
        // (2, 1) is at 24 + 8 = 32.
        const size_t offset = size_t(entry.m_sourceY) * placed->getPitch() + entry.m_sourceX * 4;
        ASSERT_EQ(1, texture->update(8, 8, VEK_PIXEL_FORMAT_RGBA_32, offset, nullptr, placed, entry.m_x, entry.m_y));
        runUploads();
        const std::vector<uint8_t> pixels = readBack(texture, 4);
        std::vector<uint8_t> expected(baseData, baseData + 8 * 8 * 4);
        // Repeats the cutting by hand: a row counts while it is inside both the texture and the
        // image. The loops start at the placement, so the unsigned differences cannot wrap, and a
        // start of 8 gives no pass at all.
        for (uint32_t y = entry.m_y; y < 8 && y - entry.m_y + entry.m_sourceY < 6; ++y) {
            for (uint32_t x = entry.m_x; x < 8 && x - entry.m_x + entry.m_sourceX < 6; ++x) {
                const size_t source = size_t(y - entry.m_y + entry.m_sourceY) * placed->getPitch() +
                                      size_t(x - entry.m_x + entry.m_sourceX) * 4;
                std::memcpy(&expected[(size_t(y) * 8 + x) * 4], placedData + source, 4);
            }
        }
        EXPECT_EQ(expected, pixels);
        texture->release();
    }
}

// This and the functions after it stand in for one Vulkan entry point each. They return an error
// without writing to their output parameters, so no handle comes back that would need to be
// destroyed. The signatures and calling convention must match Vulkan's, as the addresses are
// stored in the device's table.
VKAPI_ATTR VkResult VKAPI_CALL failCreateImage(VkDevice, const VkImageCreateInfo*, const VkAllocationCallbacks*,
                                               VkImage*)
{
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}
VKAPI_ATTR VkResult VKAPI_CALL failBindImageMemory(VkDevice, VkImage, VkDeviceMemory, VkDeviceSize)
{
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}
VKAPI_ATTR VkResult VKAPI_CALL failCreateImageView(VkDevice, const VkImageViewCreateInfo*,
                                                   const VkAllocationCallbacks*, VkImageView*)
{
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}
VKAPI_ATTR VkResult VKAPI_CALL failCreateBuffer(VkDevice, const VkBufferCreateInfo*, const VkAllocationCallbacks*,
                                                VkBuffer*)
{
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}
VKAPI_ATTR VkResult VKAPI_CALL failBindBufferMemory(VkDevice, VkBuffer, VkDeviceMemory, VkDeviceSize)
{
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}
// This error is -5, so the message ends in 0xFFFFFFFB, unlike the memory errors around it.
VKAPI_ATTR VkResult VKAPI_CALL failMapMemory(VkDevice, VkDeviceMemory, VkDeviceSize, VkDeviceSize, VkMemoryMapFlags,
                                             void**)
{
    return VK_ERROR_MEMORY_MAP_FAILED;
}
VKAPI_ATTR VkResult VKAPI_CALL failAllocateMemory(VkDevice, const VkMemoryAllocateInfo*, const VkAllocationCallbacks*,
                                                  VkDeviceMemory*)
{
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}
// Host memory is error -1, printed as 0xFFFFFFFF; device memory is -2.
VKAPI_ATTR VkResult VKAPI_CALL failAllocateCommandBuffers(VkDevice, const VkCommandBufferAllocateInfo*,
                                                          VkCommandBuffer*)
{
    return VK_ERROR_OUT_OF_HOST_MEMORY;
}

// Reports a format without any feature, which reads as no support for linear filtering. The
// function has no result value, so the cleared structure is the only answer.
VKAPI_ATTR void VKAPI_CALL noFormatFeatures(VkPhysicalDevice, VkFormat, VkFormatProperties* p_properties)
{
    *p_properties = {};
}

// Each row makes one step of the first upload fail: the message names it,
// and the texture is left with no Vulkan object (the layer's object tracker
// and the pool's release check that nothing leaks).
TEST_F(VulkanTextureUpdateTest, FailedStepsLeaveNothing)
{
    // m_break receives both the entry points and the memory properties, because one step fails
    // through a missing memory type and not through a call.
    struct Case {
        const char* m_message;
        std::function<void(VulkanDeviceEntryPoints&, VkPhysicalDeviceMemoryProperties&)> m_break;
    };
    const std::vector<Case> cases = {
        // First: later rows leave blocks in the pool that a request reuses.
        {"Cannot allocate device memory",
         [](VulkanDeviceEntryPoints& p_vk, VkPhysicalDeviceMemoryProperties&) {
             p_vk.vkAllocateMemory = &failAllocateMemory;
         }},
        {"vkCreateImage failed with error:0xFFFFFFFE",
         [](VulkanDeviceEntryPoints& p_vk, VkPhysicalDeviceMemoryProperties&) {
             p_vk.vkCreateImage = &failCreateImage;
         }},
        {"vkBindImageMemory failed with error:0xFFFFFFFE",
         [](VulkanDeviceEntryPoints& p_vk, VkPhysicalDeviceMemoryProperties&) {
             // The image and its memory exist when binding fails, so both have to be given back.
             p_vk.vkBindImageMemory = &failBindImageMemory;
         }},
        {"vkCreateImageView failed with error:0xFFFFFFFE",
         [](VulkanDeviceEntryPoints& p_vk, VkPhysicalDeviceMemoryProperties&) {
             // A view needs an image that is already bound to memory, so this failure leaves a
             // complete image to undo.
             p_vk.vkCreateImageView = &failCreateImageView;
         }},
        {"vkCreateBuffer failed with error:0xFFFFFFFE",
         [](VulkanDeviceEntryPoints& p_vk, VkPhysicalDeviceMemoryProperties&) {
             p_vk.vkCreateBuffer = &failCreateBuffer;
         }},
        {"Unable to find memory type for staging buffer",
         [](VulkanDeviceEntryPoints&, VkPhysicalDeviceMemoryProperties& p_memory) {
             // Takes the host-coherent flag from every memory type. The search for staging memory
             // then finds nothing, while types can still be found for memory that does not need
             // that flag.
             for (uint32_t index = 0; index < p_memory.memoryTypeCount; ++index) {
                 p_memory.memoryTypes[index].propertyFlags &= ~uint32_t(VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
             }
         }},
        {"vkBindBufferMemory failed with error:0xFFFFFFFE",
         [](VulkanDeviceEntryPoints& p_vk, VkPhysicalDeviceMemoryProperties&) {
             // Here the staging buffer has been created but has no memory bound to it yet, and the
             // image made before it must go too.
             p_vk.vkBindBufferMemory = &failBindBufferMemory;
         }},
        {"vkMapMemory failed with error:0xFFFFFFFB",
         [](VulkanDeviceEntryPoints& p_vk, VkPhysicalDeviceMemoryProperties&) { p_vk.vkMapMemory = &failMapMemory; }},
        {"vkAllocateCommandBuffers failed with error:0xFFFFFFFF",
         [](VulkanDeviceEntryPoints& p_vk, VkPhysicalDeviceMemoryProperties&) {
             // Fails when the recording is to start, with nothing yet submitted that refers to the
             // texture's objects.
             p_vk.vkAllocateCommandBuffers = &failAllocateCommandBuffers;
         }},
    };
    IImage* image = makeImage(4, 4, VEK_PIXEL_FORMAT_RGBA_32, 4, 1);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_message);
        // Both tables are copied whole, so the row may change any part of them and two assignments
        // undo it.
        const VulkanDeviceEntryPoints entryPoints = m_device->m_vk;
        const VkPhysicalDeviceMemoryProperties memory = m_device->m_vkPhysicalDeviceMemoryProperties;
        entry.m_break(m_device->m_vk, m_device->m_vkPhysicalDeviceMemoryProperties);
        VulkanImageTexture2D* texture = newTexture();
        const size_t before = warnings(textureUpdateSignature(), entry.m_message);
        EXPECT_EQ(0, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, image, 0, 0));
        // Restored before anything else happens, since the second update and the read-back of this
        // row need working calls.
        m_device->m_vk = entryPoints;
        m_device->m_vkPhysicalDeviceMemoryProperties = memory;
        EXPECT_EQ(before + 1, warnings(textureUpdateSignature(), entry.m_message)) << logText();
        EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkImage);
        EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkImageView);
        EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkImageMemory);
        EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkStagingBuffer);
        EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkStagingMemory);
        // The next update makes everything anew.
        ASSERT_EQ(1, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, image, 0, 0));
        runUploads();
        // The image is already RGBA_32, so its rows are compared without a conversion.
        EXPECT_EQ(packedRows(image, 4), readBack(texture, 4));
        texture->release();
    }

    // An image that cannot be converted (an index image without palette)
    // fails after the objects were made: they go again.
    IImage* index = makeImage(4, 4, VEK_PIXEL_FORMAT_INDEX_8, 1, 1);
    VulkanImageTexture2D* texture = newTexture();
    const char* const message = "Unable to copy subimage data and to update vulkan image";
    const size_t before = warnings(textureUpdateSignature(), message);
    EXPECT_EQ(0, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, index, 0, 0));
    EXPECT_EQ(before + 1, warnings(textureUpdateSignature(), message)) << logText();
    EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkImage);
    EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkStagingBuffer);
    texture->release();

    // Half-float textures need linear filtering of RGBA16F; other formats
    // do not ask.
    const VulkanDeviceEntryPoints entryPoints = m_device->m_vk;
    // Stays in place for both updates below, so that the second shows what an RGBA texture does
    // under the same answer.
    m_device->m_vk.vkGetPhysicalDeviceFormatProperties = &noFormatFeatures;
    IImage* halfFloat = makeImage(4, 4, VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 8, 1);
    texture = newTexture();
    const char* const sampling = "This Vulkan device does not support linear sampling of RGBA16F textures";
    const size_t refusals = warnings(textureUpdateSignature(), sampling);
    EXPECT_EQ(0, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, halfFloat, 0, 0));
    EXPECT_EQ(refusals + 1, warnings(textureUpdateSignature(), sampling)) << logText();
    EXPECT_EQ(VK_NULL_HANDLE, texture->m_vkImage);
    // Must succeed on the texture that has just refused the half-float image, while the device
    // still reports no features.
    EXPECT_EQ(1, texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, image, 0, 0));
    m_device->m_vk = entryPoints;
    runUploads();
    texture->release();
}

// Without an image the staging buffer goes up as it is.
TEST_F(VulkanTextureUpdateTest, UpdateWithoutImageUploadsTheStagingBuffer)
{
    VulkanImageTexture2D* texture = newTexture();
    // Size and format have to be given, as there is no image to take them from. This first call is
    // there to create the staging buffer; its content is not compared.
    ASSERT_EQ(1, texture->update(3, 2, VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, nullptr, 0, 0));
    runUploads();
    // Written after the first upload has run and before the next is recorded, so only the second
    // update can bring these bytes to the texture.
    fillStaging(texture, 0x5A);
    ASSERT_EQ(1, texture->update(3, 2, VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, nullptr, 0, 0));
    runUploads();
    // 3 by 2 texels of 4 bytes are 24 bytes, each of them the marker.
    EXPECT_EQ(std::vector<uint8_t>(3 * 2 * 4, 0x5A), readBack(texture, 4));
    texture->release();
}

// Textures waiting for their upload hold the device: when its last other
// owner lets go, the device runs the uploads, so the texture keeps its
// pixels and, once released, lets the device go (LeakSanitizer sees a
// device kept by its own queue).
TEST_F(VulkanTextureUpdateTest, DeviceLetGoRunsPendingUploads)
{
    IImage* image = makeImage(4, 2, VEK_PIXEL_FORMAT_RGBA_32, 4, 5);
    // Two textures wait: one the test goes on owning, and one that only the queue keeps once it is
    // released below.
    VulkanImageTexture2D* kept = newTexture();
    ASSERT_EQ(1, kept->update(0, 0, PixelFormatEnum(0), 0, nullptr, image, 0, 0)) << logText();
    VulkanImageTexture2D* dropped = newTexture();
    ASSERT_EQ(1, dropped->update(0, 0, PixelFormatEnum(0), 0, nullptr, image, 0, 0)) << logText();
    // Released while its upload is still recorded. The queue's reference has to keep it alive
    // until the commands have run.
    dropped->release();
    ASSERT_TRUE(queued(kept));
    // A plain pointer without a reference of its own. It stays usable because the kept texture
    // still holds the device.
    VulkanGraphicsDevice* device = m_device;
    device->release();
    // The fixture's reference has just been given up, so its member must not go on pointing to the
    // device.
    m_device = nullptr;
    // An empty command buffer handle and an empty queue show that the release itself ran the
    // uploads; the test never calls runUploads.
    EXPECT_EQ(VK_NULL_HANDLE, device->m_vkUploadCommandBuffer);
    EXPECT_EQ(0u, device->m_preRenderingObjectsQueue->getCount());
    // The count is already zero while the object can still be read, so the texture's hold on the
    // device is not part of this count.
    EXPECT_EQ(0u, device->getReferenceCount());
    // Lent to the fixture for the read-back only, without taking a reference, and cleared again
    // right after.
    m_device = device;
    EXPECT_EQ(packedRows(image, 4), readBack(kept, 4));
    m_device = nullptr;
    // Has to come last: this lets go of the device, and the pointer above is no longer valid
    // afterwards.
    kept->release();
}

}  // namespace test_vulkan_image_texture_update

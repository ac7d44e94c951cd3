// The texture's upload: (re)creation of image and staging buffer, conversion
// of the image into the staging buffer and the recorded copies.
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_texture_uploads.h"

#include <algorithm>

// Brings pixels from a CPU image into the texture through a staging buffer. update settles size
// and format, calls recreate when they changed, maps the staging memory for convertIntoStaging,
// and then records the copy between two layout changes. The staging buffer is laid out like the
// whole texture, with the same row pitch, so a pixel has one offset for both the conversion and
// the copy regions. Once recreate has started, a failure leaves neither image nor staging buffer,
// and the next valid update builds both again. The macro needs a p_signature in scope.
#define VEK_TEXTURE_UPDATE_WARN(...) vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, __VA_ARGS__)

namespace vek {

namespace {

// A rectangle cut to the area from (0, 0) to (p_width, p_height); false when
// nothing of it is left.
bool_t textureUpdateClip(const Rect<int>& p_rect, int64_t p_width, int64_t p_height, Rect<int>& p_clipped)
{
    // The far edges are added in 64 bits, so x plus width cannot overflow an int. In an 8 x 4 area
    // the rectangle (-4, 2, 10, 5) has edges 0 to 6 and 2 to 4 and becomes (0, 2, 6, 2).
    const int64_t x0 = std::max<int64_t>(p_rect.x, 0);
    const int64_t y0 = std::max<int64_t>(p_rect.y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(p_rect.x) + p_rect.width, p_width);
    const int64_t y1 = std::min<int64_t>(int64_t(p_rect.y) + p_rect.height, p_height);
    // Also catches an area of zero or negative size, which convertIntoStaging passes when the
    // source offset leaves no columns or rows.
    if (x1 <= x0 || y1 <= y0) {
        return 0;
    }
    p_clipped = Rect<int>(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    return 1;
}

}  // namespace

bool_t VulkanImageTexture2D::recreate(VulkanGraphicsDevice* p_device, uint32_t p_width, uint32_t p_height,
                                      PixelFormatEnum p_format, VkFormat p_vkFormat, uint32_t p_bytesPerPixel,
                                      const char* p_signature)
{
    VulkanDeviceEntryPoints& vk = p_device->m_vk;
    VkDevice vkDevice = p_device->m_vkDevice;
    // Recorded work may still use the objects that go now.
    if (m_vkImage != VK_NULL_HANDLE || m_vkStagingBuffer != VK_NULL_HANDLE) {
        vek_finishTextureUploads(p_device, static_cast<IDeviceImageTexture2D*>(this));
    }
    // Only the image goes now. The old staging buffer is replaced once the new image is complete,
    // and each failure before that destroys it too.
    destroyImage(p_device);

    VkImageCreateInfo imageInfo = {};
    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    imageInfo.format = p_vkFormat;
    imageInfo.extent = {p_width, p_height, 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Also a transfer source: copies between textures read from it.
    imageInfo.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkResult result = vk.vkCreateImage(vkDevice, &imageInfo, nullptr, &m_vkImage);
    if (result != VK_SUCCESS) {
        // With the handle null, a later destroyImage has nothing to destroy.
        m_vkImage = VK_NULL_HANDLE;
        VEK_TEXTURE_UPDATE_WARN("vkCreateImage failed with error:0x%X", static_cast<uint32_t>(result));
        destroyStaging(p_device);
        return 0;
    }
    // The stored format is the one asked for, not the one the image has in Vulkan, because update
    // compares it with the next request. convertIntoStaging and dirtyRegions read the size back
    // from here.
    setWidth(p_width);
    setHeight(p_height);
    setPixelFormat(p_format);
    // Rows are packed without padding: 100 pixels take 400 bytes at 4 bytes per pixel and 800 at
    // 8.
    m_rowPitch = p_width * p_bytesPerPixel;
    // The new image is in fact still in the undefined layout; this is the layout it has after its
    // first upload. update does not read the field for a new image, and destroys the image if that
    // upload cannot be recorded.
    m_vkImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;

    vk.vkGetImageMemoryRequirements(vkDevice, m_vkImage, &m_vkMemoryRequirements);
    if (!p_device->findMemoryType(m_vkMemoryRequirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT,
                                  m_memoryTypeIndex)) {
        destroyImage(p_device);
        destroyStaging(p_device);
        return 0;
    }
    m_vkImageMemory = p_device->allocateDeviceMemory(m_vkMemoryRequirements.size, m_memoryTypeIndex);
    if (m_vkImageMemory == VK_NULL_HANDLE) {
        VEK_TEXTURE_UPDATE_WARN("Cannot allocate device memory");
        destroyImage(p_device);
        destroyStaging(p_device);
        return 0;
    }
    // Memory has to be bound before a view of the image can be created.
    result = vk.vkBindImageMemory(vkDevice, m_vkImage, m_vkImageMemory, 0);
    if (result != VK_SUCCESS) {
        VEK_TEXTURE_UPDATE_WARN("vkBindImageMemory failed with error:0x%X", static_cast<uint32_t>(result));
        destroyImage(p_device);
        destroyStaging(p_device);
        return 0;
    }
    VkImageViewCreateInfo viewInfo = {};
    viewInfo.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    viewInfo.image = m_vkImage;
    viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
    viewInfo.format = p_vkFormat;
    viewInfo.components = {VK_COMPONENT_SWIZZLE_R, VK_COMPONENT_SWIZZLE_G, VK_COMPONENT_SWIZZLE_B,
                           VK_COMPONENT_SWIZZLE_A};
    viewInfo.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    result = vk.vkCreateImageView(vkDevice, &viewInfo, nullptr, &m_vkImageView);
    if (result != VK_SUCCESS) {
        m_vkImageView = VK_NULL_HANDLE;
        VEK_TEXTURE_UPDATE_WARN("vkCreateImageView failed with error:0x%X", static_cast<uint32_t>(result));
        destroyImage(p_device);
        destroyStaging(p_device);
        return 0;
    }

    // The staging buffer, kept for later updates of this size and format.
    destroyStaging(p_device);
    VkBufferCreateInfo bufferInfo = {};
    bufferInfo.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    // Widened before multiplying: a texture of 32768 x 32768 at 4 bytes per pixel needs 4294967296
    // bytes, one more than a uint32_t can hold.
    bufferInfo.size = VkDeviceSize(p_height) * m_rowPitch;
    bufferInfo.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    bufferInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    result = vk.vkCreateBuffer(vkDevice, &bufferInfo, nullptr, &m_vkStagingBuffer);
    if (result != VK_SUCCESS) {
        m_vkStagingBuffer = VK_NULL_HANDLE;
        VEK_TEXTURE_UPDATE_WARN("vkCreateBuffer failed with error:0x%X", static_cast<uint32_t>(result));
        destroyImage(p_device);
        return 0;
    }
    VkMemoryRequirements stagingRequirements = {};
    vk.vkGetBufferMemoryRequirements(vkDevice, m_vkStagingBuffer, &stagingRequirements);
    uint32_t stagingType = 0;
    // Coherent memory lets update write through the mapping and unmap it without flushing the
    // range.
    if (!p_device->findMemoryType(stagingRequirements.memoryTypeBits,
                                  VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                  stagingType)) {
        VEK_TEXTURE_UPDATE_WARN("Unable to find memory type for staging buffer");
        destroyStaging(p_device);
        destroyImage(p_device);
        return 0;
    }
    m_vkStagingMemory = p_device->allocateDeviceMemory(stagingRequirements.size, stagingType);
    if (m_vkStagingMemory == VK_NULL_HANDLE) {
        VEK_TEXTURE_UPDATE_WARN("Cannot allocate device memory for staging buffer");
        destroyStaging(p_device);
        destroyImage(p_device);
        return 0;
    }
    result = vk.vkBindBufferMemory(vkDevice, m_vkStagingBuffer, m_vkStagingMemory, 0);
    if (result != VK_SUCCESS) {
        VEK_TEXTURE_UPDATE_WARN("vkBindBufferMemory failed with error:0x%X", static_cast<uint32_t>(result));
        destroyStaging(p_device);
        destroyImage(p_device);
        return 0;
    }
    return 1;
}

// Reading of p_image starts at p_sourceOffset, which stands for the pixel
// (column, row) it falls on; what lies right of or below the image from
// there, or outside the texture, is not converted.
bool_t VulkanImageTexture2D::convertIntoStaging(void* p_data, PixelFormatEnum p_internalFormat,
                                                uint32_t p_bytesPerPixel, size_t p_sourceOffset,
                                                const Array<Rect<int>>* p_dirtyRects, IImage* p_image, uint32_t p_x,
                                                uint32_t p_y)
{
    const uint32_t width = getWidth();
    const uint32_t height = getHeight();
    IImage* tmpImage = vek_createObject<IImage>();
    VEK_ASSERT(tmpImage != NULL);
    // Puts a temporary image over the mapped memory, so that convert writes its pixels straight
    // into the staging buffer at the texture's row pitch.
    tmpImage->bindFixedSizeData(p_data, width, height, m_rowPitch, p_internalFormat, VEK_COLOR_SPACE_RGB,
                                PixelFormatEnum(0), 0);

    PixelFormatDescriptor source = {};
    // An unknown source format makes the whole conversion fail, and a size of 0 bits would be a
    // division by zero below.
    bool_t converted = vek_getPixelFormatDescriptor(p_image->getFormat(), source) && source.m_bitsPerPixel != 0;
    const uint64_t sourcePitch = p_image->getPitch();
    int64_t sourceColumns = 0;
    int64_t sourceRows = 0;
    // With an offset at or past the end of the data both counts stay 0: nothing is converted, yet
    // the result is still success.
    if (converted && sourcePitch != 0 && p_sourceOffset < p_image->getDataSize()) {
        // With a pitch of 400 and 32 bits per pixel, offset 1208 is row 3 with 8 bytes left over,
        // which is column 2. An image of 100 x 50 then has 98 columns and 47 rows to give.
        const uint64_t startRow = p_sourceOffset / sourcePitch;
        const uint64_t startColumn = (p_sourceOffset % sourcePitch) * 8 / source.m_bitsPerPixel;
        sourceColumns = int64_t(p_image->getWidth()) - int64_t(startColumn);
        sourceRows = int64_t(p_image->getHeight()) - int64_t(startRow);
    }
    // These limits serve the dirty rectangles, which use the same coordinates in the texture and
    // in the source counted from p_sourceOffset. p_x and p_y play no part for them.
    const int64_t columns = std::min<int64_t>(sourceColumns, width);
    const int64_t rows = std::min<int64_t>(sourceRows, height);

    if (converted && p_dirtyRects != nullptr && p_dirtyRects->m_size != 0) {
        // Stops at the first rectangle that fails to convert; update then gives up the whole
        // texture.
        for (size_t index = 0; converted && index < p_dirtyRects->m_size; ++index) {
            Rect<int> rect;
            if (!textureUpdateClip(p_dirtyRects->m_data[index], columns, rows, rect)) {
                continue;
            }
            // Source and staging pixels may differ in size, so each side has its own offset. For
            // the pixel (10, 2) of a 24-bit source with pitch 300 and p_sourceOffset 0 this is 600
            // + 30 = 630, while a staging buffer with pitch 400 has it at 800 + 40 = 840.
            const size_t sourceOffset =
                p_sourceOffset + size_t(rect.y) * sourcePitch + size_t(rect.x) * source.m_bitsPerPixel / 8;
            const size_t offset = size_t(rect.y) * m_rowPitch + size_t(rect.x) * p_bytesPerPixel;
            converted = p_image->convert(sourceOffset, uint32_t(rect.width), uint32_t(rect.height), tmpImage, offset,
                                         0);
        }
    } else if (converted && p_x < width && p_y < height) {
        // The image is cut at the texture's right and lower edges: 100 columns placed at x 200 in
        // a texture 256 wide leave 56.
        const int64_t placedColumns = std::min<int64_t>(sourceColumns, int64_t(width) - p_x);
        const int64_t placedRows = std::min<int64_t>(sourceRows, int64_t(height) - p_y);
        if (placedColumns > 0 && placedRows > 0) {
            const size_t offset = size_t(p_y) * m_rowPitch + size_t(p_x) * p_bytesPerPixel;
            converted = p_image->convert(p_sourceOffset, uint32_t(placedColumns), uint32_t(placedRows), tmpImage,
                                         offset, 0);
        }
    }
    // Let go before the caller unmaps the memory it lies over.
    tmpImage->release();
    return converted;
}

void VulkanImageTexture2D::dirtyRegions(VulkanGraphicsDevice* p_device, const Array<Rect<int>>* p_dirtyRects,
                                        uint32_t p_bytesPerPixel, std::vector<VkBufferImageCopy>& p_regions)
{
    const uint32_t width = getWidth();
    const uint32_t height = getHeight();
    const uint32_t tileWidth = std::max<uint32_t>(p_device->m_textureUpdateTileWidth, 1);
    const uint32_t tileHeight = std::max<uint32_t>(p_device->m_textureUpdateTileHeight, 1);
    Array<Rect<int>> tiled;
    const Array<Rect<int>>* rects = p_dirtyRects;
    // Tiles of 1 x 1 need no merging, so the rectangles are then used as given.
    if (tileWidth > 1 || tileHeight > 1) {
        IDiffmap* textureDiffmap = vek_createObject<IDiffmap>();
        VEK_ASSERT(textureDiffmap != NULL);
        // The map has one cell for each tile. Marking cells and reading them back as rectangles
        // joins dirty rectangles that touch the same tile.
        textureDiffmap->init(width, height, tileWidth, tileHeight, 0);
        for (size_t index = 0; index < p_dirtyRects->m_size; ++index) {
            Rect<int> rect;
            if (!textureUpdateClip(p_dirtyRects->m_data[index], width, height, rect)) {
                continue;
            }
            // The cut rectangle has no negative edge, so the unsigned division is exact. With
            // tiles 16 wide, x 20 and width 30 cover pixels 20 to 49, which are columns 1 to 3.
            // The - 1 keeps a rectangle ending on a tile edge, such as x 16 with width 16, from
            // taking in the next tile.
            const int firstColumn = int(uint32_t(rect.x) / tileWidth);
            const int firstRow = int(uint32_t(rect.y) / tileHeight);
            const int lastColumn = int(uint32_t(rect.x + rect.width - 1) / tileWidth);
            const int lastRow = int(uint32_t(rect.y + rect.height - 1) / tileHeight);
            textureDiffmap->drawRect(
                Rect<int>(firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1), 1);
        }
        textureDiffmap->extractRects(tiled, 0);
        textureDiffmap->release();
        for (size_t index = 0; index < tiled.m_size; ++index) {
            Rect<int>& rect = tiled.m_data[index];
            // Back from tiles to pixels: column 1 with width 3 becomes x 16 with width 48. The
            // pixels around the dirty ones are copied too, from whatever the staging buffer holds
            // there.
            rect = Rect<int>(int(int64_t(rect.x) * tileWidth), int(int64_t(rect.y) * tileHeight),
                             int(int64_t(rect.width) * tileWidth), int(int64_t(rect.height) * tileHeight));
        }
        rects = &tiled;
    }
    for (size_t index = 0; index < rects->m_size; ++index) {
        Rect<int> rect;
        // Whole tiles can reach past the texture: in one 60 pixels wide, x 16 with width 48 is cut
        // to 44.
        if (!textureUpdateClip(rects->m_data[index], width, height, rect)) {
            continue;
        }
        VkBufferImageCopy region = {};
        region.bufferOffset = VkDeviceSize(rect.x) * p_bytesPerPixel + VkDeviceSize(rect.y) * m_rowPitch;
        // Vulkan counts the row length in pixels, not bytes: 400 / 4 gives 100. It must be the
        // full texture width, as the region is only a part of each staging row. The height of 0
        // below means the rows follow each other by that length.
        region.bufferRowLength = m_rowPitch / p_bytesPerPixel;
        region.bufferImageHeight = 0;
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageOffset = {rect.x, rect.y, 0};
        region.imageExtent = {uint32_t(rect.width), uint32_t(rect.height), 1};
        p_regions.push_back(region);
    }
}

// Every check up to recreate returns without having changed the texture, so a refused call leaves
// the old image usable. Later failures destroy it.
bool_t VulkanImageTexture2D::update(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format,
                                    size_t p_sourceOffset, const Array<Rect<int>>* p_dirtyRects, IImage* p_image,
                                    uint32_t p_x, uint32_t p_y)
{
    // Has the name the warning macro expects, and is passed on so that the helpers log under
    // update.
    const char* const p_signature = __PRETTY_FUNCTION__;
    VulkanGraphicsDevice* device = getVulkanDevice();
    if (device == nullptr) {
        return 0;
    }
    // The image is needed here only to fill in missing values; with size and format given, a
    // texture can be made without one.
    if (p_width == 0 || p_height == 0 || p_format == 0) {
        if (p_image == nullptr) {
            VEK_TEXTURE_UPDATE_WARN("Image is NULL. Unable to set values from image");
            return 0;
        }
        p_width = p_width != 0 ? p_width : p_image->getWidth();
        p_height = p_height != 0 ? p_height : p_image->getHeight();
        p_format = p_format != 0 ? p_format : p_image->getFormat();
    }
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(p_format, descriptor)) {
        VEK_TEXTURE_UPDATE_WARN("Cannot get color descriptor from internal format:0x%X", uint32_t(p_format));
        return 0;
    }
    const bool_t halfFloat = p_format == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT;
    // Half-float pixels are not converted to or from other formats, so image and texture must both
    // have that format or both not have it.
    if (p_image != nullptr && (p_image->getFormat() == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT) != halfFloat) {
        VEK_TEXTURE_UPDATE_WARN("Vulkan RGBA16F uploads require matching image and texture formats");
        return 0;
    }
    // An empty image or one beyond the device's limit cannot be made.
    const uint32_t maxSize = device->m_vkPhysicalDeviceProperties.limits.maxImageDimension2D;
    if (p_width == 0 || p_height == 0 || p_width > maxSize || p_height > maxSize) {
        VEK_TEXTURE_UPDATE_WARN("Texture size:%ux%u is outside 1 to %u. Unable to update vulkan image", p_width,
                                p_height, maxSize);
        return 0;
    }
    // Whatever other format is asked for, the Vulkan image holds 8-bit RGBA and convertIntoStaging
    // does the conversion.
    const VkFormat vkFormat = halfFloat ? VK_FORMAT_R16G16B16A16_SFLOAT : VK_FORMAT_R8G8B8A8_UNORM;
    const PixelFormatEnum internalFormat =
        halfFloat ? VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT : VEK_PIXEL_FORMAT_RGBA_32;
    const uint32_t bytesPerPixel = halfFloat ? 8 : 4;
    VulkanDeviceEntryPoints& vk = device->m_vk;

    bool_t newImage = 0;
    // The null test is needed besides the others, because the stored size and format outlive a
    // released or failed image.
    if (m_vkImage == VK_NULL_HANDLE || getWidth() != p_width || getHeight() != p_height ||
        getPixelFormat() != p_format) {
        // Asked only for half float, as Vulkan guarantees sampling and linear filtering for the
        // 8-bit RGBA format. It comes before recreate so that a refusal keeps the old image.
        if (halfFloat) {
            VkFormatProperties properties = {};
            vk.vkGetPhysicalDeviceFormatProperties(device->m_vkPhysicalDevice, VK_FORMAT_R16G16B16A16_SFLOAT,
                                                   &properties);
            const VkFormatFeatureFlags needed =
                VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT | VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT;
            if ((properties.optimalTilingFeatures & needed) != needed) {
                VEK_TEXTURE_UPDATE_WARN("This Vulkan device does not support linear sampling of RGBA16F textures");
                return 0;
            }
        }
        if (!recreate(device, p_width, p_height, p_format, vkFormat, bytesPerPixel, p_signature)) {
            return 0;
        }
        newImage = 1;
    }

    // Relies on the pitch set by recreate and matches the size the staging buffer was created
    // with.
    const VkDeviceSize stagingSize = VkDeviceSize(p_height) * m_rowPitch;
    void* data = nullptr;
    VkResult result = vk.vkMapMemory(device->m_vkDevice, m_vkStagingMemory, 0, stagingSize, 0, &data);
    if (result != VK_SUCCESS) {
        VEK_TEXTURE_UPDATE_WARN("vkMapMemory failed with error:0x%X", static_cast<uint32_t>(result));
        // Earlier uploads may still be recorded with these objects, so that work is finished
        // before they are destroyed. The failures below do the same.
        vek_finishTextureUploads(device, static_cast<IDeviceImageTexture2D*>(this));
        destroyStaging(device);
        destroyImage(device);
        return 0;
    }
    // Without an image the conversion is skipped and the staging contents are uploaded as they
    // are.
    if (p_image != nullptr && !convertIntoStaging(data, internalFormat, bytesPerPixel, p_sourceOffset, p_dirtyRects,
                                                  p_image, p_x, p_y)) {
        VEK_TEXTURE_UPDATE_WARN("Unable to copy subimage data and to update vulkan image");
        vk.vkUnmapMemory(device->m_vkDevice, m_vkStagingMemory);
        vek_finishTextureUploads(device, static_cast<IDeviceImageTexture2D*>(this));
        destroyStaging(device);
        destroyImage(device);
        return 0;
    }
    vk.vkUnmapMemory(device->m_vkDevice, m_vkStagingMemory);

    // Begun only after the pixels are in place, so a failed conversion has recorded nothing for
    // this update.
    if (!vek_beginTextureUploads(device, p_signature)) {
        vek_finishTextureUploads(device, static_cast<IDeviceImageTexture2D*>(this));
        destroyStaging(device);
        destroyImage(device);
        return 0;
    }
    VkCommandBuffer commandBuffer = device->m_vkUploadCommandBuffer;

    // Makes the pixels written by the CPU visible to the transfer that reads them.
    VkBufferMemoryBarrier stagingBarrier = {};
    stagingBarrier.sType = VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER;
    stagingBarrier.srcAccessMask = VK_ACCESS_HOST_WRITE_BIT;
    stagingBarrier.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    stagingBarrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    stagingBarrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    stagingBarrier.buffer = m_vkStagingBuffer;
    stagingBarrier.offset = 0;
    stagingBarrier.size = VK_WHOLE_SIZE;
    vk.vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr,
                            1, &stagingBarrier, 0, nullptr);

    VkImageMemoryBarrier imageBarrier = {};
    imageBarrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    // A new image has no earlier reads to wait for and no pixels to keep, so it starts from the
    // undefined layout. An existing one must start from its tracked layout, because dirty
    // rectangles replace only part of it.
    imageBarrier.srcAccessMask = newImage ? 0 : VK_ACCESS_SHADER_READ_BIT;
    imageBarrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    imageBarrier.oldLayout = newImage ? VK_IMAGE_LAYOUT_UNDEFINED : VkImageLayout(m_vkImageLayout);
    imageBarrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    imageBarrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    imageBarrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    imageBarrier.image = m_vkImage;
    imageBarrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vk.vkCmdPipelineBarrier(commandBuffer,
                            newImage ? VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT : VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                            VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr, 1, &imageBarrier);

    std::vector<VkBufferImageCopy> regions;
    // Without dirty rectangles one region covers the whole texture, even when the image was placed
    // at (p_x, p_y); the pixels around it come from the staging buffer as well.
    if (p_dirtyRects != nullptr && p_dirtyRects->m_size != 0) {
        dirtyRegions(device, p_dirtyRects, bytesPerPixel, regions);
    } else {
        VkBufferImageCopy region = {};
        region.bufferRowLength = m_rowPitch / bytesPerPixel;
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageExtent = {p_width, p_height, 1};
        regions.push_back(region);
    }
    // Dirty rectangles that all lie outside the texture leave no region, and Vulkan does not allow
    // a copy with none. The layout changes still run.
    if (!regions.empty()) {
        vk.vkCmdCopyBufferToImage(commandBuffer, m_vkStagingBuffer, m_vkImage, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                  uint32_t(regions.size()), regions.data());
    }

    // The same barrier is turned round, keeping its image and range, so that fragment shaders wait
    // for the copied pixels.
    imageBarrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    imageBarrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
    imageBarrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    imageBarrier.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    vk.vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0,
                            0, nullptr, 0, nullptr, 1, &imageBarrier);
    m_vkImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;

    // The recorded commands refer to the image and the staging buffer, and the destructor does not
    // wait for them, so the texture must be held until they have run.
    vek_keepUntilUploaded(device, static_cast<IDeviceImageTexture2D*>(this));
    return 1;
}

}  // namespace vek

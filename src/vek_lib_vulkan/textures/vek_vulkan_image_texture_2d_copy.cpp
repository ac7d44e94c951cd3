// Copies between two textures, recorded on the device's upload command
// buffer.
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_texture_uploads.h"

#include <algorithm>
#include <vector>

// Records copies from one texture to another without submitting them. copy cuts its rectangles
// into regions, copyRegions takes finished ones, and both pass through copyDevice, which checks
// the textures and begins the upload command buffer, and then recordCopy, which puts layout
// changes around the copy. A result of 1 means the commands were recorded, even when no region was
// left to copy. The macro needs a p_signature in scope.
#define VEK_TEXTURE_COPY_WARN(...) vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, __VA_ARGS__)

namespace vek {

namespace {

// One copy region of (p_x, p_y, p_width, p_height) inside p_srcRect, cut so
// that it stays inside the source area and both textures; false when
// nothing is left.
bool_t textureCopyRegion(const Rect<int>& p_srcRect, int64_t p_x, int64_t p_y, int64_t p_width, int64_t p_height,
                         int64_t p_srcWidth, int64_t p_srcHeight, int64_t p_dstX, int64_t p_dstY,
                         int64_t p_dstWidth, int64_t p_dstHeight, VkImageCopy& p_region)
{
    // The part left of the source rectangle is cut off and the start moves to 0: x -3 with width
    // 10 becomes x 0 with width 7. The destination is computed from the moved start, so the kept
    // pixels still land in their own places. The 64-bit values keep these sums from overflowing.
    if (p_x < 0) {
        p_width += p_x;
        p_x = 0;
    }
    if (p_y < 0) {
        p_height += p_y;
        p_y = 0;
    }
    p_width = std::min<int64_t>(p_width, int64_t(p_srcRect.width) - p_x);
    p_height = std::min<int64_t>(p_height, int64_t(p_srcRect.height) - p_y);
    const int64_t srcX = int64_t(p_srcRect.x) + p_x;
    const int64_t srcY = int64_t(p_srcRect.y) + p_y;
    const int64_t dstX = p_dstX + p_x;
    const int64_t dstY = p_dstY + p_y;
    // A region that would start outside the source texture is refused whole, not cut: p_srcRect.x
    // -5 with p_x 2 gives -3 and is dropped.
    if (srcX < 0 || srcY < 0) {
        return 0;
    }
    // Cuts to what remains in each texture: with a source 256 wide and srcX 250, at most 6 columns
    // are left.
    p_width = std::min({p_width, p_srcWidth - srcX, p_dstWidth - dstX});
    p_height = std::min({p_height, p_srcHeight - srcY, p_dstHeight - dstY});
    // A start beyond a texture's edge makes the size negative here; cast to uint32_t below it
    // would become a huge extent.
    if (p_width <= 0 || p_height <= 0) {
        return 0;
    }
    p_region = {};
    p_region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    p_region.srcOffset = {int32_t(srcX), int32_t(srcY), 0};
    p_region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    p_region.dstOffset = {int32_t(dstX), int32_t(dstY), 0};
    p_region.extent = {uint32_t(p_width), uint32_t(p_height), 1};
    return 1;
}

}  // namespace

// Beginning the command buffer comes last, so a refused pair of textures has not caused it to be
// begun. A missing device gives null without a warning.
VulkanGraphicsDevice* VulkanImageTexture2D::copyDevice(const VulkanImageTexture2D* p_src, const char* p_signature)
{
    VulkanGraphicsDevice* device = getVulkanDevice();
    if (device == nullptr) {
        return nullptr;
    }
    if (p_src == nullptr) {
        VEK_TEXTURE_COPY_WARN("Src device texture is NULL");
        return nullptr;
    }
    // Both images must exist, and one image cannot be source and destination
    // in two layouts at once.
    if (p_src->m_vkImage == VK_NULL_HANDLE || m_vkImage == VK_NULL_HANDLE) {
        VEK_TEXTURE_COPY_WARN("Src or dst device texture has no image");
        return nullptr;
    }
    if (p_src == this) {
        VEK_TEXTURE_COPY_WARN("Src and dst device textures are the same texture");
        return nullptr;
    }
    if (!vek_beginTextureUploads(device, p_signature)) {
        return nullptr;
    }
    return device;
}

bool_t VulkanImageTexture2D::copy(Rect<int> p_srcRect, const Array<Rect<int>>* p_rects, VulkanImageTexture2D* p_src,
                                  uint32_t p_dstX, uint32_t p_dstY)
{
    VulkanGraphicsDevice* device = copyDevice(p_src, __PRETTY_FUNCTION__);
    if (device == nullptr) {
        return 0;
    }
    const int64_t srcWidth = p_src->getWidth();
    const int64_t srcHeight = p_src->getHeight();
    const int64_t dstWidth = getWidth();
    const int64_t dstHeight = getHeight();
    std::vector<VkImageCopy> regions;
    VkImageCopy region;
    // A null list and an empty one both mean the whole source rectangle.
    if (p_rects != nullptr && p_rects->m_size != 0) {
        for (size_t index = 0; index < p_rects->m_size; ++index) {
            const Rect<int>& rect = p_rects->m_data[index];
            // A rectangle starting exactly on the edge passes this test, but textureCopyRegion
            // then finds zero width or height left and refuses it.
            if (rect.x > p_srcRect.width || rect.y > p_srcRect.height) {
                continue;
            }
            if (textureCopyRegion(p_srcRect, rect.x, rect.y, rect.width, rect.height, srcWidth, srcHeight, p_dstX,
                                  p_dstY, dstWidth, dstHeight, region)) {
                regions.push_back(region);
            }
        }
    } else if (textureCopyRegion(p_srcRect, 0, 0, p_srcRect.width, p_srcRect.height, srcWidth, srcHeight, p_dstX,
                                 p_dstY, dstWidth, dstHeight, region)) {
        regions.push_back(region);
    }
    recordCopy(*device, *p_src, regions.data(), uint32_t(regions.size()));
    return 1;
}

// Nothing is cut here, unlike in copy: the regions reach vkCmdCopyImage as they are, so the caller
// must keep them inside both textures.
bool_t VulkanImageTexture2D::copyRegions(VulkanImageTexture2D* p_src, const VkImageCopy* p_regions, uint32_t p_count)
{
    VulkanGraphicsDevice* device = copyDevice(p_src, __PRETTY_FUNCTION__);
    if (device == nullptr) {
        return 0;
    }
    recordCopy(*device, *p_src, p_regions, p_count);
    return 1;
}

void VulkanImageTexture2D::recordCopy(VulkanGraphicsDevice& p_device, VulkanImageTexture2D& p_src,
                                      const VkImageCopy* p_regions, uint32_t p_count)
{
    const VkPipelineStageFlags fragment = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
    const VkPipelineStageFlags transfer = VK_PIPELINE_STAGE_TRANSFER_BIT;
    const VkCommandBuffer commands = p_device.m_vkUploadCommandBuffer;
    // Fragment shaders must finish reading before the transfer starts. The old layout is the
    // tracked one, since changing from the undefined layout could discard the pixels.
    p_device.recordImageLayoutTransition(commands, p_src.m_vkImage, VK_ACCESS_SHADER_READ_BIT,
                                         VK_ACCESS_TRANSFER_READ_BIT, VkImageLayout(p_src.m_vkImageLayout),
                                         VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, fragment, transfer);
    // The destination's real old layout matters too, because pixels outside the copied regions
    // have to survive.
    p_device.recordImageLayoutTransition(commands, m_vkImage, VK_ACCESS_SHADER_READ_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                                         VkImageLayout(m_vkImageLayout), VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, fragment,
                                         transfer);
    // Vulkan does not allow a copy with zero regions. The layout changes are recorded anyway, so
    // the layouts stored below hold in either case.
    if (p_count != 0) {
        p_device.m_vk.vkCmdCopyImage(commands, p_src.m_vkImage, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, m_vkImage,
                                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, p_count, p_regions);
    }
    // Makes the copied pixels visible to fragment shaders that run later.
    p_device.recordImageLayoutTransition(commands, m_vkImage, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT,
                                         VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                                         transfer, fragment);
    p_device.recordImageLayoutTransition(commands, p_src.m_vkImage, VK_ACCESS_TRANSFER_READ_BIT,
                                         VK_ACCESS_SHADER_READ_BIT, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                                         VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, transfer, fragment);
    // The fields name the layout after the recorded commands have run, which is what the next
    // recorded barrier must start from.
    m_vkImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    p_src.m_vkImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;

    // The source is kept as well as the destination, since the recorded copy refers to both images
    // until it has run.
    vek_keepUntilUploaded(&p_device, static_cast<IDeviceImageTexture2D*>(this));
    vek_keepUntilUploaded(&p_device, static_cast<IDeviceImageTexture2D*>(&p_src));
}

}  // namespace vek

// The Vulkan device's 2D image texture: an image in device-local memory with
// a colour view, and a host-visible staging buffer through which every pixel
// upload goes. Uploads and copies are recorded on the device's upload command
// buffer; the texture stays in the device's pre-rendering objects queue
// until that work has run. Width, height, pixel format and atlas live in the
// graphics core's device texture that the wrapper holds.
#ifndef VEK_LIB_VULKAN_TEXTURES_VEK_VULKAN_IMAGE_TEXTURE_2D_H
#define VEK_LIB_VULKAN_TEXTURES_VEK_VULKAN_IMAGE_TEXTURE_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_image_textures.h"

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
#include <vulkan/vulkan.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vek {

class IImage;
class VulkanGraphicsDevice;

class VulkanImageTexture2D : public WDeviceImageTexture2D {
public:
    VulkanImageTexture2D();
    // Asks the device to forget the texture, then releases what is left.
    ~VulkanImageTexture2D() override;
    VulkanImageTexture2D(const VulkanImageTexture2D&) = delete;
    VulkanImageTexture2D& operator=(const VulkanImageTexture2D&) = delete;

    VEK_CLASS_IDENTITY

    // Destroys the Vulkan objects (after the device has run the upload work
    // still pending) and resets every field to its constructed value.
    virtual void releaseDeviceResources();
    // (Re)creates the texture when its size or format changes and uploads
    // p_image (from byte p_sourceOffset of its data): only p_dirtyRects when
    // some are given, else the whole image placed at (p_x, p_y). Zero width,
    // height or format come from p_image. 1 when the upload was recorded.
    virtual bool_t update(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format, size_t p_sourceOffset,
                          const Array<Rect<int>>* p_dirtyRects, IImage* p_image, uint32_t p_x, uint32_t p_y);
    // Records a copy of p_srcRect of p_src to (p_dstX, p_dstY) of this
    // texture; with p_rects only those rectangles, relative to p_srcRect.
    // (The object copies of IObject keep their name.)
    using WDeviceImageTexture2D::copy;
    bool_t copy(Rect<int> p_srcRect, const Array<Rect<int>>* p_rects, VulkanImageTexture2D* p_src, uint32_t p_dstX,
                uint32_t p_dstY);
    // Records one copy of p_count regions of p_src (inside both textures;
    // the destination regions do not overlap).
    bool_t copyRegions(VulkanImageTexture2D* p_src, const VkImageCopy* p_regions, uint32_t p_count);

    // The device that made the texture (no reference), or null.
    VulkanGraphicsDevice* getVulkanDevice() const;

    VkImage m_vkImage;
    uint32_t m_vkImageLayout;
    VkDeviceMemory m_vkImageMemory;
    VkImageView m_vkImageView;
    uint32_t m_rowPitch;
    VkMemoryRequirements m_vkMemoryRequirements;
    uint32_t m_memoryTypeIndex;
    VkBuffer m_vkStagingBuffer;
    VkDeviceMemory m_vkStagingMemory;
    // Set on the textures the device makes for itself (render targets): their
    // reference on the device was handed back so that they do not keep it
    // alive, and is taken again just before the texture lets go of it.
    bool_t m_deviceReferenceHandedBack;

private:
    void resetFields();
    // The device when a copy from p_src can be recorded (the upload command
    // buffer begun), else null with the reason logged under p_signature.
    VulkanGraphicsDevice* copyDevice(const VulkanImageTexture2D* p_src, const char* p_signature);
    // Records the copy of p_count regions of p_src, with the layout changes
    // around it, on the begun upload command buffer.
    void recordCopy(VulkanGraphicsDevice& p_device, VulkanImageTexture2D& p_src, const VkImageCopy* p_regions,
                    uint32_t p_count);
    // Destroys view and image and gives the image memory back.
    void destroyImage(VulkanGraphicsDevice* p_device);
    // Destroys the staging buffer and gives its memory back.
    void destroyStaging(VulkanGraphicsDevice* p_device);
    // New image, memory, view and staging buffer for the size and format;
    // failures are logged under p_signature and leave neither.
    bool_t recreate(VulkanGraphicsDevice* p_device, uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format,
                    VkFormat p_vkFormat, uint32_t p_bytesPerPixel, const char* p_signature);
    // Converts p_image into the mapped staging memory p_data.
    bool_t convertIntoStaging(void* p_data, PixelFormatEnum p_internalFormat, uint32_t p_bytesPerPixel,
                              size_t p_sourceOffset, const Array<Rect<int>>* p_dirtyRects, IImage* p_image,
                              uint32_t p_x, uint32_t p_y);
    // The copy regions of the dirty rectangles, merged into whole tiles on
    // devices with a tile size above 1 x 1.
    void dirtyRegions(VulkanGraphicsDevice* p_device, const Array<Rect<int>>* p_dirtyRects, uint32_t p_bytesPerPixel,
                      std::vector<VkBufferImageCopy>& p_regions);
};

}  // namespace vek

#endif

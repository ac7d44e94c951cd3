// Creation of the device's 2D textures from an image or an image texture.
#include "vek_common/base/vek_log.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

// Every format but half-float RGBA is stored as RGBA_32.
IDeviceImageTexture2D* VulkanGraphicsDevice::createDeviceImageTexture2DFromImage(int32_t p_width, int32_t p_height,
                                                                                 PixelFormatEnum p_format,
                                                                                 IImage* p_image)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    VulkanImageTexture2D* texture = new VulkanImageTexture2D();
    // The owner is the top-level interface because the update, copy and delete operations compare
    // getGraphicsDevice(0) with that same pointer and refuse a texture whose owner differs.
    texture->setGraphicsDevice(getTopLevelInterface());
    PixelFormatEnum format = p_format;
    // A format of 0 asks for the image's own format. With no image either it stays 0, and the
    // choice below turns it into RGBA_32.
    if (format == 0 && p_image != nullptr) {
        format = p_image->getFormat();
    }
    format = format == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT ? format : VEK_PIXEL_FORMAT_RGBA_32;
    // uploadImageTexture2D comes here with a null image to get a texture of the right size, which
    // it then fills as a separate step.
    if (!texture->update(uint32_t(p_width), uint32_t(p_height), format, 0, nullptr, p_image, 0, 0)) {
        VEK_LOG_WARN("Unable to update texture data");
        texture->release();
        return nullptr;
    }
    return texture;
}

// The pixels, and an atlas if there is one, come through updateImageTexture2D, so creation and
// later updates share one path. The caller receives the reference made by new; on failure it is
// released here.
IDeviceImageTexture2D* VulkanGraphicsDevice::createDeviceImageTexture2D(IImageTexture2D* p_texture)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_texture == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to create device texture");
        return nullptr;
    }
    VulkanImageTexture2D* texture = new VulkanImageTexture2D();
    texture->setGraphicsDevice(getTopLevelInterface());
    texture->setTexture(p_texture);
    if (!updateImageTexture2D(texture, p_texture)) {
        texture->release();
        return nullptr;
    }
    return texture;
}

}  // namespace vek

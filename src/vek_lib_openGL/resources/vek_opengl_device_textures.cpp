// The device's 2D image textures: creation from an image or a texture
// resource (with its atlas of sub-textures), sub-image updates, copies and
// deletion; shared textures are refused.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_shared_texture.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

namespace vek {

namespace {

// Creates, fills, copies and deletes the device's 2D textures. Entry points check device state,
// pointers, ownership and rectangles, then leave the GL work to OpenGLImageTexture2D, mostly
// through its update method. A texture made from a texture resource may also carry an atlas: each
// atlas rectangle becomes a separate small texture, cut from the same image with the sub-image
// update. The ownership tests compare against outermostDevice(), so each creation path sets that
// device before the texture is used.
OpenGLImageTexture2D* texturesOpenGLTexture(IDeviceImageTexture2D* p_texture)
{
    return const_cast<OpenGLImageTexture2D*>(vek_classObjectOf<OpenGLImageTexture2D>(p_texture));
}

}  // namespace


// Copies p_srcRect of the image to (p_dstX, p_dstY) in the texture, at the same size. The checks
// run before any GL work, so a refused call leaves the texture unchanged.
bool_t OpenGLDevice::updateDeviceTexture2DSubImage(IDeviceImageTexture2D* p_texture, const Rect<int>& p_srcRect,
                                                   const Array<Rect<int>>* p_regions, int32_t p_dstX, int32_t p_dstY,
                                                   IImage* p_subImage)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device texture");
        return 0;
    }
    if (p_texture == nullptr) {
        VEK_LOG_WARN("Device texture is NULL. Unable to update");
        return 0;
    }
    if (p_texture->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device texture has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_texture->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID));
    if (p_subImage == nullptr) {
        VEK_LOG_WARN("Subimage is NULL. Unable to update texture data");
        return 0;
    }
    // Negative values must be stopped here, because the offset and size casts below would turn
    // them into huge unsigned numbers.
    if (p_srcRect.x < 0 || p_srcRect.y < 0 || p_srcRect.width < 1 || p_srcRect.height < 1) {
        VEK_LOG_WARN("Invalid source rectangle. Unable to update texture data");
        return 0;
    }
    // The sums are done in 64 bits so they cannot wrap: x = 2147483647 with width 1 gives
    // 2147483648 and is rejected, where 32-bit arithmetic would overflow. Touching the edge is
    // allowed: x 60 plus width 4 fits an image 64 wide.
    const int64_t imageWidth = p_subImage->getWidth();
    const int64_t imageHeight = p_subImage->getHeight();
    if (int64_t(p_srcRect.x) + p_srcRect.width > imageWidth) {
        VEK_LOG_WARN("src x:%d + src width:%d is greater than subimage width:%d. Unable to update texture data",
                     p_srcRect.x, p_srcRect.width, int32_t(imageWidth));
        return 0;
    }
    if (int64_t(p_srcRect.y) + p_srcRect.height > imageHeight) {
        VEK_LOG_WARN("src y:%d + src height:%d is greater than subimage height:%d. Unable to update texture data",
                     p_srcRect.y, p_srcRect.height, int32_t(imageHeight));
        return 0;
    }
    // The destination has no size of its own; the source width and height are reused, so there is
    // no scaling and no clipping.
    if (p_dstX < 0 || p_dstY < 0 || int64_t(p_dstX) + p_srcRect.width > int64_t(p_texture->getWidth()) ||
        int64_t(p_dstY) + p_srcRect.height > int64_t(p_texture->getHeight())) {
        VEK_LOG_WARN("Destination rectangle is outside the OpenGL texture. Unable to update texture data");
        return 0;
    }
    PixelFormatDescriptor descriptor;
    // The image's format is looked up, not the texture's, because the offset below steps through
    // the image's memory.
    if (!vek_getPixelFormatDescriptor(p_subImage->getFormat(), descriptor)) {
        VEK_LOG_WARN("Cannot get pixel format descriptor for texture source format:0x%X",
                     static_cast<uint32_t>(p_subImage->getFormat()));
        return 0;
    }
    // Byte position of the rectangle's first pixel. With 32 bits per pixel, x 2, y 3 and a pitch
    // of 256 it is 4 * 2 + 3 * 256 = 776. The pitch is used instead of width times pixel size
    // because rows may be padded.
    const size_t offset =
        size_t(descriptor.m_bitsPerPixel / 8) * size_t(p_srcRect.x) + size_t(p_srcRect.y) * p_subImage->getPitch();
    // The texture's present format is passed back in, so a sub-image update does not ask for a
    // format change.
    if (!texturesOpenGLTexture(p_texture)->update(uint32_t(p_srcRect.width), uint32_t(p_srcRect.height),
                                                  p_texture->getPixelFormat(), offset, p_regions, p_subImage,
                                                  uint32_t(p_dstX), uint32_t(p_dstY))) {
        VEK_LOG_WARN("Unable to update OpenGL texture data with sub image");
        return 0;
    }
    return 1;
}

// Copies between two textures of this device, without going through an image. Source and
// destination rectangles have the same size.
bool_t OpenGLDevice::copyDeviceTexture2D(IDeviceImageTexture2D* p_dstTexture, const Rect<int>& p_srcRect,
                                         const Array<Rect<int>>* p_regions, int32_t p_dstX, int32_t p_dstY,
                                         IDeviceImageTexture2D* p_srcTexture)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to copy texture data");
        return 0;
    }
    if (p_dstTexture == nullptr || p_srcTexture == nullptr) {
        VEK_LOG_WARN("Source or destination device texture is NULL. Unable to copy");
        return 0;
    }
    if (p_dstTexture->getGraphicsDevice(0) != outermostDevice() ||
        p_srcTexture->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Source or destination texture has been created by a different graphics device. Unable to copy");
        return 0;
    }
    VEK_ASSERT(p_dstTexture->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID));
    VEK_ASSERT(p_srcTexture->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID));
    // Covers both rectangles in one test, with the same 64-bit sums as the sub-image update. An
    // empty rectangle is refused too.
    if (p_srcRect.x < 0 || p_srcRect.y < 0 || p_srcRect.width <= 0 || p_srcRect.height <= 0 ||
        int64_t(p_srcRect.x) + p_srcRect.width > int64_t(p_srcTexture->getWidth()) ||
        int64_t(p_srcRect.y) + p_srcRect.height > int64_t(p_srcTexture->getHeight()) || p_dstX < 0 || p_dstY < 0 ||
        int64_t(p_dstX) + p_srcRect.width > int64_t(p_dstTexture->getWidth()) ||
        int64_t(p_dstY) + p_srcRect.height > int64_t(p_dstTexture->getHeight())) {
        VEK_LOG_WARN("OpenGL texture copy rectangle is out of bounds");
        return 0;
    }
    // A framebuffer is needed only where glCopyImageSubData was not loaded. It is made on the
    // first such copy and kept in m_textureCopyFramebuffer, so later copies skip this block.
    if (glCopyImageSubData == nullptr && m_textureCopyFramebuffer == 0) {
        if (glGenFramebuffers == nullptr) {
            VEK_LOG_WARN("No supported OpenGL texture copy path is available");
            return 0;
        }
        glGenFramebuffers(1, &m_textureCopyFramebuffer);
        // glGenFramebuffers returns no status; a name still 0 is the sign that it failed, and a
        // later copy will try again.
        if (m_textureCopyFramebuffer == 0) {
            VEK_LOG_WARN("Unable to create the persistent OpenGL texture-copy framebuffer");
            return 0;
        }
    }
    // The framebuffer name may be 0 here, which happens when glCopyImageSubData is available and
    // no framebuffer was ever made.
    return texturesOpenGLTexture(p_dstTexture)
        ->copyTexture(p_srcRect, p_regions, texturesOpenGLTexture(p_srcTexture), uint32_t(p_dstX), uint32_t(p_dstY),
                      m_textureCopyFramebuffer);
}

// Fills in what the caller leaves open from the image. Each dimension is decided separately: width
// 0 and height 32 with a 64 x 64 image gives a 64 x 32 texture.
IDeviceImageTexture2D* OpenGLDevice::createDeviceImageTexture2DFromImage(int32_t p_width, int32_t p_height,
                                                                         PixelFormatEnum p_format, IImage* p_image)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    // Guarantees that p_image is not null wherever a dimension is read from it below. Without an
    // image, both dimensions must be positive.
    if ((p_width <= 0 || p_height <= 0) && p_image == nullptr) {
        VEK_LOG_WARN("Invalid OpenGL texture dimensions and NULL source image");
        return nullptr;
    }
    OpenGLImageTexture2D* texture = new OpenGLImageTexture2D();
    texture->setGraphicsDevice(outermostDevice());
    PixelFormatEnum format = p_format;
    // Format 0 means "not specified": the image's format is taken, or 32-bit RGBA when there is no
    // image.
    if (format == 0) {
        format = p_image != nullptr ? p_image->getFormat() : VEK_PIXEL_FORMAT_RGBA_32;
    }
    const uint32_t height = p_height <= 0 ? p_image->getHeight() : uint32_t(p_height);
    const uint32_t width = p_width <= 0 ? p_image->getWidth() : uint32_t(p_width);
    // The image may be null, as it is for atlas sub-textures, which are sized here and receive
    // their pixels afterwards.
    if (!texture->update(width, height, format, 0, nullptr, p_image, 0, 0)) {
        VEK_LOG_WARN("Unable to update OpenGL texture data");
        texture->release();
        return nullptr;
    }
    return texture;
}

// Never yields a texture. The branches only choose which warning explains the refusal.
IDeviceImageTexture2D* OpenGLDevice::createDeviceImageTexture2DFromSharedTexture(ISharedTexture* p_sharedTexture)
{
    // The null test has to come first, since the next branch calls a method on the texture.
    if (!m_initialized || p_sharedTexture == nullptr) {
        VEK_LOG_WARN("Cannot import an OpenGL shared texture with an uninitialized device or NULL texture");
    } else if (p_sharedTexture->findClassGUID(VEK_OPENGL_SHARED_TEXTURE_CLASS_GUID)) {
        VEK_LOG_WARN("Browser VideoFrame import is only supported by the WebGL target");
    } else {
        VEK_LOG_WARN("Shared texture is not compatible with the OpenGL device");
    }
    return nullptr;
}

// Refreshes the main texture, then rebuilds the atlas if the resource has one. Only a failure of
// the checks or the main texture returns 0; a failed atlas is removed and logged, and the result
// is still 1.
bool_t OpenGLDevice::updateImageTexture2D(IDeviceImageTexture2D* p_deviceTexture, IImageTexture2D* p_texture)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device texture");
        return 0;
    }
    if (p_texture == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to update device texture");
        return 0;
    }
    if (p_deviceTexture == nullptr) {
        VEK_LOG_WARN("Device texture is NULL. Unable to update");
        return 0;
    }
    if (p_deviceTexture->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device texture has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_deviceTexture->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID));
    OpenGLImageTexture2D* texture = texturesOpenGLTexture(p_deviceTexture);
    // A changed size or format needs new storage, so the old resource is dropped first. Going from
    // 256 x 256 to 512 x 256 takes this path, while new pixels at the same size and format keep
    // the resource.
    if (texture->getWidth() != p_texture->getWidth() || texture->getHeight() != p_texture->getHeight() ||
        texture->getPixelFormat() != p_texture->getPixelFormat()) {
        texture->releaseDeviceResource();
    }
    IImage* image = p_texture->getImage();
    // The update rectangles are passed along as the regions to refresh, with source offset 0 and
    // destination (0, 0).
    if (!texture->update(p_texture->getWidth(), p_texture->getHeight(), p_texture->getPixelFormat(), 0,
                         p_texture->getUpdateRects(), image, 0, 0)) {
        VEK_LOG_WARN("Unable to update OpenGL texture data");
        return 0;
    }
    const Array<Rect<int>>* atlas = p_texture->getTextureAtlasRects();
    if (atlas == nullptr || atlas->isEmpty()) {
        return 1;
    }
    // The old sub-textures go first, so that repeated updates do not pile up entries.
    texture->deleteTextureAtlas();
    for (size_t i = 0; i < atlas->getSize(); ++i) {
        const Rect<int>& rect = atlas->m_data[i];
        // Created with no image, so a rectangle with a zero or negative side has nothing to take
        // its size from and ends the atlas.
        IDeviceImageTexture2D* sub =
            createDeviceImageTexture2DFromImage(rect.width, rect.height, p_texture->getPixelFormat(), nullptr);
        if (sub == nullptr) {
            // Sub-textures already added are dropped as well: the atlas is either complete or
            // absent.
            texture->deleteTextureAtlas();
            VEK_LOG_WARN("Unable to create OpenGL texture atlas sub textures");
            return 1;
        }
        // The rectangle selects the source area and the sub-texture is filled from its own origin:
        // (64, 0, 32, 32) becomes a 32 x 32 texture holding those pixels. A null image fails here,
        // after the main texture was updated.
        if (!updateDeviceTexture2DSubImage(sub, rect, nullptr, 0, 0, image)) {
            sub->release();
            texture->deleteTextureAtlas();
            VEK_LOG_WARN("Unable to update OpenGL texture atlas sub textures");
            return 1;
        }
        // Appending in loop order makes sub-texture i correspond to atlas rectangle i.
        texture->getMutableTextureAtlas(0)->pushBack(sub);
        // Gives up the creation reference, leaving the list to keep the sub-texture alive.
        sub->release();
    }
    return 1;
}

// Makes an empty texture tied to its resource and lets updateImageTexture2D fill it, so creation
// and later refreshes share one path, atlas included.
IDeviceImageTexture2D* OpenGLDevice::createDeviceImageTexture2D(IImageTexture2D* p_texture)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_texture == nullptr) {
        VEK_LOG_WARN("System resource is NULL. Unable to create device texture");
        return nullptr;
    }
    OpenGLImageTexture2D* texture = new OpenGLImageTexture2D();
    // Must precede the update below, which refuses a texture whose owner is not the outermost
    // device.
    texture->setGraphicsDevice(outermostDevice());
    texture->setTexture(p_texture);
    if (!updateImageTexture2D(texture, p_texture)) {
        texture->release();
        return nullptr;
    }
    return texture;
}

// Frees the device resource only; this function does not release the texture object, so the
// caller's reference remains to be dropped.
bool_t OpenGLDevice::deleteDeviceImageTexture2D(IDeviceImageTexture2D* p_deviceTexture)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device textures");
        return 0;
    }
    if (p_deviceTexture == nullptr) {
        VEK_LOG_WARN("Device texture is NULL. Unable to delete");
        return 0;
    }
    if (p_deviceTexture->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device texture has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_deviceTexture->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID));
    texturesOpenGLTexture(p_deviceTexture)->releaseDeviceResource();
    return 1;
}

}  // namespace vek

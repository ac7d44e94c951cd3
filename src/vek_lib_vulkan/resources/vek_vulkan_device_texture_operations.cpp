// The device's operations on its 2D textures: sub-image updates, copies, the
// upload of an image texture with its atlas, deletion; shared textures are
// refused.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

namespace {

// Callers first check the owning device and assert the class GUID, because the result is used as
// the Vulkan class without a further test. The const_cast is there because the operations go on to
// change the object.
VulkanImageTexture2D* textureOperationsVulkanTexture(IDeviceImageTexture2D* p_texture)
{
    return const_cast<VulkanImageTexture2D*>(vek_classObjectOf<VulkanImageTexture2D>(p_texture));
}

// p_start + p_size is inside 0 to p_limit, with neither part negative.
bool_t textureOperationsFits(int64_t p_start, int64_t p_size, int64_t p_limit)
{
    // The sum is taken in 64 bits so that 32-bit arguments cannot overflow it: a start of
    // 2147483647 with a size of 1 gives 2147483648, which is over the limit and refused. An end
    // equal to the limit still fits, so 10 + 20 passes for a width of 30 and 11 + 20 does not.
    return p_start >= 0 && p_size >= 0 && p_start + p_size <= p_limit;
}

}  // namespace

// Places a rectangle of p_subImage at (p_dstX, p_dstY) in an existing texture. All arguments are
// checked before anything is changed, so each refused argument returns 0 with the texture as it
// was. The upload itself is done by the texture's update, which gets either a view of the
// rectangle or, when there are regions, the whole image with a byte offset.
bool_t VulkanGraphicsDevice::updateDeviceTexture2DSubImage(IDeviceImageTexture2D* p_texture,
                                                           const Rect<int>& p_srcRect,
                                                           const Array<Rect<int>>* p_regions, int32_t p_dstX,
                                                           int32_t p_dstY, IImage* p_subImage)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device texture");
        return 0;
    }
    if (p_texture == nullptr) {
        VEK_LOG_WARN("Device texture is NULL. Unable to update");
        return 0;
    }
    // A texture belongs to the device that made it, and its Vulkan handles mean nothing to another
    // one.
    if (p_texture->getGraphicsDevice(0) != getTopLevelInterface()) {
        VEK_LOG_WARN("Device texture has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_texture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    if (p_subImage == nullptr) {
        VEK_LOG_WARN("Subimage is NULL. Unable to update texture data");
        return 0;
    }
    const int32_t imageWidth = int32_t(p_subImage->getWidth());
    const int32_t imageHeight = int32_t(p_subImage->getHeight());
    const int32_t textureWidth = int32_t(p_texture->getWidth());
    const int32_t textureHeight = int32_t(p_texture->getHeight());
    // The rectangle has to lie inside the sub-image, and an area of the same size has to lie
    // inside the texture at the destination, since nothing is scaled. The checks below do this for
    // x and y in turn.
    if (!textureOperationsFits(p_srcRect.x, p_srcRect.width, imageWidth)) {
        VEK_LOG_WARN("src x:%d + src width:%d is greater than subimage width:%d. Unable to update texture data",
                     p_srcRect.x, p_srcRect.width, imageWidth);
        return 0;
    }
    if (!textureOperationsFits(p_srcRect.y, p_srcRect.height, imageHeight)) {
        VEK_LOG_WARN("src y:%d + src height:%d is greater than subimage height:%d. Unable to update texture data",
                     p_srcRect.y, p_srcRect.height, imageHeight);
        return 0;
    }
    if (!textureOperationsFits(p_dstX, p_srcRect.width, textureWidth)) {
        VEK_LOG_WARN("dst x:%d + src width:%d is greater than texture width:%d. Unable to update texture data",
                     p_dstX, p_srcRect.width, textureWidth);
        return 0;
    }
    if (!textureOperationsFits(p_dstY, p_srcRect.height, textureHeight)) {
        VEK_LOG_WARN("dst y:%d + src height:%d is greater than texture height:%d. Unable to update texture data",
                     p_dstY, p_srcRect.height, textureHeight);
        return 0;
    }
    PixelFormatDescriptor descriptor = {};
    vek_getPixelFormatDescriptor(p_subImage->getFormat(), descriptor);
    // Byte position of the rectangle's top left pixel. With 32 bits per pixel, x = 3, y = 2 and a
    // pitch of 256 this is 4 * 3 + 2 * 256 = 524. The pitch is used instead of width times pixel
    // size because rows may be padded.
    const size_t offset =
        size_t(descriptor.m_bitsPerPixel / 8) * size_t(p_srcRect.x) + size_t(p_srcRect.y) * p_subImage->getPitch();
    VulkanImageTexture2D* texture = textureOperationsVulkanTexture(p_texture);
    // Without regions only the source rectangle is placed: a view of it (no
    // copy) stands for the image, so nothing right of or below it reaches
    // the texture.
    IImage* source = p_subImage;
    size_t sourceOffset = offset;
    IImage* view = nullptr;
    if ((p_regions == nullptr || p_regions->m_size == 0) && p_subImage->getData() != nullptr) {
        // An empty rectangle counts as done: there is nothing to upload, and a view without width
        // or height is never bound.
        if (p_srcRect.width == 0 || p_srcRect.height == 0) {
            return 1;
        }
        view = vek_createObject<IImage>();
        VEK_ASSERT(view != NULL);
        // The view keeps the pitch of the full image, so stepping from one row to the next skips
        // the pixels outside the rectangle. It points into the memory of p_subImage, which
        // therefore has to stay alive until the update returns.
        view->bindFixedSizeData(const_cast<uint8_t*>(static_cast<const uint8_t*>(p_subImage->getData())) + offset,
                                uint32_t(p_srcRect.width), uint32_t(p_srcRect.height), p_subImage->getPitch(),
                                p_subImage->getFormat(), p_subImage->getColorSpace(), PixelFormatEnum(0), 0);
        source = view;
        // The view already starts at the offset; passing the offset again would count it twice.
        sourceOffset = 0;
    }
    // Size and format are the texture's own, so this call asks for new pixels only and not for a
    // texture of another shape.
    const bool_t updated = texture->update(texture->getWidth(), texture->getHeight(), texture->getPixelFormat(),
                                           sourceOffset, p_regions, source, uint32_t(p_dstX), uint32_t(p_dstY));
    // The view is given back before the result is looked at, so that success and failure both drop
    // it.
    if (view != nullptr) {
        view->release();
    }
    if (!updated) {
        VEK_LOG_WARN("Unable to update texture data with sub image");
        return 0;
    }
    return 1;
}

// The first texture is the destination (some declarations name it source).
bool_t VulkanGraphicsDevice::copyDeviceTexture2D(IDeviceImageTexture2D* p_dstTexture, const Rect<int>& p_srcRect,
                                                 const Array<Rect<int>>* p_regions, int32_t p_dstX, int32_t p_dstY,
                                                 IDeviceImageTexture2D* p_srcTexture)
{
    // The checks run in a fixed order: device state, then the destination, then the source, then
    // the rectangles. Both textures must belong to this device, because a single copy works on the
    // images of both.
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to copy texture data");
        return 0;
    }
    if (p_dstTexture == nullptr) {
        VEK_LOG_WARN("Dst device texture is NULL. Unable to copy");
        return 0;
    }
    if (p_dstTexture->getGraphicsDevice(0) != getTopLevelInterface()) {
        VEK_LOG_WARN("Dst device texture has been created by a different graphics device. Unable to copy");
        return 0;
    }
    VEK_ASSERT(p_dstTexture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    if (p_srcTexture == nullptr) {
        VEK_LOG_WARN("Src device texture is NULL. Unable to copy");
        return 0;
    }
    if (p_srcTexture->getGraphicsDevice(0) != getTopLevelInterface()) {
        VEK_LOG_WARN("Src device texture has been created by a different graphics device. Unable to copy");
        return 0;
    }
    VEK_ASSERT(p_srcTexture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    const int32_t srcWidth = int32_t(p_srcTexture->getWidth());
    const int32_t srcHeight = int32_t(p_srcTexture->getHeight());
    const int32_t dstWidth = int32_t(p_dstTexture->getWidth());
    const int32_t dstHeight = int32_t(p_dstTexture->getHeight());
    // The source rectangle's size serves for both textures, as the copy does not scale. For a 64
    // wide source and a 32 wide destination, a width of 32 at source x 32 fits both with p_dstX =
    // 0, while p_dstX = 1 is refused because 1 + 32 is over 32.
    if (!textureOperationsFits(p_srcRect.x, p_srcRect.width, srcWidth)) {
        VEK_LOG_WARN("src x:%d + src width:%d is greater than src texture width:%d. Unable to copy device texture",
                     p_srcRect.x, p_srcRect.width, srcWidth);
        return 0;
    }
    if (!textureOperationsFits(p_srcRect.y, p_srcRect.height, srcHeight)) {
        VEK_LOG_WARN("src y:%d + src height:%d is greater than src texture height:%d. Unable to copy device texture",
                     p_srcRect.y, p_srcRect.height, srcHeight);
        return 0;
    }
    if (!textureOperationsFits(p_dstX, p_srcRect.width, dstWidth)) {
        VEK_LOG_WARN("dst x:%d + src width:%d is greater than dst texture width:%d. Unable to copy device texture",
                     p_dstX, p_srcRect.width, dstWidth);
        return 0;
    }
    if (!textureOperationsFits(p_dstY, p_srcRect.height, dstHeight)) {
        VEK_LOG_WARN("dst y:%d + src height:%d is greater than dst texture height:%d. Unable to copy device texture",
                     p_dstY, p_srcRect.height, dstHeight);
        return 0;
    }
    VulkanImageTexture2D* destination = textureOperationsVulkanTexture(p_dstTexture);
    // The copy is called on the destination and takes the source as an argument; swapping the two
    // would overwrite the texture that is meant to be read.
    if (!destination->copy(p_srcRect, p_regions, textureOperationsVulkanTexture(p_srcTexture), uint32_t(p_dstX),
                           uint32_t(p_dstY))) {
        VEK_LOG_WARN("Unable to copy between device textures");
        return 0;
    }
    return 1;
}

// The result is null whatever is passed; a null argument only changes the warning. Callers have to
// be ready to go on without a texture.
IDeviceImageTexture2D* VulkanGraphicsDevice::createDeviceImageTexture2DFromSharedTexture(
    ISharedTexture* p_sharedTexture)
{
    if (p_sharedTexture == nullptr) {
        VEK_LOG_WARN("Unable to create device texture from NULL shared texture");
        return nullptr;
    }
    VEK_LOG_WARN("Shared texture is not supported");
    return nullptr;
}

// Checks the state and both pointers, then leaves the work to uploadImageTexture2D, which uses the
// pointers without testing them for null. createDeviceImageTexture2D also goes through here for
// the first upload of a new texture.
bool_t VulkanGraphicsDevice::updateImageTexture2D(IDeviceImageTexture2D* p_deviceTexture, IImageTexture2D* p_texture)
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
    return uploadImageTexture2D(p_deviceTexture, p_texture);
}

// An atlas that cannot be made leaves the device texture without one; the
// image itself is uploaded, so the result stays 1.
bool_t VulkanGraphicsDevice::uploadImageTexture2D(IDeviceImageTexture2D* p_deviceTexture, IImageTexture2D* p_texture)
{
    if (p_deviceTexture->getGraphicsDevice(0) != getTopLevelInterface()) {
        VEK_LOG_WARN("Device texture has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_deviceTexture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    VulkanImageTexture2D* texture = textureOperationsVulkanTexture(p_deviceTexture);
    IImage* image = p_texture->getImage();
    // The size comes from p_texture and not from the image, and the update rectangles go along as
    // the regions. This upload decides the result of the whole method; the atlas work after it
    // cannot turn it into a failure.
    if (!texture->update(p_texture->getWidth(), p_texture->getHeight(), VEK_PIXEL_FORMAT_ABGR_32, 0,
                         p_texture->getUpdateRects(), image, 0, 0)) {
        VEK_LOG_WARN("Unable to update texture data");
        return 0;
    }
    const Array<Rect<int>>* atlasRects = p_texture->getTextureAtlasRects();
    if (atlasRects == nullptr || atlasRects->m_size == 0) {
        return 1;
    }
    // The sub-textures of an earlier upload go first; otherwise the new ones would be added behind
    // them and an index into the atlas would no longer match the index of its rectangle.
    p_deviceTexture->deleteTextureAtlas();
    // Sub-textures take the format of the image they are cut from.
    // createDeviceImageTexture2DFromImage then reduces it to half-float RGBA or RGBA_32.
    const PixelFormatEnum format = image != nullptr ? image->getFormat() : p_texture->getPixelFormat();
    for (size_t index = 0; index < atlasRects->m_size; ++index) {
        const Rect<int>& rect = atlasRects->m_data[index];
        // Each rectangle becomes a texture of its own size, made without pixels. A rectangle at
        // (64, 0) of 32 by 32 gives a 32 by 32 texture, and the step below copies the image area
        // starting at (64, 0) to its origin (0, 0).
        IDeviceImageTexture2D* subTexture =
            createDeviceImageTexture2DFromImage(rect.width, rect.height, format, nullptr);
        if (subTexture == nullptr) {
            // The atlas is kept whole or not at all: the sub-textures already added are dropped,
            // so nobody finds an atlas with fewer entries than rectangles.
            p_deviceTexture->deleteTextureAtlas();
            VEK_LOG_WARN("Unable to create texture atlas sub textures");
            return 1;
        }
        // With a null image this call returns 0, so a texture that has atlas rectangles but no
        // image ends up without an atlas.
        if (!updateDeviceTexture2DSubImage(subTexture, rect, nullptr, 0, 0, image)) {
            // This sub-texture has not been added yet, so deleting the atlas would not reach it
            // and it needs its own release.
            subTexture->release();
            p_deviceTexture->deleteTextureAtlas();
            VEK_LOG_WARN("Unable to update texture atlas sub textures");
            return 1;
        }
        p_deviceTexture->getMutableTextureAtlas(0)->pushBack(subTexture);
        // Drops the reference from creation, which leaves the atlas as the holder of the
        // sub-texture.
        subTexture->release();
    }
    return 1;
}

// Gives up the texture's device resources but not the object: no reference is released here, so
// the caller still has to release its own. The ownership check keeps one device from freeing
// resources that were made by another.
bool_t VulkanGraphicsDevice::deleteDeviceImageTexture2D(IDeviceImageTexture2D* p_deviceTexture)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device textures");
        return 0;
    }
    if (p_deviceTexture == nullptr) {
        VEK_LOG_WARN("Device texture is NULL. Unable to delete");
        return 0;
    }
    if (p_deviceTexture->getGraphicsDevice(0) != getTopLevelInterface()) {
        VEK_LOG_WARN("Device texture has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_deviceTexture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    textureOperationsVulkanTexture(p_deviceTexture)->releaseDeviceResources();
    return 1;
}

}  // namespace vek

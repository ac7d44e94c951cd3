// The texture's storage and its uploads: whole blocks or dirty regions,
// straight from the image where GL reads its format, else converted to
// RGBA_32 on the host.
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

#include <algorithm>
#include <vector>

namespace vek {

namespace {

// A new empty image; an assertion when none can be made.
IImage* textureUpdateTemporaryImage()
{
    // The caller owns the reference it gets and must release() the image.
    IImage* tmpImage = vek_createRegisteredObject<IImage>();
    VEK_ASSERT(tmpImage != NULL);
    return tmpImage;
}

// Whether the p_width x p_height block at byte p_offset lies inside p_image:
// its rows below the image's last, its columns left of its right edge.
bool_t textureUpdateBlockInsideImage(IImage* p_image, size_t p_offset, uint32_t p_width, uint32_t p_height)
{
    const uint64_t pitch = p_image->getPitch();
    const uint64_t bits = p_image->getBitsPerPixel();
    // Both values end up as divisors, here or in update's blockRow and blockColumn, so a zero is
    // refused first.
    if (pitch == 0 || bits == 0) {
        return 0;
    }
    const uint64_t row = p_offset / pitch;
    // Splits the offset into a row and a column. With 32-bit pixels and a pitch of 400, byte 840
    // is row 2 and column bit 320, which is pixel 10.
    const uint64_t columnBits = (p_offset % pitch) * 8;
    const uint64_t rowBits = columnBits + uint64_t(p_width) * bits;
    // The right edge is the image's width, not its pitch, so row padding does not count as pixels.
    if (row + p_height > p_image->getHeight() || rowBits > uint64_t(p_image->getWidth()) * bits) {
        return 0;
    }
    // The last row needs only the bytes up to the block's right edge, so data that ends without
    // the final row's padding still passes. p_height is at least 1 here, because update replaces
    // or refuses zero sizes.
    return (row + p_height - 1) * pitch + (rowBits + 7) / 8 <= p_image->getDataSize();
}

// Each way out of update after its glBindTexture runs this. It leaves 0 bound, not the texture
// that was bound before the call.
void textureUpdateUnbind()
{
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

// Fills in missing sizes and format, creates the texture name and storage when there are none,
// then uploads. p_dataOffset is the byte where the block starts in the image, and p_x and p_y say
// where it lands in the texture. Regions are relative to the block, so they shift both the source
// and the target. Without an image, the call stops after the storage and bounds checks.
bool_t OpenGLImageTexture2D::update(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format,
                                    size_t p_dataOffset, const Array<Rect<int>>* p_regions, IImage* p_image,
                                    uint32_t p_x, uint32_t p_y)
{
    uint32_t width = p_width;
    uint32_t height = p_height;
    PixelFormatEnum format = p_format;
    // A zero in any of the three values is taken from the image, so a call without an image must
    // give all three.
    if (width == 0 || height == 0 || format == 0) {
        if (p_image == nullptr) {
            VEK_LOG_WARN("Image is NULL. Unable to set OpenGL texture values from image");
            return 0;
        }
        width = width == 0 ? p_image->getWidth() : width;
        height = height == 0 ? p_image->getHeight() : height;
        format = format == 0 ? p_image->getFormat() : format;
        if (width == 0 || height == 0) {
            VEK_LOG_WARN("Invalid OpenGL texture size:%ux%u", width, height);
            return 0;
        }
    }
    if (m_glTexture == 0) {
        glGenTextures(1, &m_glTexture);
        if (m_glTexture == 0) {
            VEK_LOG_WARN("glGenTextures returned 0. Unable to create OpenGL texture");
            return 0;
        }
    }
    const bool_t half = format == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT;
    // Size and format are stored below only after glTexImage2D succeeds, so a failed allocation is
    // tried again by the next call.
    const bool_t allocate = getWidth() == 0 || getHeight() == 0 || getPixelFormat() == 0;
    // Host conversion yields 8-bit RGBA_32 only, so half-float data cannot be mixed with other
    // formats. Differences among the other formats pass, since they share RGBA8 storage.
    if ((!allocate && (getPixelFormat() == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT) != half) ||
        (p_image != nullptr && (p_image->getFormat() == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT) != half)) {
        VEK_LOG_WARN("OpenGL RGBA16F uploads require matching image and texture formats");
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, m_glTexture);
    // Only level 0 gets storage. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (allocate) {
        // A null pointer reserves storage with undefined contents; pixels that no upload covers
        // stay undefined.
        glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_RGBA,
                     half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        const GLenum error = vekOpenGLError();
        if (error != GL_NO_ERROR) {
            VEK_LOG_WARN("glTexImage2D failed with OpenGL error:0x%x", error);
            textureUpdateUnbind();
            releaseDeviceResource();
            return 0;
        }
        setWidth(width);
        setHeight(height);
        setPixelFormat(format);
    }
    // Added in 64 bits: in 32 bits, p_x 4294967295 plus width 2 would wrap to 1 and pass. Existing
    // storage is not resized here, so a block larger than it is refused.
    if (uint64_t(p_x) + width > getWidth() || uint64_t(p_y) + height > getHeight()) {
        VEK_LOG_WARN("OpenGL texture upload region is out of bounds");
        textureUpdateUnbind();
        return 0;
    }
    if (p_image == nullptr) {
        textureUpdateUnbind();
        return 1;
    }
    if (!textureUpdateBlockInsideImage(p_image, p_dataOffset, width, height)) {
        VEK_LOG_WARN("The %ux%u block at byte %zu reads past the source image. Unable to upload OpenGL texture data",
                     width, height, p_dataOffset);
        textureUpdateUnbind();
        return 0;
    }
    OpenGLUploadFormat upload = vek_openGLUploadFormat(p_image->getFormat());
    // GL counts a row's length in pixels: a pitch that is no whole number of
    // pixels (3-byte pixels in 16-byte aligned rows) goes through a conversion.
    if (upload.m_direct && p_image->getPitch() % upload.m_bytesPerPixel != 0) {
        upload = vek_openGLUploadFormat(PixelFormatEnum(0));
    }
    const uint8_t* const imageData = static_cast<const uint8_t*>(p_image->getData());
    std::vector<Rect<int>> regions;
    const size_t regionCount = p_regions != nullptr ? p_regions->getSize() : 0;
    for (size_t i = 0; i < regionCount; ++i) {
        Rect<int> region = p_regions->m_data[i];
        // Clipping to the block keeps each region inside the area checked above. In a block 100
        // wide, a region at x 90 of width 20 keeps 10 columns.
        region.clip(Rect<int>(0, 0, int(width), int(height)));
        if (region.width > 0 && region.height > 0) {
            regions.push_back(region);
        }
    }

    // Tests the list as given, not the clipped one: a null or empty list means the whole block,
    // while a list whose regions all clip away uploads nothing and still returns 1.
    if (regionCount == 0) {
        IImage* source = p_image;
        size_t offset = p_dataOffset;
        if (upload.m_direct) {
            // Balances the release() after the upload, which also frees the temporary image of the
            // other branch.
            source->addRef();
        } else {
            source = textureUpdateTemporaryImage();
            source->init(width, height, width * 4, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, PixelFormatEnum(0),
                         0);
            if (!p_image->convert(p_dataOffset, width, height, source, 0, 0)) {
                VEK_LOG_WARN("Unable to convert image region for OpenGL texture upload");
                source->release();
                textureUpdateUnbind();
                return 0;
            }
            // The converted image holds just the block, so its data starts at the block's corner.
            offset = 0;
        }
        // With GL's default alignment of 4, tightly packed 30-byte rows would be read as 32 bytes
        // each.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(source->getPitch() / upload.m_bytesPerPixel));
        glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(p_x), GLint(p_y), GLsizei(width), GLsizei(height), upload.m_format,
                        upload.m_type, static_cast<const uint8_t*>(source->getData()) + offset);
        // glTexSubImage2D has read the client memory by the time it returns, so the source can go
        // now.
        source->release();
        // The row length is context state; left set, it would skew later uploads that expect the
        // default of 0.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        textureUpdateUnbind();
        if (half) {
            const GLenum error = vekOpenGLError();
            if (error != GL_NO_ERROR) {
                VEK_LOG_WARN("RGBA16F texture upload failed with OpenGL error:0x%x", error);
                return 0;
            }
        }
        return 1;
    }

    if (upload.m_direct) {
        const size_t pitch = p_image->getPitch();
        // Regions are read in place, so the row length stays that of the whole image. With 4-byte
        // pixels and a pitch of 400, a region at (10, 2) starts 840 bytes after the block's first
        // byte.
        for (const Rect<int>& r : regions) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(pitch / upload.m_bytesPerPixel));
            glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(p_x) + r.x, GLint(p_y) + r.y, r.width, r.height, upload.m_format,
                            upload.m_type,
                            imageData + p_dataOffset + size_t(r.x) * upload.m_bytesPerPixel + size_t(r.y) * pitch);
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        textureUpdateUnbind();
        return 1;
    }

    // One buffer serves all regions in turn, so it is sized for the largest: 10x10 and 20x4 need
    // 400 and 320 bytes, giving 400.
    size_t largest = 0;
    for (const Rect<int>& r : regions) {
        largest = std::max(largest, size_t(r.width) * size_t(r.height) * 4);
    }
    if (largest == 0) {
        textureUpdateUnbind();
        return 1;
    }
    void* block = vek_allocateMemoryOrAbort(largest);
    // The block's corner in the image: copyRect reads by rectangle.
    const uint32_t pitch = p_image->getPitch();
    const int blockRow = int(p_dataOffset / pitch);
    const int blockColumn = int((p_dataOffset % pitch) * 8 / p_image->getBitsPerPixel());
    for (const Rect<int>& r : regions) {
        IImage* tmpImage = textureUpdateTemporaryImage();
        tmpImage->bindFixedSizeData(block, uint32_t(r.width), uint32_t(r.height), uint32_t(r.width) * 4,
                                    VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, PixelFormatEnum(0), 0);
        if (!tmpImage->copyRect(Rect<int>(blockColumn + r.x, blockRow + r.y, r.width, r.height), p_image, 0,
                                Rect<int>(0, 0, r.width, r.height))) {
            // Regions uploaded before the failure stay in the texture.
            tmpImage->release();
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            textureUpdateUnbind();
            vek_freeMemory(block);
            VEK_LOG_WARN("Unable to convert image region for OpenGL texture upload");
            return 0;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The region was packed into the buffer without gaps, so its width is the row length.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, r.width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(p_x) + r.x, GLint(p_y) + r.y, r.width, r.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, block);
        tmpImage->release();
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    textureUpdateUnbind();
    vek_freeMemory(block);
    return 1;
}

}  // namespace vek

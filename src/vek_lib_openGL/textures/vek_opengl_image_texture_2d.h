// The OpenGL device's 2D image texture: one GL_TEXTURE_2D of one level,
// RGBA8 (RGBA16F for half-float images), linear filtering, clamped to the
// edge. Width, height, pixel format, the system resource and the atlas of
// sub-textures live in the graphics module's implementation.
#ifndef VEK_LIB_OPENGL_TEXTURES_VEK_OPENGL_IMAGE_TEXTURE_2D_H
#define VEK_LIB_OPENGL_TEXTURES_VEK_OPENGL_IMAGE_TEXTURE_2D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_image_textures.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class IImage;

// How the pixels of a format go to GL: bytes per pixel, format and type; a
// format without a direct upload is converted to RGBA_32 first (p_direct 0).
struct OpenGLUploadFormat {
    uint32_t m_bytesPerPixel;
    GLenum m_format;
    GLenum m_type;
    bool_t m_direct;
};
OpenGLUploadFormat vek_openGLUploadFormat(PixelFormatEnum p_format);

class OpenGLImageTexture2D : public WDeviceImageTexture2D {
public:
    OpenGLImageTexture2D();
    // releaseDeviceResource first.
    ~OpenGLImageTexture2D() override;
    OpenGLImageTexture2D(const OpenGLImageTexture2D&) = delete;
    OpenGLImageTexture2D& operator=(const OpenGLImageTexture2D&) = delete;

    VEK_CLASS_IDENTITY

    // Deletes the GL texture; size and format 0, the atlas released.
    virtual void releaseDeviceResource();
    // Specifies the storage when there is none (0 width, height or format:
    // the image's), then uploads the width x height block of p_image that
    // starts at byte p_dataOffset to (p_x, p_y), whole or only p_regions
    // (relative to the block, clipped to it). A block that reads past the
    // image is refused. No image: storage only.
    virtual bool_t update(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format, size_t p_dataOffset,
                          const Array<Rect<int>>* p_regions, IImage* p_image, uint32_t p_x, uint32_t p_y);
    // Copies p_srcRect of p_source (whole, or only p_regions relative to it,
    // clipped to this texture) to (p_dstX, p_dstY), by glCopyImageSubData or
    // through p_framebuffer.
    bool_t copyTexture(const Rect<int>& p_srcRect, const Array<Rect<int>>* p_regions, OpenGLImageTexture2D* p_source,
                       uint32_t p_dstX, uint32_t p_dstY, GLuint p_framebuffer);

    GLuint m_glTexture;
};

}  // namespace vek

#endif

/*
 * Describes how each pixel format is handed to GL and governs the life of the texture object. A
 * texture starts without a GL name and gives it up in one release step, which the destructor
 * shares and which also resets size, format and atlas.
 */
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"

namespace vek {

OpenGLUploadFormat vek_openGLUploadFormat(PixelFormatEnum p_format)
{
    switch (p_format) {
    case VEK_PIXEL_FORMAT_RGB_24:
        return {3, GL_RGB, GL_UNSIGNED_BYTE, 1};
    case VEK_PIXEL_FORMAT_BGR_24:
        return {3, GL_BGR, GL_UNSIGNED_BYTE, 1};
    case VEK_PIXEL_FORMAT_RGBA_32:
    case VEK_PIXEL_FORMAT_RGBX_32:
        return {4, GL_RGBA, GL_UNSIGNED_BYTE, 1};
    case VEK_PIXEL_FORMAT_BGRA_32:
    case VEK_PIXEL_FORMAT_BGRX_32:
        return {4, GL_BGRA, GL_UNSIGNED_BYTE, 1};
    case VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT:
        return {8, GL_RGBA, GL_HALF_FLOAT, 1};
    default:
        // The values describe RGBA_32, the format the pixels have after the conversion that the
        // final 0 asks for.
        return {4, GL_RGBA, GL_UNSIGNED_BYTE, 0};
    }
}

OpenGLImageTexture2D::OpenGLImageTexture2D() : WDeviceImageTexture2D()
{
    WDeviceImageTexture2D::initObjectInterface();
    m_glTexture = 0;
}

OpenGLImageTexture2D::~OpenGLImageTexture2D()
{
    // Virtual calls in a destructor stop at this class, so an override in a derived class is not
    // reached from here.
    releaseDeviceResource();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLImageTexture2D, WDeviceImageTexture2D, VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID)

void OpenGLImageTexture2D::releaseDeviceResource()
{
    // The GL entry points are pointers that may be unset, so they are tested before the call. The
    // name is cleared in either case, and a second release deletes nothing.
    if (m_glTexture != 0 && vek_openGLIsLinked() && glDeleteTextures != nullptr) {
        glDeleteTextures(1, &m_glTexture);
    }
    m_glTexture = 0;
    setWidth(0);
    setHeight(0);
    setPixelFormat(PixelFormatEnum(0));
    deleteTextureAtlas();
}

}  // namespace vek

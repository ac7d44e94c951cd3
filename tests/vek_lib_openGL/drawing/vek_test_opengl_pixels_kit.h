// The OpenGL device in the shared pixel tests (vek_test_device_pixels_2d.h:
// 2D drawing, 3D, text, filters): llvmpipe through GLX, the debug output
// hooked after initialize, frames read back from the window only (the device
// captures nothing); lines follow their skew and thickness, a stretched
// framed rectangle outlines its rectangle with the frame, and the blur
// filters each axis in turn.
#ifndef VEK_TEST_OPENGL_PIXELS_KIT_H
#define VEK_TEST_OPENGL_PIXELS_KIT_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_2d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_text_command.h"
#include "vek_lib_openGL/device/vek_test_opengl_device.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

namespace vek_test {

// The depth clears of the device's shadow atlas during one frame: every
// shadow pass starts with one (of the atlas bound when it comes, which may
// have been made during the frame).
struct OpenGLPixelsAtlasClears {
    static OpenGLPixelsAtlasClears& instance()
    {
        static OpenGLPixelsAtlasClears s_clears;
        return s_clears;
    }

    static void APIENTRY clearBuffer(GLenum p_buffer, GLint p_drawBuffer, const GLfloat* p_value)
    {
        OpenGLPixelsAtlasClears& clears = instance();
        GLint framebuffer = 0;
        vek::glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        if (p_buffer == GL_DEPTH && clears.m_device != nullptr && clears.m_device->m_shadowMapFramebuffer != 0 &&
            GLuint(framebuffer) == clears.m_device->m_shadowMapFramebuffer) {
            ++clears.m_count;
        }
        clears.m_real(p_buffer, p_drawBuffer, p_value);
    }

    vek::OpenGLDevice* m_device = nullptr;
    int m_count = 0;
    PFNGLCLEARBUFFERFVPROC m_real = nullptr;
};

// Runs p_render counting the shadow passes: 1 when there was one.
inline int openGLPixelsShadowAtlasDrawn(vek::IGraphicsDevice* p_device, const std::function<void()>& p_render)
{
    vek::OpenGLDevice* device = dynamic_cast<vek::OpenGLDevice*>(p_device);
    if (device == nullptr) {
        ADD_FAILURE() << "not an OpenGL device";
        p_render();
        return -1;
    }
    OpenGLPixelsAtlasClears& clears = OpenGLPixelsAtlasClears::instance();
    GLEntrySwap<PFNGLCLEARBUFFERFVPROC> swap(vek::glClearBufferfv, &OpenGLPixelsAtlasClears::clearBuffer);
    clears.m_real = swap.real();
    clears.m_device = device;
    clears.m_count = 0;
    p_render();
    clears.m_device = nullptr;
    return clears.m_count > 0 ? 1 : 0;
}

// The glyph's pixels inside its atlas (or its own texture).
inline PixelsGlyphImage openGLPixelsGlyphImage(vek::IGraphicsDevice*, vek::IDeviceFontFace* p_face, uint32_t p_code)
{
    PixelsGlyphImage image;
    const vek::OpenGLFontFace* face = p_face != nullptr ? vek_classObjectOf<vek::OpenGLFontFace>(p_face) : nullptr;
    const vek::OpenGLGlyph* glyph = face != nullptr ? face->findGlyph(p_code) : nullptr;
    if (glyph == nullptr || glyph->m_texture == nullptr || glyph->m_texture->m_glTexture == 0) {
        return image;
    }
    const uint32_t width = glyph->m_texture->getWidth();
    const uint32_t height = glyph->m_texture->getHeight();
    std::vector<uint8_t> texels(size_t(width) * height * 4);
    vek::glBindTexture(GL_TEXTURE_2D, glyph->m_texture->m_glTexture);
    vek::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    vek::glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    vek::glBindTexture(GL_TEXTURE_2D, 0);
    const vek::Rect<float>& rect = glyph->m_textureRect;
    image.m_width = uint32_t(rect.width);
    image.m_height = uint32_t(rect.height);
    image.m_color = glyph->m_isColor;
    for (uint32_t y = 0; y < image.m_height; ++y) {
        const uint8_t* row = &texels[((size_t(rect.y) + y) * width + size_t(rect.x)) * 4];
        image.m_rgba.insert(image.m_rgba.end(), row, row + size_t(image.m_width) * 4);
    }
    return image;
}

inline const PixelsDeviceKit& openGLPixelsKit()
{
    static const PixelsDeviceKit s_kit = {
        "OpenGL",
        "OpenGLDevice",
        [] { return std::string(); },
        [] {},
        [](vek::ApplicationData* p_data) { return startOpenGLModule(p_data); },
        [](vek::IGraphicsDevice*) {
            OpenGLDebugLog::instance().hook();
            keepGLDriverMapped();
            return true;
        },
        [] { return OpenGLDebugLog::instance().takeErrors(); },
        false,
        true,
        true,
        true,
        true,
        [](vek::IGraphicsDevice*) { return vek::glIsEnabled(GL_FRAMEBUFFER_SRGB) == GL_FALSE; },
        [](vek::IGraphicsDevice* p_device, vek::IDraw3DRenderingLayer*, const std::function<void()>& p_render) {
            return openGLPixelsShadowAtlasDrawn(p_device, p_render);
        },
        [](vek::DeviceDraw2DTextCommand* p_record) {
            std::vector<vek::Rect<float>> rects;
            vek::OpenGLDraw2DTextCommand* record = static_cast<vek::OpenGLDraw2DTextCommand*>(p_record);
            for (size_t i = 0; i < record->m_glyphRects.getSize(); ++i) {
                rects.push_back(*record->m_glyphRects.getData()[i]);
            }
            return rects;
        },
        [](vek::DeviceDraw2DTextCommand* p_record) {
            vek::OpenGLDraw2DTextCommand* record = static_cast<vek::OpenGLDraw2DTextCommand*>(p_record);
            return std::vector<uint32_t>(record->m_glyphCodes.getData(),
                                         record->m_glyphCodes.getData() + record->m_glyphCodes.getSize());
        },
        &openGLPixelsGlyphImage,
    };
    return s_kit;
}

}  // namespace vek_test

#endif

/*
 * Keeps the glyphs of one font face and packs their bitmaps into shared textures. A bitmap goes
 * through createGlyphTexture, which tries the existing atlases in order and opens another when
 * none has room. Texture lifetime rests on reference counts: an atlas holds one and each glyph
 * placed in it another, and deleteGlyphs drops both kinds. Packing and deleting change GL objects,
 * so they need the device's context to be current.
 */
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"

#include "vek_common/base/vek_memory.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

#include <algorithm>
#include <cstring>

namespace vek {

namespace {

// Takes the pointer by reference so that the table slot or map value ends null and a second pass
// over it does nothing.
void fontFaceDeleteGlyph(OpenGLGlyph*& p_glyph)
{
    if (p_glyph == nullptr) {
        return;
    }
    if (p_glyph->m_texture != nullptr) {
        p_glyph->m_texture->release();
    }
    delete p_glyph;
    p_glyph = nullptr;
}

}  // namespace

OpenGLFontFace::OpenGLFontFace()
    : WDeviceFontFace(), m_fontDescription(), m_fontFace(nullptr), m_glyphs(), m_glyphAtlases(), m_glyphsVersion(0)
{
    WDeviceFontFace::initObjectInterface();
    // findGlyph and deleteGlyphs read these slots without any other sign of which are filled, so
    // they must start null.
    std::fill(m_asciiGlyphs, m_asciiGlyphs + 256, nullptr);
}

OpenGLFontFace::~OpenGLFontFace()
{
    IGraphicsDevice* device = getGraphicsDevice(0);
    if (device != nullptr) {
        // The device goes first, while the members are still intact. The deleteGlyphs below copes
        // with tables that are already empty.
        device->deleteDeviceFontFace(this);
    }
    deleteGlyphs();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLFontFace, WDeviceFontFace, VEK_OPENGL_FONT_FACE_CLASS_GUID)

void OpenGLFontFace::releaseGlyphs()
{
    // A changed number tells whoever kept the old one that glyph pointers taken before are no
    // longer valid.
    ++m_glyphsVersion;
    m_fontDescription = FontDescription();
    deleteGlyphs();
    m_fontFace = nullptr;
}

OpenGLGlyph* OpenGLFontFace::findGlyph(uint32_t p_codeValue) const
{
    if (p_codeValue <= 255) {
        return m_asciiGlyphs[p_codeValue];
    }
    HashMap<unsigned int, OpenGLGlyph*>::const_iterator found = m_glyphs.find(p_codeValue);
    return found != m_glyphs.end() ? found->m_second : nullptr;
}

// Drops the glyphs' texture references first, then the one each atlas holds. Both containers are
// cleared at the end, so no deleted pointer can be found again.
void OpenGLFontFace::deleteGlyphs()
{
    for (OpenGLGlyph*& glyph : m_asciiGlyphs) {
        fontFaceDeleteGlyph(glyph);
    }
    for (HashMap<unsigned int, OpenGLGlyph*>::iterator it = m_glyphs.begin(); it != m_glyphs.end(); ++it) {
        fontFaceDeleteGlyph(it->m_second);
    }
    m_glyphs.clear();
    for (size_t i = 0; i < m_glyphAtlases.getSize(); ++i) {
        OpenGLGlyphAtlas* atlas = m_glyphAtlases.m_data[i];
        if (atlas->m_texture != nullptr) {
            atlas->m_texture->release();
        }
        delete atlas;
    }
    m_glyphAtlases.clear();
}

// The atlas joins m_glyphAtlases only after GL has accepted the storage, so the list never holds a
// half-made one. On success its texture is left bound.
OpenGLGlyphAtlas* OpenGLFontFace::openAtlas(PixelFormatEnum p_format)
{
    const bool_t rgba = p_format == VEK_PIXEL_FORMAT_RGBA_32;
    OpenGLGlyphAtlas* atlas = new OpenGLGlyphAtlas();
    atlas->m_pixelFormat = p_format;
    OpenGLImageTexture2D* texture = new OpenGLImageTexture2D();
    texture->setGraphicsDevice(getGraphicsDevice(0));
    atlas->m_texture = texture;
    glGenTextures(1, &texture->m_glTexture);
    if (texture->m_glTexture == 0) {
        texture->release();
        delete atlas;
        return nullptr;
    }
    glBindTexture(GL_TEXTURE_2D, texture->m_glTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // 512 x 512 takes 1,048,576 bytes in RGBA and 262,144 with one channel. Zeroing matters
    // because linear filtering at a glyph's edge can read the gap beside it, which no upload
    // fills.
    const size_t bytes = size_t(VEK_OPENGL_GLYPH_ATLAS_SIZE) * VEK_OPENGL_GLYPH_ATLAS_SIZE * (rgba ? 4 : 1);
    void* zeros = vek_allocateMemoryOrAbort(bytes);
    std::memset(zeros, 0, bytes);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, GLsizei(VEK_OPENGL_GLYPH_ATLAS_SIZE),
                 GLsizei(VEK_OPENGL_GLYPH_ATLAS_SIZE), 0, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, zeros);
    vek_freeMemory(zeros);
    if (glGetError() != GL_NO_ERROR) {
        glBindTexture(GL_TEXTURE_2D, 0);
        texture->release();
        delete atlas;
        return nullptr;
    }
    texture->setWidth(VEK_OPENGL_GLYPH_ATLAS_SIZE);
    texture->setHeight(VEK_OPENGL_GLYPH_ATLAS_SIZE);
    texture->setPixelFormat(p_format);
    m_glyphAtlases.pushBack(atlas);
    return atlas;
}

OpenGLImageTexture2D* OpenGLFontFace::createGlyphTexture(IImage* p_image, Rect<float>* p_textureRect)
{
    const uint32_t w = p_image->getWidth();
    const uint32_t h = p_image->getHeight();
    const PixelFormatEnum format = p_image->getFormat();
    *p_textureRect = Rect<float>(0, 0, float(w), float(h));
    const bool_t packable = format == VEK_PIXEL_FORMAT_RGBA_32 || format == VEK_PIXEL_FORMAT_LUMINANCE_8;
    // The rectangle set above already spans the whole image, which is right for a texture of its
    // own.
    if (!packable || w > VEK_OPENGL_GLYPH_ATLAS_LARGEST || h > VEK_OPENGL_GLYPH_ATLAS_LARGEST) {
        OpenGLImageTexture2D* texture = new OpenGLImageTexture2D();
        texture->setGraphicsDevice(getGraphicsDevice(0));
        if (!texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, p_image, 0, 0)) {
            texture->release();
            return nullptr;
        }
        return texture;
    }
    const uint32_t size = VEK_OPENGL_GLYPH_ATLAS_SIZE;
    // Runs one step past the last atlas, where openAtlas appends a fresh one. That step always
    // places the bitmap: at (1, 1) even the largest side fits, as 1 + 510 + 1 = 512.
    for (size_t i = 0; i <= m_glyphAtlases.getSize(); ++i) {
        OpenGLGlyphAtlas* atlas = i < m_glyphAtlases.getSize() ? m_glyphAtlases.m_data[i] : openAtlas(format);
        if (atlas == nullptr) {
            return nullptr;
        }
        if (atlas->m_pixelFormat != format) {
            continue;
        }
        uint32_t x = atlas->m_x;
        uint32_t y = atlas->m_y;
        uint32_t row = atlas->m_rowHeight;
        // Starts a new shelf when the right gap would not fit. With x = 500 and w = 20 the sum is
        // 521, so x returns to 1, and y = 1 with a row height of 24 becomes 26.
        if (x + w + 1 > size) {
            x = 1;
            y = y + row + 1;
            row = 0;
        }
        // Only the local copies have moved so far, so an atlas passed over here keeps its shelf
        // for a smaller glyph later.
        if (y + h + 1 > size) {
            continue;
        }
        const bool_t rgba = format == VEK_PIXEL_FORMAT_RGBA_32;
        glBindTexture(GL_TEXTURE_2D, atlas->m_texture->m_glTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL counts the row length in pixels but the pitch is in bytes: an RGBA pitch of 256 gives
        // 64. It is set back to 0 afterwards so that later uploads are read as tightly packed.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(rgba ? p_image->getPitch() / 4 : p_image->getPitch()));
        glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(y), GLsizei(w), GLsizei(h), rgba ? GL_RGBA : GL_RED,
                        GL_UNSIGNED_BYTE, p_image->getData());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        atlas->m_y = y;
        atlas->m_x = x + w + 1;
        // On a new shelf row is 0, so the height starts over from this glyph.
        atlas->m_rowHeight = std::max(row, h);
        p_textureRect->x = float(x);
        p_textureRect->y = float(y);
        atlas->m_texture->addRef();
        return atlas->m_texture;
    }
    return nullptr;
}

}  // namespace vek

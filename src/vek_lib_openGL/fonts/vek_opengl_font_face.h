// The OpenGL device's font face: one font description prepared for drawing,
// the system font face its glyphs are rasterised from (shared, owned by the
// device's cache) and the glyphs made so far. Glyph bitmaps are packed into
// 512 x 512 atlas textures, one set per pixel format, shelf by shelf with a
// 1-pixel gap; a bitmap too large for an atlas (or of another format) gets a
// texture of its own. Code values 0 to 255 sit in a table, every other one
// (also one with a presentation flag) in a map.
#ifndef VEK_LIB_OPENGL_FONTS_VEK_OPENGL_FONT_FACE_H
#define VEK_LIB_OPENGL_FONTS_VEK_OPENGL_FONT_FACE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_font_face.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_containers.h"

#include <cstdint>

namespace vek {

class IImage;
class OpenGLImageTexture2D;

// The side of an atlas texture, and the largest glyph it takes (a free
// column and row on each side).
constexpr uint32_t VEK_OPENGL_GLYPH_ATLAS_SIZE = 512;
constexpr uint32_t VEK_OPENGL_GLYPH_ATLAS_LARGEST = 510;

// One glyph; sizes and bearing include the 1-pixel border of its bitmap.
// m_bearing runs from the pen on the baseline to the bitmap's top-left
// corner, y upwards.
struct OpenGLGlyph {
    float m_width = 0.0f;
    float m_height = 0.0f;
    Vector2<float> m_bearing;
    Vector2<float> m_advance;
    // One reference; null for a glyph without pixels.
    OpenGLImageTexture2D* m_texture = nullptr;
    // The pixels inside m_texture; all 0 without pixels.
    Rect<float> m_textureRect = Rect<float>(0, 0, 0, 0);
    bool_t m_used = 1;
    bool_t m_isColor = 0;
};

// One atlas texture and its shelf: the next glyph goes at (m_x, m_y) when it
// fits in the row, else on a new shelf below the tallest glyph of this one.
struct OpenGLGlyphAtlas {
    // The creation reference; each glyph in it holds one more.
    OpenGLImageTexture2D* m_texture = nullptr;
    PixelFormatEnum m_pixelFormat = PixelFormatEnum(0);
    uint32_t m_x = 1;
    uint32_t m_y = 1;
    uint32_t m_rowHeight = 0;
};

class OpenGLFontFace : public WDeviceFontFace {
public:
    OpenGLFontFace();
    // Asks its device (when set) to delete the face, then frees what remains.
    ~OpenGLFontFace() override;
    OpenGLFontFace(const OpenGLFontFace&) = delete;
    OpenGLFontFace& operator=(const OpenGLFontFace&) = delete;

    VEK_CLASS_IDENTITY

    // Deletes every glyph and atlas, forgets the system face, resets the
    // description and counts a new glyphs version.
    virtual void releaseGlyphs();
    // The glyph of a code value, null when none was made; never makes one.
    virtual OpenGLGlyph* findGlyph(uint32_t p_codeValue) const;

    // Places the bitmap in an atlas of its format (a new one when none has
    // room) or in a texture of its own; p_textureRect gets its place. The
    // texture comes with a reference for the caller; null on failure.
    OpenGLImageTexture2D* createGlyphTexture(IImage* p_image, Rect<float>* p_textureRect);

    FontDescription m_fontDescription;
    // Not owned: the device's cache owns it.
    void* m_fontFace;
    OpenGLGlyph* m_asciiGlyphs[256];
    HashMap<unsigned int, OpenGLGlyph*> m_glyphs;
    Array<OpenGLGlyphAtlas*> m_glyphAtlases;
    uint32_t m_glyphsVersion;

private:
    // A new empty atlas of the format, appended; null when GL refused it.
    OpenGLGlyphAtlas* openAtlas(PixelFormatEnum p_format);
    // Glyphs, map and atlases deleted; the containers end empty.
    void deleteGlyphs();
};

}  // namespace vek

#endif

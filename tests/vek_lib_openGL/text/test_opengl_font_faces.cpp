// The OpenGL device's font faces with the system module's fonts: the cache
// of system faces and its key, the shelf packer over the glyph atlases, the
// emoji-flagged code, an update that stops at its first failure, deletion,
// and the atlas texels against FreeType's own rendering.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

namespace test_opengl_font_faces {

using namespace vek;
using vek_test::LogCapture;

// The file FreeType opens directly for the reference rendering. The texel comparison holds only if
// the system module resolves the family "Liberation Sans" to this same font.
const char* const kFontFacesFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// The glyph bitmap converter of the system table, failing one chosen code.
struct FontFacesConvertHook {
    // The converter that was in the table before the hook went in; convert forwards to it.
    static ConvertGlyphToBitmapFunction s_real;
    // The code whose conversion returns null. 0xFFFFFFFF is a code no test asks for, so with it
    // nothing is made to fail.
    static uint32_t s_failingCode;
    // Counts the calls, failed ones included, so a test can show that an update did no conversion
    // by comparing the count before and after.
    static int s_converts;

    // Has the signature of the table entry it replaces, and is static because the table stores a
    // plain function pointer. That is also why the hook's state is static and must be reset in
    // SetUp for each test.
    static GlyphBitmapInfo* convert(FontFace p_face, uint32_t p_code, uint32_t p_border)
    {
        ++s_converts;
        return p_code == s_failingCode ? nullptr : s_real(p_face, p_code, p_border);
    }
};

ConvertGlyphToBitmapFunction FontFacesConvertHook::s_real = nullptr;
uint32_t FontFacesConvertHook::s_failingCode = 0xFFFFFFFFu;
int FontFacesConvertHook::s_converts = 0;

// Runs the device with the hooked converter and holds a reference to whatever the helpers create,
// so a test can look into faces, atlases and textures without releasing anything itself.
class OpenGLFontFaces : public vek_test::OpenGLResourcesTest {
protected:
    void SetUp() override
    {
        vek_test::OpenGLResourcesTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before m_x11 is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        SystemFactoryTable* table = m_x11->get()->m_system;
        // The real converter must be read before the hook is written into the slot; the other way
        // round, convert would find itself in s_real and call itself without end.
        FontFacesConvertHook::s_real =
            table->getEntry<ConvertGlyphToBitmapFunction>(VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP);
        FontFacesConvertHook::s_failingCode = 0xFFFFFFFFu;
        FontFacesConvertHook::s_converts = 0;
        // The write lock is held just for the replacement, so a reader that takes the table's lock
        // sees the old entry or the new one.
        table->m_lock.writeLock();
        table->setEntry(VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP, &FontFacesConvertHook::convert);
        table->m_lock.unlock();
    }

    void TearDown() override
    {
        // The references go back before the base TearDown, while the device that made these faces
        // and textures is still there.
        for (IObject* object : m_kept) {
            object->release();
        }
        m_kept.clear();
        vek_test::OpenGLResourcesTest::TearDown();
    }

    // Only size and bold vary between the tests; the three other flags stay 0, as the cache key
    // checked below also shows.
    static FontDescription font(float p_size, bool_t p_bold = 0)
    {
        return FontDescription(String("Liberation Sans"), p_bold, 0, 0, 0, p_size);
    }

    // A face of the device, released at teardown.
    OpenGLFontFace* create(const FontDescription& p_font)
    {
        IDeviceFontFace* made = m_device->createDeviceFontFace(p_font);
        if (made == nullptr) {
            return nullptr;
        }
        // The reference returned by the device is handed to m_kept. A null face is kept out of the
        // list because TearDown calls release on each entry without a check.
        m_kept.push_back(made);
        return const_cast<OpenGLFontFace*>(vek_classObjectOf<OpenGLFontFace>(made));
    }

    // Builds the map of used glyphs with the code as both key and value. The result is 1 when the
    // update succeeded and 0 when it stopped. The failure test also relies on the order of the
    // walk, since it expects 'a' and 'b' to exist and 'd' not.
    bool_t update(OpenGLFontFace* p_face, const std::vector<uint32_t>& p_codes)
    {
        HashMap<unsigned int, unsigned int> used;
        for (uint32_t code : p_codes) {
            used.insert(code, code);
        }
        return m_device->updateDeviceFontFaceUsedGlyphs(p_face, used);
    }

    // A blank image of the size and format, released at teardown.
    IImage* image(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format)
    {
        // The reference that comes with the new object is the one m_kept releases, so callers may
        // pass the image on and forget it.
        IImage* made = vek_createObject<IImage>();
        made->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, PixelFormatEnum(0), 0);
        m_kept.push_back(made);
        return made;
    }

    // Places a bitmap; the rectangle it got, or (-1, -1, 0, 0) on failure.
    Rect<float> place(OpenGLFontFace* p_face, IImage* p_image, OpenGLImageTexture2D** p_texture = nullptr)
    {
        Rect<float> rect(-1, -1, 0, 0);
        OpenGLImageTexture2D* texture = p_face->createGlyphTexture(p_image, &rect);
        EXPECT_NE(nullptr, texture);
        if (texture != nullptr) {
            // The out pointer is written only on success, so after a failed placement a caller's
            // variable still holds the texture of an earlier call.
            if (p_texture != nullptr) {
                *p_texture = texture;
            }
            // The glyph's reference: the test stands for the glyph.
            m_kept.push_back(texture);
        }
        return rect;
    }

    // Vectors let one EXPECT_EQ compare and print all the numbers at once. This helper leaves the
    // size out, for tests that care only about the position.
    static std::vector<float> corner(const Rect<float>& p_rect) { return {p_rect.x, p_rect.y}; }
    static std::vector<float> values(const Rect<float>& p_rect)
    {
        return {p_rect.x, p_rect.y, p_rect.width, p_rect.height};
    }

    // One reference per entry. An atlas texture appears once for each glyph placed in it, and must
    // then be released that many times.
    std::vector<IObject*> m_kept;
};

TEST_F(OpenGLFontFaces, TheCacheKeyLeavesTheSizeOutAndSizesShareOneSystemFace)
{
    OpenGLFontFace* small = create(font(12, 1));
    // 30 is 2.5 times 12, so asking below for more than twice the line height leaves a margin for
    // rounding in the metrics.
    OpenGLFontFace* large = create(font(30, 1));
    ASSERT_NE(nullptr, small);
    ASSERT_NE(nullptr, large);
    ASSERT_EQ(1u, m_device->m_systemFontFaces.getSize());
    // The key holds the family and the five flags but no size, which is why both faces meet at one
    // entry. Taking begin() is enough because the size was just asserted to be 1.
    EXPECT_STREQ("Liberation Sans-B:1-I:0-U:0-S:0-R:0", m_device->m_systemFontFaces.begin()->m_first.getData());
    EXPECT_EQ(small->m_fontFace, large->m_fontFace);
    // Each face keeps the metrics of its own size.
    EXPECT_LT(small->getFontSizeMetrics()->m_lineHeight * 2.0f, large->getFontSizeMetrics()->m_lineHeight);
    // Bold is part of the key, so the regular face adds a second entry even though a face of size
    // 12 was made before.
    ASSERT_NE(nullptr, create(font(12, 0)));
    EXPECT_EQ(2u, m_device->m_systemFontFaces.getSize());
}

// Follows the packer's pen through one atlas. It starts at (1, 1) and moves right by the glyph's
// width plus one texel. When a glyph and the texel after it no longer fit in 512, the pen returns
// to x = 1 and moves down by the row's greatest height plus one.
TEST_F(OpenGLFontFaces, ShelvesFillLeftToRightThenBreakBelowTheTallest)
{
    OpenGLFontFace* face = create(font(12));
    ASSERT_NE(nullptr, face);
    const uint32_t w = 100;
    std::vector<std::vector<float>> corners;
    OpenGLImageTexture2D* first = nullptr;
    corners.push_back(corner(place(face, image(w, 20, VEK_PIXEL_FORMAT_LUMINANCE_8), &first)));
    corners.push_back(corner(place(face, image(w, 30, VEK_PIXEL_FORMAT_LUMINANCE_8))));
    corners.push_back(corner(place(face, image(w, 10, VEK_PIXEL_FORMAT_LUMINANCE_8))));
    corners.push_back(corner(place(face, image(w, 10, VEK_PIXEL_FORMAT_LUMINANCE_8))));
    corners.push_back(corner(place(face, image(w, 10, VEK_PIXEL_FORMAT_LUMINANCE_8))));
    // 5w + 6 = 506 is where the sixth would start: 506 + 100 + 1 > 512.
    corners.push_back(corner(place(face, image(w, 10, VEK_PIXEL_FORMAT_LUMINANCE_8))));
    // With w = 100 the first row starts at x = 1, 102, 203, 304 and 405. The sixth glyph breaks to
    // y = 1 + 30 + 1 = 32: the 30 of the second glyph counts, not the 10 of the last one.
    const std::vector<std::vector<float>> expected = {{1, 1},           {w + 2, 1},       {2 * w + 3, 1},
                                                      {3 * w + 4, 1},   {4 * w + 5, 1},   {1, 1 + 30 + 1}};
    EXPECT_EQ(expected, corners);
    ASSERT_EQ(1u, face->m_glyphAtlases.getSize());
    OpenGLGlyphAtlas* atlas = face->m_glyphAtlases.getData()[0];
    EXPECT_EQ(first, atlas->m_texture);
    EXPECT_EQ(512u, atlas->m_texture->getWidth());
    EXPECT_EQ(512u, atlas->m_texture->getHeight());
    // After the sixth glyph the pen is at x = 1 + 100 + 1 = 102 on row 32. The row height is 10,
    // so it started afresh at the break and did not keep the 30 of the row above.
    EXPECT_EQ((std::vector<uint32_t>{w + 2, 32, 10}), (std::vector<uint32_t>{atlas->m_x, atlas->m_y, atlas->m_rowHeight}));
    // Each of the six glyphs holds one reference beside the atlas's own.
    EXPECT_EQ(6u, atlas->m_texture->getReferenceCount());
}

// Covers the choice of a texture: an atlas of the same format with room, else a new atlas, else a
// texture of the glyph's own. The steps build on each other, since the later ones depend on the
// atlases left by the earlier ones.
TEST_F(OpenGLFontFaces, LargeGlyphsAndOtherFormatsGoWhereTheyFit)
{
    OpenGLFontFace* face = create(font(12));
    ASSERT_NE(nullptr, face);
    OpenGLImageTexture2D* texture = nullptr;
    // 510 fills a fresh atlas from (1, 1).
    EXPECT_EQ((std::vector<float>{1, 1, 510, 510}),
              values(place(face, image(510, 510, VEK_PIXEL_FORMAT_LUMINANCE_8), &texture)));
    ASSERT_EQ(1u, face->m_glyphAtlases.getSize());
    EXPECT_EQ(face->m_glyphAtlases.getData()[0]->m_texture, texture);
    // 511 either way: a texture of its own, placed at (0, 0).
    for (const std::pair<uint32_t, uint32_t>& size : {std::make_pair(511u, 4u), std::make_pair(4u, 511u)}) {
        // With a texel on either side 511 needs 513, one more than the atlas has, while 510 needs
        // exactly 512. One side that is too long is enough, whatever the other measures.
        EXPECT_EQ((std::vector<float>{0, 0, float(size.first), float(size.second)}),
                  values(place(face, image(size.first, size.second, VEK_PIXEL_FORMAT_LUMINANCE_8), &texture)));
        EXPECT_EQ(size.first, texture->getWidth());
        EXPECT_EQ(size.second, texture->getHeight());
    }
    // Another format that is not a glyph format: its own texture too.
    place(face, image(8, 8, VEK_PIXEL_FORMAT_RGB_24), &texture);
    // A width of 8 instead of 512 tells the glyph's own texture from an atlas, and the atlas count
    // must not have grown.
    EXPECT_EQ(8u, texture->getWidth());
    EXPECT_EQ(1u, face->m_glyphAtlases.getSize());
    // The full atlas keeps its state; a small glyph opens a second one.
    EXPECT_EQ((std::vector<float>{1, 1}), corner(place(face, image(4, 4, VEK_PIXEL_FORMAT_LUMINANCE_8))));
    ASSERT_EQ(2u, face->m_glyphAtlases.getSize());
    // The first glyph left x = 1 + 510 + 1 = 512. The small glyph fits neither there nor on a new
    // row at y = 512, and the attempt must not move the pen: x, y and row height are still those
    // from before it.
    EXPECT_EQ((std::vector<uint32_t>{512, 1, 510}),
              (std::vector<uint32_t>{face->m_glyphAtlases.getData()[0]->m_x, face->m_glyphAtlases.getData()[0]->m_y,
                                     face->m_glyphAtlases.getData()[0]->m_rowHeight}));
    // Colour glyphs get their own atlas although the grey one has room.
    place(face, image(4, 4, VEK_PIXEL_FORMAT_RGBA_32), &texture);
    // Atlases are told apart by pixel format, so the RGBA glyph opens a third one and the grey
    // atlas stays as it was.
    ASSERT_EQ(3u, face->m_glyphAtlases.getSize());
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGBA_32, face->m_glyphAtlases.getData()[2]->m_pixelFormat);
    EXPECT_EQ(face->m_glyphAtlases.getData()[2]->m_texture, texture);
    // This lands in the second atlas, at x = 1 + 4 + 1 = 6, although the colour atlas was added
    // after it. The search must therefore look at earlier atlases too and not just at the newest.
    EXPECT_EQ((std::vector<float>{6, 1}), corner(place(face, image(4, 4, VEK_PIXEL_FORMAT_LUMINANCE_8))));
}

TEST_F(OpenGLFontFaces, TheEmojiFlagMakesASecondGlyphAndAnUpdateStopsAtItsFirstFailure)
{
    OpenGLFontFace* face = create(font(16));
    ASSERT_NE(nullptr, face);
    // The flag lies above 0x10FFFF, the last Unicode code point, so the flagged code 0x41F600
    // cannot be mistaken for another character.
    const uint32_t emoji = 0x1F600 | 0x400000;
    ASSERT_EQ(1, update(face, {0x1F600, emoji, ' '}));
    ASSERT_NE(nullptr, face->findGlyph(emoji));
    // The two codes are separate keys with separate glyph objects, so looking up the plain code
    // never yields the glyph made for the flagged one.
    EXPECT_NE(face->findGlyph(0x1F600), face->findGlyph(emoji));
    EXPECT_TRUE(face->findGlyph(emoji)->m_isColor);
    // The space has no pixels.
    EXPECT_EQ(nullptr, face->findGlyph(' ')->m_texture);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), values(face->findGlyph(' ')->m_textureRect));
    // Present glyphs are not converted again.
    const int converts = FontFacesConvertHook::s_converts;
    // The update succeeds with nothing to do, and the unchanged count shows that the glyphs were
    // found before the converter was asked.
    ASSERT_EQ(1, update(face, {0x1F600, emoji}));
    EXPECT_EQ(converts, FontFacesConvertHook::s_converts);

    FontFacesConvertHook::s_failingCode = 'c';
    {
        LogCapture capture;
        // 'c' is character 99, the number in the log message. The braces end the capture here, so
        // later messages are not collected.
        EXPECT_EQ(0, update(face, {'a', 'b', 'c', 'd'}));
        EXPECT_TRUE(capture.contains("Unable to create glyph texture for charCode:99"));
    }
    // The early exit must also end the conversion that the update began, otherwise the flag would
    // stay set on the device.
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);
    // The glyphs made before the failure stay usable. 'd' is missing because the walk never
    // reached it, not because its own conversion failed.
    EXPECT_NE(nullptr, face->findGlyph('a'));
    EXPECT_NE(nullptr, face->findGlyph('b'));
    EXPECT_EQ(nullptr, face->findGlyph('c'));
    EXPECT_EQ(nullptr, face->findGlyph('d'));
    FontFacesConvertHook::s_failingCode = 0xFFFFFFFFu;
    // A failed code is not remembered as failed: once the converter works again, the same code is
    // converted like any new one.
    ASSERT_EQ(1, update(face, {'c', 'd'}));
    EXPECT_NE(nullptr, face->findGlyph('d'));
}

TEST_F(OpenGLFontFaces, DeletionLeavesAFaceThatCannotBeFilledAgain)
{
    OpenGLFontFace* face = create(font(14));
    ASSERT_NE(nullptr, face);
    // One code below 256 and one above it, because the face keeps the former in an array and the
    // latter in a map, and the deletion has to empty both.
    ASSERT_EQ(1, update(face, {'A', 0x263A}));
    const uint32_t version = face->m_glyphsVersion;
    ASSERT_EQ(1, m_device->deleteDeviceFontFace(face));
    // The version rises by exactly one, so whoever noted the old number can tell that glyph
    // pointers taken from the face are stale.
    EXPECT_EQ(version + 1, face->m_glyphsVersion);
    EXPECT_EQ(nullptr, face->findGlyph('A'));
    EXPECT_EQ(nullptr, face->findGlyph(0x263A));
    EXPECT_EQ(0u, face->m_glyphAtlases.getSize());
    // The face object itself lives on through the reference in m_kept, but it has lost its system
    // face, and its description no longer names the family it was made with.
    EXPECT_EQ(nullptr, face->m_fontFace);
    EXPECT_STREQ("Sans", face->m_fontDescription.family.getData());
    LogCapture capture;
    // Without a system face the character size cannot be set, so the update ends before any glyph
    // is converted and returns 0.
    EXPECT_EQ(0, update(face, {'A'}));
    EXPECT_TRUE(capture.contains("Unable to begin glyphs convertion. Cannot set char size"));
    EXPECT_EQ(nullptr, face->findGlyph('A'));
}

// Each glyph's texels in its atlas: FreeType's coverage with a border of one
// zero texel, at the bearing FreeType gives less the border.
TEST_F(OpenGLFontFaces, AtlasTexelsAreFreeTypesRenderingWithTheBorder)
{
    const float points = 14.0f;
    OpenGLFontFace* face = create(font(points));
    ASSERT_NE(nullptr, face);
    const std::string text = "Ag%";
    ASSERT_EQ(1, update(face, {'A', 'g', '%'}));
    FT_Library library = nullptr;
    FT_Face reference = nullptr;
    // The reference comes from a FreeType library instance of the test's own, so its size and
    // glyph slot are independent of the face under test.
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    ASSERT_EQ(0, FT_New_Face(library, kFontFacesFile, 0, &reference));
    // FreeType takes sizes in 26.6 fixed point, so 14 points are 14 * 64 = 896. At 96 dpi that is
    // 14 * 96 / 72, about 18.7 pixels per em.
    const FT_F26Dot6 size = FT_F26Dot6(points * 64.0f);
    EXPECT_EQ(0, FT_Set_Char_Size(reference, size, size, 96, 96));
    for (char character : text) {
        SCOPED_TRACE(character);
        // The load flags decide hinting and so the coverage values. They have to agree with those
        // of the system module, or the texels would differ without any fault in the atlas.
        ASSERT_EQ(0, FT_Load_Char(reference, FT_ULong(character), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT));
        const FT_Bitmap& bitmap = reference->glyph->bitmap;
        const OpenGLGlyph* glyph = face->findGlyph(uint32_t(character));
        ASSERT_NE(nullptr, glyph);
        ASSERT_NE(nullptr, glyph->m_texture);
        // The border moves the left edge one pixel to the left and the top edge one pixel up. The
        // top bearing is measured upwards from the baseline, hence minus one here and plus one for
        // the top. The advance is not affected.
        EXPECT_EQ(float(reference->glyph->bitmap_left - 1), glyph->m_bearing.x);
        EXPECT_EQ(float(reference->glyph->bitmap_top + 1), glyph->m_bearing.y);
        EXPECT_EQ(float(reference->glyph->advance.x) / 64.0f, glyph->m_advance.x);
        const uint32_t width = bitmap.width + 2;
        const uint32_t height = bitmap.rows + 2;
        ASSERT_EQ((std::vector<float>{float(width), float(height)}),
                  (std::vector<float>{glyph->m_textureRect.width, glyph->m_textureRect.height}));
        // glGetTexImage writes the whole level, so the buffer needs the full 512 by 512 atlas at
        // one byte per texel. The 0xCD fill makes a read that wrote nothing show up, since the
        // border texels must be 0.
        std::vector<uint8_t> texels(512 * 512, 0xCD);
        glBindTexture(GL_TEXTURE_2D, glyph->m_texture->m_glTexture);
        // Rows are packed without padding, which the index y * 512 + x below relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        size_t mismatches = 0;
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const bool inside = x >= 1 && y >= 1 && x <= bitmap.width && y <= bitmap.rows;
                // FreeType rows are pitch bytes apart, which may be more than the width. Texel (1,
                // 1) of the bordered glyph is byte 0 of the bitmap; outside the inner rectangle
                // the border must be 0.
                const uint8_t expected = inside ? bitmap.buffer[ptrdiff_t(y - 1) * bitmap.pitch + (x - 1)] : 0;
                const uint8_t actual =
                    texels[(size_t(glyph->m_textureRect.y) + y) * 512 + size_t(glyph->m_textureRect.x) + x];
                // The counter rises for each mismatch but only the first five are printed, so a
                // wholly wrong glyph does not flood the output and the final check still sees the
                // total.
                if (actual != expected && mismatches++ < 5) {
                    ADD_FAILURE() << "texel (" << x << ", " << y << "): " << int(actual) << ", expected "
                                  << int(expected);
                }
            }
        }
        EXPECT_EQ(0u, mismatches);
    }
    // The face goes before the library, because FT_Done_FreeType also destroys the faces that
    // still belong to it.
    FT_Done_Face(reference);
    FT_Done_FreeType(library);
}

}  // namespace test_opengl_font_faces

// Font faces made from descriptions: sizes, metrics, glyphs checked against
// FreeType itself, the glyph key rules and the emoji and fallback faces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "vek_common/picture/vek_i_image.h"
#include "vek_system/fonts/vek_system_font_face.h"
#include "vek_system/fonts/vek_test_font_setup.h"

namespace test_font_faces {

using namespace vek;

// A face on DejaVu Sans, the only installed font, at 16 pixels.
class FontFaces : public testing::Test {
protected:
    // The link and the environment must be in place before the face is created, because the
    // description is looked up among the installed fonts at that point. A fatal failure here skips
    // the test body, but TearDown still runs.
    void SetUp() override
    {
        m_tree.link(std::string(vek_test::kDejaVuDirectory) + "DejaVuSans.ttf", "home/.fonts/DejaVuSans.ttf");
        vek_test::setFontEnvironment(m_tree.path("home"), nullptr, m_tree.path("nothing"));
        FontDescription description;
        description.family = "DejaVu Sans";
        m_face = extern_createFontFaceFromDescription(description);
        ASSERT_NE(m_face, nullptr);
        ASSERT_TRUE(extern_setFontSize(m_face, 16.0f));
    }
    void TearDown() override { EXPECT_TRUE(extern_deleteFontFace(m_face)); }

    // The handle points to the record itself, so the tests can read the cache and the opened
    // faces, which the extern functions do not hand out.
    SystemFontFace& record() { return *static_cast<SystemFontFace*>(m_face); }

    // Declared first and so destroyed last. TearDown deletes the face before any member goes,
    // while the font setup is still there.
    vek_test::FontSetup m_setup;
    vek_test::TemporaryTree m_tree;
    FontFace m_face = nullptr;
};

// The glyph's bytes row by row without the margin, and the margin all zero.
std::vector<unsigned char> pixelsInside(const IImage* p_image, uint32_t p_margin, uint32_t p_bytesPerPixel)
{
    // For a 10 x 12 gray image with margin 1, rows 0 and 11 and columns 0 and 9 are the border,
    // and the result holds 8 x 10 = 80 bytes. Both sides must be at least p_margin, since the
    // unsigned subtractions below would wrap.
    std::vector<unsigned char> inside;
    const unsigned char* data = static_cast<const unsigned char*>(p_image->getData());
    for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
        for (uint32_t x = 0; x < p_image->getWidth() * p_bytesPerPixel; ++x) {
            // Rows are stepped by the pitch, which may be larger than the visible width; the
            // padding is never looked at.
            unsigned char value = data[size_t(y) * p_image->getPitch() + x];
            // x counts bytes and not pixels, so the horizontal margin is multiplied by the pixel
            // size. With margin 0 no byte is a border byte.
            bool border = y < p_margin || y >= p_image->getHeight() - p_margin || x < p_margin * p_bytesPerPixel ||
                          x >= (p_image->getWidth() - p_margin) * p_bytesPerPixel;
            if (border) {
                EXPECT_EQ(value, 0) << "margin pixel " << x << "," << y;
            } else {
                inside.push_back(value);
            }
        }
    }
    return inside;
}

TEST_F(FontFaces, GrayGlyphsEqualFreeTypeRenderingPlusTheMargin)
{
    // A library of its own keeps the reference independent of the code under test.
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face reference;
    ASSERT_EQ(FT_New_Face(library, (std::string(vek_test::kDejaVuDirectory) + "DejaVuSans.ttf").c_str(), 0, &reference), 0);
    // Width 0 means the same as the height, so this matches the 16 pixels set in SetUp().
    ASSERT_EQ(FT_Set_Pixel_Sizes(reference, 0, 16), 0);
    for (uint32_t margin : {0u, 1u, 3u}) {
        for (uint32_t code : {uint32_t('A'), uint32_t('g'), uint32_t('@'), uint32_t(0xE9), uint32_t(0x3A9)}) {
            // Each load overwrites the face's one glyph slot, so the bitmap and metrics read below
            // belong to this code only until the next round.
            ASSERT_EQ(FT_Load_Glyph(reference, FT_Get_Char_Index(reference, code), FT_LOAD_RENDER), 0);
            const FT_Bitmap& bitmap = reference->glyph->bitmap;
            GlyphBitmapInfo* glyph = extern_convertGlyphToBitmap(m_face, code, margin);
            ASSERT_NE(glyph, nullptr);
            ASSERT_NE(glyph->m_bitmap, nullptr);
            EXPECT_FALSE(glyph->m_color);
            EXPECT_EQ(glyph->m_bitmap->getFormat(), VEK_PIXEL_FORMAT_LUMINANCE_8);
            EXPECT_EQ(glyph->m_bitmap->getWidth(), bitmap.width + 2 * margin);
            EXPECT_EQ(glyph->m_bitmap->getHeight(), bitmap.rows + 2 * margin);
            std::vector<unsigned char> expected;
            for (uint32_t y = 0; y < bitmap.rows; ++y) {
                // Copies width bytes from rows that lie pitch bytes apart, which gives the same
                // unpadded layout as pixelsInside().
                expected.insert(expected.end(), bitmap.buffer + y * bitmap.pitch, bitmap.buffer + y * bitmap.pitch + bitmap.width);
            }
            EXPECT_EQ(pixelsInside(glyph->m_bitmap, margin, 1), expected) << code;
            // The margin moves the top left corner out by its size. Since y grows upwards, a left
            // of 1 and a top of 12 with margin 3 become -2 and 15.
            EXPECT_EQ(glyph->m_bearing.x, float(reference->glyph->bitmap_left) - float(margin));
            EXPECT_EQ(glyph->m_bearing.y, float(reference->glyph->bitmap_top) + float(margin));
            // FreeType counts these in 1/64 pixel, so 640 is 10 pixels. The advance leaves the
            // margin out, because it must not push the next glyph away; width and height include
            // it on both sides.
            EXPECT_EQ(glyph->m_advance.x, float(reference->glyph->advance.x) / 64.0f);
            EXPECT_EQ(glyph->m_width, float(reference->glyph->metrics.width) / 64.0f + 2.0f * float(margin));
            EXPECT_EQ(glyph->m_height, float(reference->glyph->metrics.height) / 64.0f + 2.0f * float(margin));
            glyph->release();
        }
    }
    FT_Done_Face(reference);
    FT_Done_FreeType(library);
}

TEST_F(FontFaces, SizesOutsideTheRangeFailAndChangeNothing)
{
    struct Case {
        float size;
        bool charSize;
        bool accepted;
        uint32_t pixels;  // ppem afterwards
    };
    // The rows run in order on one face, so after a refusal the expected pixels are those of the
    // last accepted row, at first the 16 of SetUp(). Pixel sizes are cut to whole pixels (12.9
    // gives 12) and accepted up to 65535. Character sizes come out as 4/3 in pixels: 12 gives 16
    // and 9 gives 12.
    const Case cases[] = {
        {0.0f, false, false, 16},     {-1.0f, false, false, 16}, {65536.0f, false, false, 16},
        {NAN, false, false, 16},      {NAN, true, false, 16},    {0.0f, true, false, 16},
        {12.9f, false, true, 12},     {12.0f, true, true, 16},   {65535.0f, false, true, 65535},
        {9.0f, true, true, 12},
    };
    for (const Case& c : cases) {
        // Taken before the call, so that a refusal can be shown to leave the stored size alone.
        float before = record().m_size;
        bool_t result = c.charSize ? extern_setCharSize(m_face, c.size) : extern_setFontSize(m_face, c.size);
        EXPECT_EQ(result != 0, c.accepted) << c.size;
        EXPECT_EQ(record().m_primaryFace->size->metrics.y_ppem, c.pixels) << c.size;
        if (c.accepted) {
            EXPECT_EQ(record().m_size, c.size);
            EXPECT_EQ(record().m_isCharSize != 0, c.charSize);
        } else {
            EXPECT_EQ(record().m_size, before);
        }
    }
    EXPECT_FALSE(extern_setFontSize(nullptr, 12.0f));
    EXPECT_FALSE(extern_setCharSize(nullptr, 12.0f));
}

TEST_F(FontFaces, MetricsAreThePrimaryFacesSizeMetrics)
{
    FontSizeMetrics metrics;
    // Filled with a value so that the check for 0 below shows the call clears the reserved fields.
    metrics.m_reserved[2] = 5.0f;
    ASSERT_TRUE(extern_getFontSizeMetrics(m_face, metrics));
    const FT_Size_Metrics& expected = record().m_primaryFace->size->metrics;
    EXPECT_EQ(metrics.m_ascender, float(expected.ascender) / 64.0f);
    EXPECT_EQ(metrics.m_descender, float(expected.descender) / 64.0f);
    // FreeType measures the descender upwards from the baseline, so it is negative for a font that
    // reaches below it.
    EXPECT_LT(metrics.m_descender, 0.0f);
    EXPECT_EQ(metrics.m_lineHeight, float(expected.height) / 64.0f);
    EXPECT_EQ(metrics.m_maxAdvance, float(expected.max_advance) / 64.0f);
    EXPECT_EQ(metrics.m_reserved[2], 0.0f);
    // With a null handle the call must fail without writing to the output.
    FontSizeMetrics untouched;
    untouched.m_ascender = 7.0f;
    EXPECT_FALSE(extern_getFontSizeMetrics(nullptr, untouched));
    EXPECT_EQ(untouched.m_ascender, 7.0f);
}

TEST_F(FontFaces, SelectorsAndJoinersGiveEmptyRecords)
{
    // The keys are the two basic variation selectors, the two joiners, and the first and last of
    // the supplementary selectors. The last key is a joiner with the emoji flag 0x400000, which
    // must not hide the character from this rule.
    for (uint32_t key : {0xFE0Eu, 0xFE0Fu, 0x200Cu, 0x200Du, 0xE0100u, 0xE01EFu, 0x400000u | 0x200Du}) {
        GlyphBitmapInfo* glyph = extern_convertGlyphToBitmap(m_face, key, 2);
        ASSERT_NE(glyph, nullptr) << key;
        EXPECT_EQ(glyph->m_bitmap, nullptr);
        EXPECT_EQ(glyph->m_width, 0.0f);
        EXPECT_EQ(glyph->m_height, 0.0f);
        EXPECT_EQ(glyph->m_advance.x, 0.0f);
        EXPECT_FALSE(glyph->m_color);
        glyph->release();
    }
    // Neither a cache entry nor the emoji face exists afterwards, so these keys are answered
    // before any face is chosen.
    EXPECT_EQ(record().m_faceCache.getSize(), 0u);
    EXPECT_EQ(record().m_emojiFace, nullptr);
}

// Takes the whole buffer, with margin and any row padding, so two results are equal only if the
// images match in layout too.
std::vector<unsigned char> imageBytes(const IImage* p_image)
{
    const unsigned char* data = static_cast<const unsigned char*>(p_image->getData());
    return std::vector<unsigned char>(data, data + p_image->getDataSize());
}

TEST_F(FontFaces, InvalidKeysRenderTheReplacementCharacter)
{
    // Made by the same function with the same margin, and kept until the loop is done, so that
    // each key is compared with it byte for byte.
    GlyphBitmapInfo* replacement = extern_convertGlyphToBitmap(m_face, 0xFFFD, 1);
    ASSERT_NE(replacement, nullptr);
    ASSERT_NE(replacement->m_bitmap, nullptr);
    // The first two are the ends of the surrogate range, then come the code just past Unicode's
    // last and the largest 21-bit value. 0x800041 is an A with a bit above the two presentation
    // flags. The last key is a joiner with an unknown high bit: it must give the replacement and
    // not an empty record, so the stray bit outweighs the joiner rule.
    for (uint32_t key : {0xD800u, 0xDFFFu, 0x110000u, 0x1FFFFFu, 0x800041u, 0x80000000u | 0x200Du}) {
        GlyphBitmapInfo* glyph = extern_convertGlyphToBitmap(m_face, key, 1);
        ASSERT_NE(glyph, nullptr) << key;
        ASSERT_NE(glyph->m_bitmap, nullptr) << key;
        EXPECT_EQ(imageBytes(glyph->m_bitmap), imageBytes(replacement->m_bitmap)) << key;
        EXPECT_EQ(glyph->m_advance.x, replacement->m_advance.x);
        glyph->release();
    }
    replacement->release();
}

TEST_F(FontFaces, SpaceHasAnAdvanceButNoPixels)
{
    GlyphBitmapInfo* glyph = extern_convertGlyphToBitmap(m_face, ' ', 2);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->m_bitmap, nullptr);
    EXPECT_GT(glyph->m_advance.x, 0.0f);
    // The glyph has no width of its own, yet the margin of 2 is still added on both sides: 0 + 2 *
    // 2 = 4.
    EXPECT_EQ(glyph->m_width, 4.0f);
    glyph->release();
}

TEST_F(FontFaces, MissingCodesComeFromFallbackFacesAndAreCached)
{
    // DejaVu Sans has no ideographs: the CJK fallback draws it.
    GlyphBitmapInfo* glyph = extern_convertGlyphToBitmap(m_face, 0x4E2D, 1);
    ASSERT_NE(glyph, nullptr);
    EXPECT_NE(glyph->m_bitmap, nullptr);
    glyph->release();
    // Slot 3 holds the CJK fallback once a character has needed it.
    ASSERT_NE(record().m_fallbackFaces[3], nullptr);
    EXPECT_EQ(vek_selectFaceForCharacter(record(), 0x4E2D), record().m_fallbackFaces[3]);
    // A fallback face opened late must take over the size already set, 16 here, and not start with
    // one of its own.
    EXPECT_EQ(record().m_fallbackFaces[3]->size->metrics.y_ppem, 16);
    // Later sizes reach the fallback faces too.
    ASSERT_TRUE(extern_setFontSize(m_face, 20.0f));
    EXPECT_EQ(record().m_fallbackFaces[3]->size->metrics.y_ppem, 20);

    // A code no face has maps to the primary face, once.
    const uint32_t unknown = 0x10FFFD;
    EXPECT_EQ(vek_selectFaceForCharacter(record(), unknown), record().m_primaryFace);
    // Taken after the first lookup has stored the unknown code. The conversion below looks it up
    // again, and an equal count shows that the entry is reused and not added twice.
    uint64_t cached = record().m_faceCache.getSize();
    glyph = extern_convertGlyphToBitmap(m_face, unknown, 0);
    ASSERT_NE(glyph, nullptr);
    glyph->release();
    EXPECT_EQ(record().m_faceCache.getSize(), cached);
    // The primary face's own characters never enter the cache.
    EXPECT_EQ(vek_selectFaceForCharacter(record(), 'A'), record().m_primaryFace);
    EXPECT_EQ(record().m_faceCache.getSize(), cached);
}

TEST_F(FontFaces, PresentationFlagsChooseBetweenEmojiAndText)
{
    const uint32_t smiley = 0x263A;  // in DejaVu Sans and in the emoji face
    // Both faces have this character, so the flags decide: without one, or with the text flag
    // 0x200000, the primary face draws it, and 0x400000 moves it to the emoji face.
    EXPECT_EQ(vek_selectFaceForCharacter(record(), smiley), record().m_primaryFace);
    EXPECT_EQ(vek_selectFaceForCharacter(record(), smiley | 0x200000), record().m_primaryFace);
    FT_FaceRec_* emoji = vek_selectFaceForCharacter(record(), smiley | 0x400000);
    // Read after the lookup, because the emoji face is opened on demand and the field is null
    // before that.
    ASSERT_NE(record().m_emojiFace, nullptr);
    EXPECT_EQ(emoji, record().m_emojiFace);

    // Thumbs up: not in DejaVu Sans, so the emoji face draws it in colour.
    GlyphBitmapInfo* glyph = extern_convertGlyphToBitmap(m_face, 0x1F44D, 1);
    ASSERT_NE(glyph, nullptr);
    ASSERT_NE(glyph->m_bitmap, nullptr);
    EXPECT_TRUE(glyph->m_color);
    EXPECT_EQ(glyph->m_bitmap->getFormat(), VEK_PIXEL_FORMAT_RGBA_32);
    // For this colour glyph the width is that of the finished image, margin included.
    EXPECT_EQ(glyph->m_width, float(glyph->m_bitmap->getWidth()));
    glyph->release();
    // With text presentation the emoji face is passed over: a fallback draws it.
    EXPECT_NE(vek_selectFaceForCharacter(record(), 0x1F44D | 0x200000), record().m_emojiFace);
}

// A null handle must be reported through the return value, 0 for the deletion and null for the
// glyph.
TEST(FontFacesWithoutHandle, NullHandlesFail)
{
    EXPECT_FALSE(extern_deleteFontFace(nullptr));
    EXPECT_EQ(extern_convertGlyphToBitmap(nullptr, 'A', 1), nullptr);
}

TEST(FontFacesWithoutHandle, UnknownFamiliesFallBackToLiberationSans)
{
    vek_test::FontSetup setup;
    vek_test::TemporaryTree tree;
    // No font is linked, so the search finds nothing installed and the built-in table has to
    // supply the face.
    vek_test::setFontEnvironment(tree.path("home"), nullptr, tree.path("nothing"));
    FontDescription description;
    description.family = "No Such Family";
    description.italic = 1;
    FontFace face = extern_createFontFaceFromDescription(description);
    ASSERT_NE(face, nullptr);
    SystemFontFace& record = *static_cast<SystemFontFace*>(face);
    EXPECT_STREQ(record.m_primaryFace->family_name, "Liberation Sans");
    // The fallback replaces the family only; the italic asked for is kept.
    EXPECT_NE(record.m_primaryFace->style_flags & FT_STYLE_FLAG_ITALIC, 0);
    // Without a call to set the size a new face starts at 12, counted in pixels and not as a
    // character size.
    EXPECT_EQ(record.m_size, 12.0f);
    EXPECT_FALSE(record.m_isCharSize);
    EXPECT_TRUE(extern_deleteFontFace(face));
}

}  // namespace test_font_faces

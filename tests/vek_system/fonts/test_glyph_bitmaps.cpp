// Glyph keys and the copy of rendered bitmaps into images with a margin.
#include <gtest/gtest.h>

#include "vek_common/picture/vek_i_image.h"
#include "vek_system/fonts/vek_glyph_bitmaps.h"
#include "vek_system/fonts/vek_test_font_setup.h"

namespace test_glyph_bitmaps {

using namespace vek;

// Both functions get the same raw key, so emptiness is judged before any replacement: 0x800000 |
// 0x200D still counts as empty although its sanitized form is 0xFFFD.
TEST(GlyphKeys, EmptyAndReplacedKeys)
{
    struct Case {
        uint32_t key;
        bool empty;
        uint32_t sanitized;
    };
    // Limits are tested from both sides, such as 0xE00FF/0xE0100, 0xD7FF/0xD800 and
    // 0x10FFFF/0x110000. The bits 0x200000 and 0x400000 survive on a valid code point, but a
    // replaced key loses them: 0x400000 | 0xDBFF becomes plain 0xFFFD. Bit 0x800000 makes even 'A'
    // invalid.
    const Case cases[] = {
        {'A', false, 'A'},
        {0x200000u | 'A', false, 0x200000u | 'A'},
        {0x400000u | 0x1F600, false, 0x400000u | 0x1F600},
        {0xFE0E, true, 0xFE0E},
        {0xFE0F, true, 0xFE0F},
        {0x200C, true, 0x200C},
        {0x200D, true, 0x200D},
        {0xE0100, true, 0xE0100},
        {0xE01EF, true, 0xE01EF},
        {0xE01F0, false, 0xE01F0},
        {0xE00FF, false, 0xE00FF},
        {0xD7FF, false, 0xD7FF},
        {0xD800, false, 0xFFFD},
        {0x400000u | 0xDBFF, false, 0xFFFD},
        {0xDFFF, false, 0xFFFD},
        {0xE000, false, 0xE000},
        {0x10FFFF, false, 0x10FFFF},
        {0x110000, false, 0xFFFD},
        {0x1FFFFF, false, 0xFFFD},
        {0x800000u | 'A', false, 0xFFFD},
        {0xFFFFFFFFu, false, 0xFFFD},
        {0x800000u | 0x200D, true, 0xFFFD},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vek_isGlyphKeyEmpty(c.key) != 0, c.empty) << std::hex << c.key;
        EXPECT_EQ(vek_sanitizeGlyphKey(c.key), c.sanitized) << std::hex << c.key;
    }
}

// The image's bytes row by row, each row cut to the image's width.
std::vector<std::vector<unsigned char>> rowsOf(const IImage* p_image, uint32_t p_bytesPerPixel)
{
    std::vector<std::vector<unsigned char>> rows;
    const unsigned char* data = static_cast<const unsigned char*>(p_image->getData());
    for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
        // Rows are found by the image's own pitch, which may exceed the pixel bytes, so padding
        // does not enter the comparisons.
        const unsigned char* row = data + size_t(y) * p_image->getPitch();
        rows.emplace_back(row, row + size_t(p_image->getWidth()) * p_bytesPerPixel);
    }
    return rows;
}

TEST(GlyphBitmaps, GrayGlyphGetsAZeroBorder)
{
    vek_test::PictureSetup setup;
    std::vector<unsigned char> bitmap(16 * 12, 0xEE);  // pitch 16 for a width of 10
    for (uint32_t i = 0; i < bitmap.size(); ++i) {
        // The 192 bytes become the distinct values 1 to 192. None is zero, so a zero in the image
        // can only come from the margin, and a padding byte copied by mistake would show.
        bitmap[i] = static_cast<unsigned char>(1 + i % 200);
    }
    IImage* image = vek_convertBitmapToImage(bitmap.data(), 10, 12, 16, VEK_GLYPH_BITMAP_MODE_GRAY, 1);
    ASSERT_NE(image, nullptr);
    // The margin is added on both sides: 10 + 2 * 1 columns and 12 + 2 * 1 rows.
    EXPECT_EQ(image->getWidth(), 12u);
    EXPECT_EQ(image->getHeight(), 14u);
    EXPECT_EQ(image->getFormat(), VEK_PIXEL_FORMAT_LUMINANCE_8);
    std::vector<std::vector<unsigned char>> rows = rowsOf(image, 1);
    EXPECT_EQ(rows.front(), std::vector<unsigned char>(12, 0));
    EXPECT_EQ(rows.back(), std::vector<unsigned char>(12, 0));
    for (uint32_t y = 0; y < 12; ++y) {
        std::vector<unsigned char> expected(1, 0);
        // Source rows start 16 bytes apart but only 10 bytes are pixels: row 1 gives 17 to 26 and
        // skips 27 to 32.
        expected.insert(expected.end(), bitmap.begin() + y * 16, bitmap.begin() + y * 16 + 10);
        expected.push_back(0);
        EXPECT_EQ(rows[y + 1], expected) << y;
    }
    image->release();
}

TEST(GlyphBitmaps, MonoBitsBecomeFullCoverage)
{
    vek_test::PictureSetup setup;
    const unsigned char bitmap[] = {0xA5, 0x80, 0x00, 0x01, 0x40, 0x00};  // 9 x 2, pitch 3
    IImage* image = vek_convertBitmapToImage(bitmap, 9, 2, 3, VEK_GLYPH_BITMAP_MODE_MONO, 0);
    ASSERT_NE(image, nullptr);
    // The highest bit is the leftmost pixel: 0xA5 is 10100101, and the top bit of 0x80 gives the
    // ninth pixel. In the second row the set bit of 0x40 lies past the width, so the ninth pixel
    // stays 0. The third byte of each row is padding.
    std::vector<std::vector<unsigned char>> expected = {{255, 0, 255, 0, 0, 255, 0, 255, 255},
                                                        {0, 0, 0, 0, 0, 0, 0, 255, 0}};
    EXPECT_EQ(rowsOf(image, 1), expected);
    image->release();
}

TEST(GlyphBitmaps, ColorPixelsAreReorderedAndClearAlphaIsZero)
{
    vek_test::PictureSetup setup;
    const unsigned char bitmap[] = {10, 20, 30, 255, 40, 50, 60, 0};  // BGRA, 2 x 1
    IImage* image = vek_convertBitmapToImage(bitmap, 2, 1, 8, VEK_GLYPH_BITMAP_MODE_COLOR, 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getFormat(), VEK_PIXEL_FORMAT_RGBA_32);
    std::vector<std::vector<unsigned char>> rows = rowsOf(image, 4);
    ASSERT_EQ(rows.size(), 3u);
    // A row is 4 pixels of 4 bytes: margin, two glyph pixels, margin. The first glyph pixel turns
    // from B, G, R = 10, 20, 30 into 30, 20, 10. Bytes 8 to 11 stay zero because the second one
    // has alpha 0, which drops its colors 40, 50, 60.
    std::vector<unsigned char> middle(16, 0);
    middle[4] = 30;
    middle[5] = 20;
    middle[6] = 10;
    middle[7] = 255;
    EXPECT_EQ(rows[1], middle);
    EXPECT_EQ(rows[0], std::vector<unsigned char>(16, 0));
    image->release();
}

TEST(GlyphBitmaps, NegativePitchReadsRowsBottomUp)
{
    vek_test::PictureSetup setup;
    const unsigned char bitmap[] = {1, 2, 3, 4};  // bottom row first
    // The pointer is the lowest address of the buffer, not the top row, so the image's first row
    // is read from the last two bytes.
    IImage* image = vek_convertBitmapToImage(bitmap, 2, 2, -2, VEK_GLYPH_BITMAP_MODE_GRAY, 0);
    ASSERT_NE(image, nullptr);
    std::vector<std::vector<unsigned char>> expected = {{3, 4}, {1, 2}};
    EXPECT_EQ(rowsOf(image, 1), expected);
    image->release();
}

TEST(GlyphBitmaps, RefusedBitmaps)
{
    vek_test::PictureSetup setup;
    // Some cases claim far more pixels than these 64 bytes hold, so the refusal has to come before
    // the buffer is read.
    std::vector<unsigned char> bytes(64, 1);
    struct Case {
        const unsigned char* buffer;
        uint32_t width;
        uint32_t rows;
        int32_t pitch;
        GlyphBitmapModeEnum mode;
        uint32_t margin;
    };
    // A margin of 32768 makes a side 2 + 65536, above 65535, and 0xFFFFFFFF doubled plus 2 would
    // wrap to 0 in 32 bits. A color margin of 8200 gives sides of only 16401, but 1,075,971,204
    // bytes in all. The short pitches fail by absolute value: two color pixels need 8 bytes, not
    // 7, and nine mono bits need 2.
    const Case cases[] = {
        {nullptr, 2, 2, 2, VEK_GLYPH_BITMAP_MODE_GRAY, 0},
        {bytes.data(), 0, 2, 2, VEK_GLYPH_BITMAP_MODE_GRAY, 0},
        {bytes.data(), 2, 0, 2, VEK_GLYPH_BITMAP_MODE_GRAY, 0},
        {bytes.data(), 2, 2, 2, VEK_GLYPH_BITMAP_MODE_GRAY, 32768},
        {bytes.data(), 2, 2, 2, VEK_GLYPH_BITMAP_MODE_GRAY, 0xFFFFFFFFu},
        {bytes.data(), 65536, 1, 65536, VEK_GLYPH_BITMAP_MODE_GRAY, 0},
        {bytes.data(), 1, 65534, 1, VEK_GLYPH_BITMAP_MODE_GRAY, 1},
        {bytes.data(), 4, 2, 3, VEK_GLYPH_BITMAP_MODE_GRAY, 0},
        // 65535 x 65535 pixels: far above any glyph, its allocation would fail.
        {bytes.data(), 1, 1, 1, VEK_GLYPH_BITMAP_MODE_GRAY, 32767},
        {bytes.data(), 1, 1, 4, VEK_GLYPH_BITMAP_MODE_COLOR, 8200},
        {bytes.data(), 2, 2, -7, VEK_GLYPH_BITMAP_MODE_COLOR, 0},
        {bytes.data(), 9, 2, 1, VEK_GLYPH_BITMAP_MODE_MONO, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vek_convertBitmapToImage(c.buffer, c.width, c.rows, c.pitch, c.mode, c.margin), nullptr)
            << c.width << "x" << c.rows << " pitch " << c.pitch << " margin " << c.margin;
    }
}

}  // namespace test_glyph_bitmaps

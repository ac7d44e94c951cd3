// Palette entry conversion: a table of format pairs with their bytes, the
// refusals, the entry counts, and the re-encoding of a palette in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_picture/palette/vek_palette.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_palette_convert {

using namespace vek;
using namespace vek_test;

namespace {

// Converts palettes built from literal bytes and compares the resulting bytes exactly. paletteOf
// fills a palette with 0xEE before laying the given entries over it, so bytes a conversion leaves
// alone stay visible, and bytesOf takes the copy that is compared. Two ways of converting are
// covered: convert writes into a second palette that already has its format and count, while
// convertFormat changes the palette it is called on. Float entries are copied in the machine's own
// byte order, so the LE float rows need a little-endian machine.
typedef std::vector<unsigned char> Bytes;

// Appends the four bytes of each value as they lie in memory; 1.0f gives 00 00 80 3F on a
// little-endian machine. The memcpy reads the representation without breaking the aliasing rules.
Bytes floats(std::initializer_list<float> p_values)
{
    Bytes bytes;
    for (float value : p_values) {
        unsigned char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

Bytes doubleBytes(double p_value)
{
    Bytes bytes(8);
    std::memcpy(bytes.data(), &p_value, 8);
    return bytes;
}

// A palette of p_count entries of p_format holding p_entries (the rest 0xEE).
Palette* paletteOf(PixelFormatEnum p_format, uint32_t p_count, const Bytes& p_entries)
{
    Palette* palette = new Palette();
    palette->init(p_count, p_format);
    // A palette without entries may have no buffer, so neither the fill nor the copy may run for
    // it.
    if (palette->getDataSize() > 0) {
        std::memset(palette->getData(), 0xEE, palette->getDataSize());
    }
    if (palette->getDataSize() > 0 && !p_entries.empty()) {
        // The shorter length decides. Four bytes given for two RGB_24 entries leave the last two
        // of the six at 0xEE, and surplus bytes are dropped rather than written past the buffer.
        std::memcpy(palette->getData(), p_entries.data(), std::min(p_entries.size(), palette->getDataSize()));
    }
    return palette;
}

Bytes bytesOf(Palette* p_palette)
{
    return Bytes(p_palette->getData(), p_palette->getData() + p_palette->getDataSize());
}

}  // namespace

// One entry each way; a destination's X bytes keep their 0xEE.
TEST(PaletteConvert, FormatPairs)
{
    PictureSetup setup;
    // Narrowing keeps the high bits: the BGRA_64_LE sample {1, 0} becomes 0 and {0, 1} becomes 1.
    // Floats are clamped to 0..1 and then cut, not rounded: 1.5 gives 0xFFFF, -0.2 gives 0, and
    // 0.5 gives 127 in 8 bits and 0x7FFF in 16. A luminance destination takes red, so {1, 2, 3}
    // gives 1 from RGB_24 but 3 from BGR_24. A source without alpha yields full alpha.
    struct Case {
        PixelFormatEnum m_from;
        Bytes m_entry;
        PixelFormatEnum m_to;
        // The comparison is bit for bit, so rows that go from integer to float spell out the same
        // arithmetic, a product with the reciprocal such as 51 * (1.0f / 255). A literal like 0.2f
        // could differ in its last bit.
        Bytes m_expected;
    };
    // Widening fills the new low bits instead of scaling in proportion. An 8-bit 128 becomes
    // 0x80FF in 16 bits, stored low byte first, while 0 stays 0. From 5 to 8 bits, 16 becomes 128
    // and 17 becomes 17 * 8 + 7 = 143. Packed formats are little-endian as well: {0x11, 0x80} is
    // 0x8011, with red 16 in the top five bits and blue 17 in the lowest.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_8, {255}, VEK_PIXEL_FORMAT_RGBA_64_LE, Bytes(8, 0xFF)},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, {128}, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, {0xFF, 0x80}},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, {0}, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, {0, 0}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, {0xFF, 0xFF}, VEK_PIXEL_FORMAT_RGB_24, {255, 255, 255}},
        // Red 16, green 0, blue 17 in 5 bits.
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, {0x11, 0x80}, VEK_PIXEL_FORMAT_RGB_24, {128, 0, 143}},
        // Green 7 of 3 bits becomes 63 of 6.
        {VEK_PIXEL_FORMAT_RGB_332_8, {0x1C}, VEK_PIXEL_FORMAT_RGB_565_16_LE, {0xE0, 0x07}},
        {VEK_PIXEL_FORMAT_BGR_565_16_LE, {0, 0}, VEK_PIXEL_FORMAT_ABGR_64_LE, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
        {VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT, floats({1.5f, -0.2f, 0.5f, 1.0f}), VEK_PIXEL_FORMAT_RGBA_64_LE,
         {0xFF, 0xFF, 0, 0, 0xFF, 0x7F, 0xFF, 0xFF}},
        {VEK_PIXEL_FORMAT_RGB_24, {1, 2, 3}, VEK_PIXEL_FORMAT_LUMINANCE_8, {1}},
        {VEK_PIXEL_FORMAT_BGR_24, {1, 2, 3}, VEK_PIXEL_FORMAT_LUMINANCE_8, {3}},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE, {0xFF, 0xFF, 0xFF, 0xFF}, VEK_PIXEL_FORMAT_LUMINANCE_8, {255}},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE, {0xFF, 0xFF, 0xFF, 0xFF}, VEK_PIXEL_FORMAT_ARGB_4444_16_LE,
         {0xFF, 0xFF}},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, floats({1.0f}), VEK_PIXEL_FORMAT_LUMINANCE_32_LE,
         {0xFF, 0xFF, 0xFF, 0xFF}},
        {VEK_PIXEL_FORMAT_RGB_24, {1, 2, 3}, VEK_PIXEL_FORMAT_XRGB_64_LE, {0xEE, 0xEE, 0xFF, 1, 0xFF, 2, 0xFF, 3}},
        {VEK_PIXEL_FORMAT_RGB_24, {255, 0, 0}, VEK_PIXEL_FORMAT_XRGB_1555_16_LE, {0x00, 0x7C}},
        {VEK_PIXEL_FORMAT_RGB_24, {255, 0, 51}, VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT,
         floats({255 * (1.0f / 255), 0.0f, 51 * (1.0f / 255), 255 * (1.0f / 255)})},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, {255}, VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE, doubleBytes(255 * (1.0 / 255))},
        {VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE, doubleBytes(0.5), VEK_PIXEL_FORMAT_RGBA_32, {127, 127, 127, 255}},
        {VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE, doubleBytes(0.25), VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT,
         floats({0.25f, 0.25f, 0.25f, 1.0f})},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, floats({0.75f}), VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE,
         doubleBytes(0.75)},
        {VEK_PIXEL_FORMAT_BGR_96_LE_FLOAT, floats({0.0f, 0.5f, 1.0f}), VEK_PIXEL_FORMAT_RGB_48_LE,
         {0xFF, 0xFF, 0xFF, 0x7F, 0, 0}},
        // The 32-bit family, in memory in the order of its name.
        {VEK_PIXEL_FORMAT_ABGR_32, {10, 20, 30, 40}, VEK_PIXEL_FORMAT_RGBA_32, {40, 30, 20, 10}},
        {VEK_PIXEL_FORMAT_XBGR_32, {10, 20, 30, 40}, VEK_PIXEL_FORMAT_ARGB_32, {255, 40, 30, 20}},
        {VEK_PIXEL_FORMAT_BGRA_64_LE, {1, 0, 2, 0, 3, 0, 4, 0}, VEK_PIXEL_FORMAT_BGRX_32, {0, 0, 0, 0xEE}},
        {VEK_PIXEL_FORMAT_BGRA_64_LE, {0, 1, 0, 2, 0, 3, 0, 4}, VEK_PIXEL_FORMAT_RGBA_32, {3, 2, 1, 4}},
    };
    for (const Case& item : cases) {
        Palette* source = paletteOf(item.m_from, 1, item.m_entry);
        // No entry bytes are given, so the destination starts as 0xEE throughout and a skipped X
        // byte can be told from one written as 0 or 255.
        Palette* destination = paletteOf(item.m_to, 1, Bytes());
        EXPECT_TRUE(source->convert(destination)) << item.m_from << " -> " << item.m_to;
        EXPECT_EQ(item.m_expected, bytesOf(destination)) << item.m_from << " -> " << item.m_to;
        source->release();
        destination->release();
    }
}

TEST(PaletteConvert, RefusesOtherFormatsBeforeWriting)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_from;
        PixelFormatEnum m_to;
        const char* m_message;
    };
    // Either side can cause the refusal, and the message tells which: the destination's has the
    // word dst. The number after the colon is the format's enum value, 401 and 616 in the first
    // two rows.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGB_565_16_BE, VEK_PIXEL_FORMAT_RGB_24, "Unsupported pixel format:401"},
        {VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, "Unsupported dst pixel format:616"},
        {VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_INDEX_8, "Unsupported dst pixel format:"},
    };
    for (const Case& item : cases) {
        Palette* source = paletteOf(item.m_from, 2, Bytes());
        Palette* destination = paletteOf(item.m_to, 2, Bytes());
        // Two entries are used because a count of zero would succeed without a look at the
        // formats. The bytes are copied first, so a conversion that wrote an entry and then gave
        // up would be noticed.
        const Bytes before = bytesOf(destination);
        EXPECT_FALSE(source->convert(destination)) << item.m_from << " -> " << item.m_to;
        EXPECT_EQ(before, bytesOf(destination));
        EXPECT_NE(std::string::npos, setup.logText().find(item.m_message)) << item.m_message;
        source->release();
        destination->release();
    }
}

// The smaller count wins; no entries to convert is success whatever the
// formats.
TEST(PaletteConvert, EntryCounts)
{
    PictureSetup setup;
    // With four entries against two, only 1 and 2 are carried over. Nothing is written past the
    // destination's two bytes, and its count stays as it was.
    Palette* source = paletteOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 4, {1, 2, 3, 4});
    Palette* destination = paletteOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 2, Bytes());
    EXPECT_TRUE(source->convert(destination));
    EXPECT_EQ(Bytes({1, 2}), bytesOf(destination));

    // The half float format is refused as a destination when there are entries, as the refusal
    // test shows. Success here, and with the big-endian format below, means that the entry count
    // is settled before the formats are judged.
    Palette* empty = paletteOf(VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 0, Bytes());
    EXPECT_TRUE(source->convert(empty));
    Palette* unsupported = paletteOf(VEK_PIXEL_FORMAT_RGB_565_16_BE, 3, Bytes());
    EXPECT_TRUE(empty->convert(unsupported));

    // Into itself: every entry read before it is written.
    Palette* wide = paletteOf(VEK_PIXEL_FORMAT_RGB_24, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(wide->convert(wide));
    EXPECT_EQ(Bytes({1, 2, 3, 4, 5, 6}), bytesOf(wide));
    for (Palette* palette : {source, destination, empty, unsupported, wide}) {
        palette->release();
    }
}

TEST(PaletteConvert, ConvertFormat)
{
    PictureSetup setup;
    Palette* palette = paletteOf(VEK_PIXEL_FORMAT_RGB_24, 2, {255, 0, 0, 0, 0, 255});
    // Entries grow from 3 to 4 bytes, so the data goes from 6 to 8 bytes. Red {255, 0, 0} becomes
    // {0, 0, 255, 255} and blue {0, 0, 255} becomes {255, 0, 0, 255}, with full alpha added.
    EXPECT_TRUE(palette->convertFormat(VEK_PIXEL_FORMAT_BGRA_32));
    EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, palette->getFormat());
    EXPECT_EQ(2u, palette->getNumOfIndices());
    EXPECT_EQ(Bytes({0, 0, 255, 255, 255, 0, 0, 255}), bytesOf(palette));

    // The default ABGR_32 converts as well.
    Palette* fresh = paletteOf(VEK_PIXEL_FORMAT_ABGR_32, 1, {9, 8, 7, 6});
    // Bytes lie in the order of the format's name, so 9 is alpha and is dropped; blue 8, green 7
    // and red 6 come out reversed.
    EXPECT_TRUE(fresh->convertFormat(VEK_PIXEL_FORMAT_RGB_24));
    EXPECT_EQ(Bytes({6, 7, 8}), bytesOf(fresh));

    // A refused format leaves format, count and entries as they were.
    struct Case {
        PixelFormatEnum m_from;
        PixelFormatEnum m_to;
    };
    // One row fails on its destination, one on its source, and one on a destination without an
    // entry size.
    const Case refused[] = {{VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGBA_64_BE},
                            {VEK_PIXEL_FORMAT_RGB_565_16_BE, VEK_PIXEL_FORMAT_RGB_24},
                            {VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_NONE}};
    for (const Case& item : refused) {
        // Four bytes fill two 16-bit entries exactly; for RGB_24 the last two bytes stay 0xEE and
        // belong to the comparison too.
        Palette* kept = paletteOf(item.m_from, 2, {1, 2, 3, 4});
        const Bytes before = bytesOf(kept);
        EXPECT_FALSE(kept->convertFormat(item.m_to)) << item.m_to;
        EXPECT_EQ(item.m_from, kept->getFormat());
        EXPECT_EQ(2u, kept->getNumOfIndices());
        EXPECT_EQ(before, bytesOf(kept));
        kept->release();
    }

    // Without entries only the format changes, whatever it is.
    Palette* empty = new Palette();
    // This is the format refused above for a palette with entries. With nothing to convert it is
    // simply taken over, and the data size stays 0.
    EXPECT_TRUE(empty->convertFormat(VEK_PIXEL_FORMAT_RGBA_64_BE));
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGBA_64_BE, empty->getFormat());
    EXPECT_EQ(0u, empty->getDataSize());
    for (Palette* item : {palette, fresh, empty}) {
        item->release();
    }
}

}  // namespace test_palette_convert

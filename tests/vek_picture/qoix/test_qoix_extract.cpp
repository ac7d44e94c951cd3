// Integer pixel extraction: formats to interleaved 8- or 16-bit samples,
// refused formats, and the storage checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_picture/qoix/vek_qoix_extract.h"

namespace test_qoix_extract {

using namespace vek;
using namespace vek_test;

namespace {

// Checks the samples that qoixExtractImage returns and the qoix_desc it fills, using small
// hand-written images. Source bytes go in through imageOf or bindFixedSizeData, extract copies the
// returned buffer into a vector sized from the descriptor, and the tests compare that vector with
// literal bytes. 16-bit samples are expected high byte first, whatever the byte order of the
// source. MisreportingImage separates the reported sizes from the real buffer, so the storage and
// size checks can be driven to their boundaries with tiny allocations. Images are created with new
// and must be given up with release().
typedef std::vector<unsigned char> Bytes;

// An image over its own storage whose first row starts with p_row.
Image* imageOf(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, const Bytes& p_row, uint32_t p_pitch = 0)
{
    // The caller owns the returned image and has to call release() on it.
    Image* image = new Image();
    image->init(p_width, p_height, p_pitch, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    unsigned char* data = static_cast<unsigned char*>(const_cast<void*>(image->getData()));
    if (data != nullptr) {
        // Bytes that p_row does not cover become 0, so results never depend on uninitialised
        // storage.
        std::memset(data, 0, image->getDataSize());
        if (!p_row.empty()) {
            // The copy is cut to the storage size, so a row longer than the image cannot write
            // past its end.
            std::memcpy(data, p_row.data(), p_row.size() < image->getDataSize() ? p_row.size() : image->getDataSize());
        }
    }
    return image;
}

// The extracted samples, empty when refused.
Bytes extract(IImage* p_image, qoix_desc& p_desc, bool_t p_qoiMode)
{
    // The call fills p_desc as well as returning the pixels, so the descriptor can only be read
    // for the size afterwards.
    void* pixels = qoixExtractImage(p_image, p_desc, p_qoiMode);
    if (pixels == nullptr) {
        return Bytes();
    }
    // The buffer carries no length of its own; it follows from the descriptor. Two RGB pixels of
    // 16 bits in one row give 2 x 1 x 3 x 2 = 12 bytes.
    const size_t size = size_t(p_desc.width) * p_desc.height * p_desc.channels * (p_desc.bits / 8);
    Bytes result(static_cast<unsigned char*>(pixels), static_cast<unsigned char*>(pixels) + size);
    // The buffer belongs to the caller and is released with free, so it has to be copied into the
    // vector first.
    std::free(pixels);
    return result;
}

// An image that reports other sizes than its storage has.
class MisreportingImage : public Image {
public:
    // For width, height and pitch a reported value of 0 means "not overridden" and falls back to
    // the real one, so a test sets just the fields it wants to falsify.
    uint32_t getWidth() const override { return m_reportedWidth != 0 ? m_reportedWidth : Image::getWidth(); }
    uint32_t getHeight() const override { return m_reportedHeight != 0 ? m_reportedHeight : Image::getHeight(); }
    uint32_t getPitch() const override { return m_reportedPitch != 0 ? m_reportedPitch : Image::getPitch(); }
    // Unlike the other getters this one has no fallback: 0 is reported as a data size of 0, which
    // the storage test uses as a case. A test expecting success must therefore set m_reportedSize.
    size_t getDataSize() const override { return m_reportedSize; }

    uint32_t m_reportedWidth = 0;
    uint32_t m_reportedHeight = 0;
    uint32_t m_reportedPitch = 0;
    size_t m_reportedSize = 0;
};

}  // namespace

TEST(QoixExtract, FormatsGiveTheirChannelsBitsAndSamples)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        // 1 asks for what plain QOI can hold, 3 or 4 channels of 8 bits, so grey is repeated into
        // red, green and blue. 0 keeps one or two channels and 16-bit samples.
        bool_t m_qoiMode;
        uint32_t m_width;
        Bytes m_row;
        uint8_t m_channels;
        uint8_t m_bits;
        Bytes m_expected;
    };
    // Packed 16-bit pixels are first read as one number in the format's byte order: {0x34, 0x12}
    // little endian is 0x1234, whose digits 1, 2, 3, 4 become 17, 34, 51, 68. Alpha-only formats
    // get colour samples of 0, and X bytes such as 99 or 9 must not appear in the output. For
    // LUMINANCE_ALPHA_2, 0x9C is 10 01 11 00, giving the pairs (255, 0), (0, 255), (255, 255), (0,
    // 0).
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_8, 0, 2, {7, 200}, 1, 8, {7, 200}},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, 1, 2, {7, 200}, 3, 8, {7, 7, 7, 200, 200, 200}},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_BE, 0, 2, {0x12, 0x34, 0xAB, 0xCD}, 1, 16, {0x12, 0x34, 0xAB, 0xCD}},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 0, 2, {0x34, 0x12, 0xCD, 0xAB}, 1, 16, {0x12, 0x34, 0xAB, 0xCD}},
        {VEK_PIXEL_FORMAT_ALPHA_8, 0, 1, {0x80}, 2, 8, {0, 0x80}},
        {VEK_PIXEL_FORMAT_ALPHA_8, 1, 1, {0x80}, 4, 8, {0, 0, 0, 0x80}},
        {VEK_PIXEL_FORMAT_ALPHA_16_LE, 0, 1, {0x34, 0x12}, 2, 16, {0, 0, 0x12, 0x34}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, 0, 1, {10, 20}, 2, 8, {10, 20}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, 1, 1, {10, 20}, 4, 8, {10, 10, 10, 20}},
        {VEK_PIXEL_FORMAT_ALPHA_LUMINANCE_16, 0, 1, {20, 10}, 2, 8, {10, 20}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_32_LE, 0, 1, {0x34, 0x12, 0x78, 0x56}, 2, 16, {0x12, 0x34, 0x56, 0x78}},
        {VEK_PIXEL_FORMAT_ALPHA_LUMINANCE_32_BE, 0, 1, {0x56, 0x78, 0x12, 0x34}, 2, 16, {0x12, 0x34, 0x56, 0x78}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, 0, 1, {0x00, 0xF8}, 3, 8, {255, 0, 0}},
        {VEK_PIXEL_FORMAT_RGB_565_16_BE, 0, 1, {0x07, 0xE0}, 3, 8, {0, 255, 0}},
        // 4-bit v gives v x 17.
        {VEK_PIXEL_FORMAT_RGBA_4444_16_LE, 0, 2, {0x34, 0x12, 0x88, 0x8F}, 4, 8, {17, 34, 51, 68, 136, 255, 136, 136}},
        // 5-bit 16 gives 132, a set 1-bit alpha 255.
        {VEK_PIXEL_FORMAT_ARGB_1555_16_BE, 0, 1, {0xC0, 0x00}, 4, 8, {132, 0, 0, 255}},
        // 3-bit 5 gives 182, 2-bit 1 gives 85 and 2-bit 2 gives 170.
        {VEK_PIXEL_FORMAT_RGB_332_8, 0, 2, {0xA9, 0x02}, 3, 8, {182, 73, 85, 0, 0, 170}},
        {VEK_PIXEL_FORMAT_RGB_24, 0, 2, {1, 2, 3, 4, 5, 6}, 3, 8, {1, 2, 3, 4, 5, 6}},
        {VEK_PIXEL_FORMAT_BGR_24, 0, 2, {3, 2, 1, 6, 5, 4}, 3, 8, {1, 2, 3, 4, 5, 6}},
        {VEK_PIXEL_FORMAT_RGBA_32, 1, 1, {1, 2, 3, 4}, 4, 8, {1, 2, 3, 4}},
        {VEK_PIXEL_FORMAT_ARGB_32, 0, 1, {4, 1, 2, 3}, 4, 8, {1, 2, 3, 4}},
        {VEK_PIXEL_FORMAT_BGRA_32, 0, 1, {3, 2, 1, 4}, 4, 8, {1, 2, 3, 4}},
        {VEK_PIXEL_FORMAT_ABGR_32, 1, 1, {4, 3, 2, 1}, 4, 8, {1, 2, 3, 4}},
        {VEK_PIXEL_FORMAT_RGBX_32, 0, 1, {1, 2, 3, 99}, 3, 8, {1, 2, 3}},
        {VEK_PIXEL_FORMAT_XRGB_32, 1, 1, {99, 1, 2, 3}, 3, 8, {1, 2, 3}},
        {VEK_PIXEL_FORMAT_RGB_48_LE, 0, 1, {1, 0xA0, 2, 0xB0, 3, 0xC0}, 3, 16, {0xA0, 1, 0xB0, 2, 0xC0, 3}},
        {VEK_PIXEL_FORMAT_BGR_48_BE, 0, 1, {0, 3, 0, 2, 0, 1}, 3, 16, {0, 1, 0, 2, 0, 3}},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, 0, 1, {1, 0, 2, 0, 3, 0, 4, 0}, 4, 16, {0, 1, 0, 2, 0, 3, 0, 4}},
        {VEK_PIXEL_FORMAT_ABGR_64_BE, 0, 1, {0, 4, 0, 3, 0, 2, 0, 1}, 4, 16, {0, 1, 0, 2, 0, 3, 0, 4}},
        {VEK_PIXEL_FORMAT_XBGR_64_LE, 0, 1, {9, 9, 3, 0, 2, 0, 1, 0}, 3, 16, {0, 1, 0, 2, 0, 3}},
        // Sub-byte pixels come most significant bit first.
        {VEK_PIXEL_FORMAT_LUMINANCE_1, 0, 10, {0xA0, 0x40}, 1, 8, {255, 0, 255, 0, 0, 0, 0, 0, 0, 255}},
        {VEK_PIXEL_FORMAT_ALPHA_1, 1, 3, {0xA0}, 4, 8, {0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_2, 0, 4, {0x9C}, 2, 8, {255, 0, 0, 255, 255, 255, 0, 0}},
    };
    for (const Case& item : cases) {
        Image* image = imageOf(item.m_format, item.m_width, 1, item.m_row);
        // Starts zeroed for each case, so the non-zero values checked below must come from this
        // extraction and not from the previous one.
        qoix_desc desc = {};
        const Bytes result = extract(image, desc, item.m_qoiMode);
        // Comparing vectors also compares their lengths, and a refusal shows up as an empty
        // result. The format number and mode in the message identify the failing row.
        EXPECT_EQ(item.m_expected, result) << item.m_format << (item.m_qoiMode ? " qoi" : " qoix");
        EXPECT_EQ(item.m_width, desc.width) << item.m_format;
        EXPECT_EQ(1u, desc.height) << item.m_format;
        EXPECT_EQ(item.m_channels, desc.channels) << item.m_format;
        EXPECT_EQ(item.m_bits, desc.bits) << item.m_format;
        // imageOf creates each image with VEK_COLOR_SPACE_RGB, so the same colorspace value is
        // expected for all formats.
        EXPECT_EQ(1, desc.colorspace) << item.m_format;
        image->release();
    }
}

TEST(QoixExtract, RefusesFormatsWithoutIntegerSamplesItCanCarry)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        bool_t m_qoiMode;
    };
    // Being narrower than a byte is not enough to be accepted: LUMINANCE_4 and LUMINANCE_ALPHA_8
    // are refused although LUMINANCE_1 and LUMINANCE_ALPHA_2 are extracted. The last four rows
    // have 16-bit samples and are refused because of the QOI mode; LUMINANCE_16_BE, for example,
    // succeeds above with mode 0.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_INDEX_8, 0},
        {VEK_PIXEL_FORMAT_LUMINANCE_4, 0},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_8, 0},
        {VEK_PIXEL_FORMAT_LUMINANCE_24, 0},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE, 0},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_48_LE, 0},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_LE_HALF_FLOAT, 0},
        {VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 0},
        {VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT, 0},
        {VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE, 0},
        {VEK_PIXEL_FORMAT_YUV_I420, 0},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_BE, 1},
        {VEK_PIXEL_FORMAT_ALPHA_16_LE, 1},
        {VEK_PIXEL_FORMAT_RGB_48_BE, 1},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, 1},
    };
    for (const Case& item : cases) {
        Image* image = imageOf(item.m_format, 4, 4, Bytes());
        // Proves that the image has storage, so the null result below is due to the format and not
        // to missing data.
        ASSERT_NE(nullptr, image->getData()) << item.m_format;
        qoix_desc desc = {};
        EXPECT_EQ(nullptr, qoixExtractImage(image, desc, item.m_qoiMode)) << item.m_format;
        image->release();
    }
    qoix_desc desc = {};
    EXPECT_EQ(nullptr, qoixExtractImage(nullptr, desc, 0));
    // This image has had neither init nor bindFixedSizeData called on it, and extraction has to
    // answer with null, as it does for a null pointer.
    Image* empty = new Image();
    EXPECT_EQ(nullptr, qoixExtractImage(empty, desc, 0));
    empty->release();
}

TEST(QoixExtract, RowsFollowThePitchAndTheStorageMustHoldThem)
{
    PictureSetup setup;
    // RGB_24, width 5, pitch 16: output rows of 15 bytes, padding dropped.
    Bytes rows(3 * 16, 0xEE);
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t i = 0; i < 15; ++i) {
            // Stores 0 to 14, 15 to 29 and 30 to 44 at offsets 0, 16 and 32. Bytes 15, 31 and 47
            // keep 0xEE, a value above 44, so padding copied by mistake would be noticed.
            rows[y * 16 + i] = uint8_t(y * 15 + i);
        }
    }
    Bytes expected(45);
    for (uint32_t i = 0; i < 45; ++i) {
        expected[i] = uint8_t(i);
    }
    Image* bound = new Image();
    bound->bindFixedSizeData(rows.data(), 5, 3, 16, VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB,
                             VEK_PIXEL_FORMAT_NONE, 0);
    qoix_desc desc = {};
    EXPECT_EQ(expected, extract(bound, desc, 0));
    bound->release();

    // The last row needs only its 15 bytes, not the whole pitch.
    struct SizeCase {
        size_t m_dataSize;
        bool m_extracted;
    };
    // Two full pitches plus one row of pixels need 2 x 16 + 15 = 47 bytes, so 47 is the smallest
    // accepted size and 46 is one short. The real buffer always has 48 bytes.
    const SizeCase sizes[] = {{48, true}, {47, true}, {46, false}, {15, false}, {0, false}};
    for (const SizeCase& item : sizes) {
        MisreportingImage* image = new MisreportingImage();
        image->bindFixedSizeData(rows.data(), 5, 3, 16, VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB,
                                 VEK_PIXEL_FORMAT_NONE, 0);
        image->m_reportedSize = item.m_dataSize;
        const Bytes result = extract(image, desc, 0);
        EXPECT_EQ(item.m_extracted, result == expected) << item.m_dataSize;
        // Together with the line before, this separates a refusal from wrong pixels: a failing
        // size must give nothing at all, not a partial picture.
        EXPECT_EQ(item.m_extracted, !result.empty()) << item.m_dataSize;
        image->release();
    }

    // A pitch shorter than the row, for whole and for sub-byte pixels.
    Image* narrow = new Image();
    // Six RGB_24 pixels need 18 bytes a row, more than the pitch of 16.
    narrow->bindFixedSizeData(rows.data(), 6, 3, 16, VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB,
                              VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(nullptr, qoixExtractImage(narrow, desc, 0));
    // Sixteen 1-bit pixels fill the 2-byte pitch exactly, and 16 x 3 pixels become 48 one-byte
    // samples.
    narrow->bindFixedSizeData(rows.data(), 16, 3, 2, VEK_PIXEL_FORMAT_LUMINANCE_1, VEK_COLOR_SPACE_RGB,
                              VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(48u, extract(narrow, desc, 0).size());
    // The 17th pixel needs a third byte, so the row length has to be rounded up to whole bytes
    // before it is compared with the pitch.
    narrow->bindFixedSizeData(rows.data(), 17, 3, 2, VEK_PIXEL_FORMAT_LUMINANCE_1, VEK_COLOR_SPACE_RGB,
                              VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(nullptr, qoixExtractImage(narrow, desc, 0));
    narrow->release();
}

// The reported pitch and data size agree with the reported dimensions, so the row and storage
// checks have no reason to refuse and the size limit decides. The descriptor is filled even though
// null is returned.
TEST(QoixExtract, SizeLimitRefusesAfterDescribing)
{
    PictureSetup setup;
    Bytes row(4);
    MisreportingImage* image = new MisreportingImage();
    // The real storage is a single 4-byte pixel; reading by the sizes reported below would run
    // past it.
    image->bindFixedSizeData(row.data(), 1, 1, 4, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                             VEK_PIXEL_FORMAT_NONE, 0);
    // 65536 x 65536 x 5 bytes exceed the limit: refused before anything is read.
    image->m_reportedWidth = 65536;
    image->m_reportedHeight = 65536;
    image->m_reportedPitch = 65536 * 4;
    // The cast makes the product a size_t; 65536 x 65536 is already 2^32 and would overflow int.
    image->m_reportedSize = size_t(65536) * 65536 * 4;
    qoix_desc desc = {};
    EXPECT_EQ(nullptr, qoixExtractImage(image, desc, 0));
    EXPECT_EQ(65536u, desc.width);
    EXPECT_EQ(65536u, desc.height);
    EXPECT_EQ(4, desc.channels);
    EXPECT_EQ(8, desc.bits);
    image->release();
}

}  // namespace test_qoix_extract

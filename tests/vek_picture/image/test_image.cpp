// Image layout: init and bindFixedSizeData with their size rules and the
// refusal of layouts beyond 32 bits, accessors, the data format infos and the
// default one, copying, clearing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_color.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image {

using namespace vek;
using namespace vek_test;

namespace {

// Copies by length, so that comparisons with literals are by content and a failure prints readable
// text.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// The name of the image's colour data format info, "" for none.
std::string defaultInfoName(const IImage* p_image)
{
    // The argument 0 asks for no extra reference, so there is nothing to release here. A call with
    // 1 hands the caller a reference to give back.
    IDataFormatInfo* info = p_image->getColorDataFormatInfo(0);
    return info == nullptr ? std::string() : text(info->getFormatName());
}

}  // namespace

TEST(Image, FreshImageIsEmpty)
{
    PictureSetup setup;
    IImage* image = vek_createObject<IImage>();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(0u, image->getWidth());
    EXPECT_EQ(0u, image->getHeight());
    EXPECT_EQ(0u, image->getPitch());
    EXPECT_EQ(VEK_PIXEL_FORMAT_LUMINANCE_8, image->getFormat());
    EXPECT_EQ(VEK_COLOR_SPACE_RGB, image->getColorSpace());
    EXPECT_EQ(nullptr, image->getData());
    EXPECT_EQ(0u, image->getDataSize());
    EXPECT_EQ(nullptr, image->getPalette());
    // Asking for a reference on an info that is not there must still give plain null.
    EXPECT_EQ(nullptr, image->getColorDataFormatInfo(1));
    EXPECT_EQ("Image", text(image->getClassName()));
    EXPECT_FALSE(image->findClassGUID(INativeFormatInfo::getClassGUIDStatic()));
    image->release();
}

TEST(Image, InitLaysOutPitchAndPlanes)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_width;
        uint32_t m_height;
        uint32_t m_pitch;
        PixelFormatEnum m_format;
        uint32_t m_expectedPitch;
        size_t m_expectedSize;
    };
    // Default pitches round a row up to a multiple of 16 bytes: 100 RGB_24 pixels need 300 bytes,
    // giving 304, and ten rows make 3040. For I420 at 641 x 481 the first plane takes 656 * 481 =
    // 315536 bytes and the two chroma planes 328 * 240 each, together 472976. A zero width gives
    // pitch 1, and zero height still counts as one row.
    const Case cases[] = {
        {100, 10, 0, VEK_PIXEL_FORMAT_RGB_24, 304, 3040},
        {641, 481, 0, VEK_PIXEL_FORMAT_YUV_I420, 656, 472976},
        {0, 5, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, 1, 5},
        {0, 0, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, 1, 1},
        {1, 1, 0, VEK_PIXEL_FORMAT_INDEX_1, 16, 16},
        {10, 3, 7, VEK_PIXEL_FORMAT_RGBA_32, 7, 21},  // a given pitch is kept, even below a row
    };
    for (const Case& item : cases) {
        Image* image = new Image();
        image->init(item.m_width, item.m_height, item.m_pitch, item.m_format, VEK_COLOR_SPACE_RGB,
                    VEK_PIXEL_FORMAT_NONE, 0);
        EXPECT_EQ(item.m_expectedPitch, image->getPitch()) << item.m_format;
        EXPECT_EQ(item.m_expectedSize, image->getDataSize()) << item.m_format;
        EXPECT_EQ(item.m_format, image->getFormat());
        image->release();
    }
}

// A format without a layout, and layouts whose rows or planes need more than
// 32 bits, leave the image as it was.
TEST(Image, InitRefusesWithoutChangingTheImage)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_width;
        uint32_t m_height;
        uint32_t m_pitch;
        PixelFormatEnum m_format;
    };
    // Worked out: 2^30 pixels of 128 bits make 2^37 row bits; 70000 rows of 280000 bytes make 19.6
    // billion bytes; 0x10000 rows of 0x10000 bytes are one byte more than 32 bits can hold; and
    // 0xFFFFFFFF rounded up to a multiple of 16 is 2^32.
    const Case cases[] = {
        {4, 4, 0, VEK_PIXEL_FORMAT_HSV_24},
        {4, 4, 0, VEK_PIXEL_FORMAT_NONE},
        {0x40000000u, 1, 0, VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT},  // row bits beyond 32 bits
        {70000, 70000, 0, VEK_PIXEL_FORMAT_RGBA_32},              // plane bytes beyond 32 bits
        {1, 0x10000u, 0x10000u, VEK_PIXEL_FORMAT_LUMINANCE_8},    // exactly 2^32 bytes
        {0xFFFFFFFFu, 1, 0, VEK_PIXEL_FORMAT_LUMINANCE_8},        // default pitch rounds past 32 bits
    };
    for (const Case& item : cases) {
        Image* image = new Image();
        // A valid layout to fall back on: 3 pixels of 3 bytes are 9, rounded up to pitch 16, and
        // two rows give the 32 bytes expected below.
        image->init(3, 2, 0, VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        const void* data = image->getData();
        // The colour space differs from the first init as well, so a refusal that came after some
        // fields were already stored would show in the checks.
        image->init(item.m_width, item.m_height, item.m_pitch, item.m_format, VEK_COLOR_SPACE_BT_709,
                    VEK_PIXEL_FORMAT_NONE, 0);
        EXPECT_EQ(3u, image->getWidth()) << item.m_width;
        EXPECT_EQ(2u, image->getHeight());
        EXPECT_EQ(16u, image->getPitch());
        EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, image->getFormat());
        EXPECT_EQ(VEK_COLOR_SPACE_RGB, image->getColorSpace());
        EXPECT_EQ(32u, image->getDataSize());
        // The same pointer as before means that the old buffer was neither freed nor allocated
        // anew.
        EXPECT_EQ(data, image->getData());
        image->release();
    }
    // The log is searched once after all the cases, so this shows that the message was written at
    // least once, not once for each refusal.
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to init: format has invalid descriptor"));
}

TEST(Image, BindFixedSizeDataWrapsTheBufferWithoutFreeingIt)
{
    PictureSetup setup;
    // The vector owns the memory and has to outlive the binding. The fill value lets the later
    // checks on the first byte notice a write or a clear that reached the buffer.
    std::vector<unsigned char> buffer(2560 * 480, 0x5A);
    Image* image = new Image();
    image->bindFixedSizeData(buffer.data(), 640, 480, 2560, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                             VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(buffer.data(), image->getData());
    EXPECT_EQ(1228800u, image->getDataSize());
    EXPECT_EQ("qoi", defaultInfoName(image));
    image->setDataStorageMode(6, 0x20000000u);
    // init on a bound image changes its fields, not its buffer.
    image->init(10, 10, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(buffer.data(), image->getData());
    EXPECT_EQ(1228800u, image->getDataSize());
    // Clearing a bound image drops only its pointer; the caller's bytes stay as they were.
    image->clear();
    EXPECT_EQ(nullptr, image->getData());
    EXPECT_EQ(0x5A, buffer[0]);

    // A YUV buffer counts height x pitch bytes only; a product beyond 32 bits is refused.
    image->bindFixedSizeData(buffer.data(), 64, 48, 64, VEK_PIXEL_FORMAT_YUV_I420, VEK_COLOR_SPACE_RGB,
                             VEK_PIXEL_FORMAT_NONE, 0);
    // 48 rows of 64 bytes are 3072. Unlike init, which adds the chroma planes to the size, binding
    // counts the first plane alone.
    EXPECT_EQ(3072u, image->getDataSize());
    image->bindFixedSizeData(buffer.data(), 1, 0x10000u, 0x10000u, VEK_PIXEL_FORMAT_LUMINANCE_8,
                             VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // The product is exactly 2^32, so the second bind is refused and the size and format of the
    // I420 bind remain.
    EXPECT_EQ(3072u, image->getDataSize());
    EXPECT_EQ(VEK_PIXEL_FORMAT_YUV_I420, image->getFormat());
    image->release();
    EXPECT_EQ(0x5A, buffer[0]);
}

TEST(Image, BitsPerPixel)
{
    PictureSetup setup;
    Image* image = new Image();
    // I420 answers 8, the depth of its first plane, not the 12 bits per pixel that its three
    // planes average.
    const std::pair<PixelFormatEnum, uint32_t> cases[] = {
        {VEK_PIXEL_FORMAT_INDEX_1, 1}, {VEK_PIXEL_FORMAT_RGB_24, 24}, {VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT, 128},
        {VEK_PIXEL_FORMAT_YUV_I420, 8}};
    for (const auto& item : cases) {
        image->init(1, 1, 0, item.first, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        EXPECT_EQ(item.second, image->getBitsPerPixel());
    }
    image->release();
}

TEST(Image, DefaultColorDataFormatInfo)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        ColorSpaceEnum m_colorSpace;
        uint32_t m_width;
        uint32_t m_height;
        const char* m_expected;
    };
    // The name depends on format, colour space and size. Plain RGB colour formats give "qoi"; the
    // 16-bit channel and luminance formats give "qoix"; indexed, YUV and float formats, another
    // colour space or a zero width give none. The last two rows have 400 million pixels each and
    // get none either, though their 1.6 billion bytes still fit in 32 bits, so it is not the
    // layout that is refused.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, 640, 480, "qoi"},
        {VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB, 5, 5, "qoi"},
        {VEK_PIXEL_FORMAT_XRGB_32, VEK_COLOR_SPACE_RGB, 5, 5, "qoi"},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, VEK_COLOR_SPACE_RGB, 5, 5, "qoi"},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, VEK_COLOR_SPACE_RGB, 5, 5, "qoix"},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, 5, 5, "qoix"},
        {VEK_PIXEL_FORMAT_LUMINANCE_1, VEK_COLOR_SPACE_RGB, 5, 5, "qoix"},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, VEK_COLOR_SPACE_RGB, 5, 5, "qoix"},
        {VEK_PIXEL_FORMAT_INDEX_8, VEK_COLOR_SPACE_RGB, 5, 5, ""},
        {VEK_PIXEL_FORMAT_YUV_NV12, VEK_COLOR_SPACE_RGB, 6, 6, ""},
        {VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT, VEK_COLOR_SPACE_RGB, 5, 5, ""},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_BT_601, 5, 5, ""},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, 0, 5, ""},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, 20000, 20000, ""},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, 1000, 400000, ""},
    };
    // Far smaller than the sizes claimed for it, so images bound to it must not be read, cloned or
    // filled.
    unsigned char bytes[16] = {};
    for (const Case& item : cases) {
        Image* image = new Image();
        // Only the two 400 million pixel cases pass this limit; 640 x 480 is 307200 pixels and
        // goes through init. Binding spares the test an allocation of 1.6 GB.
        if (uint64_t(item.m_width) * item.m_height > 1000000) {
            // Large sizes over a buffer that nothing reads: only the sizes count.
            image->bindFixedSizeData(bytes, item.m_width, item.m_height, item.m_width * 4, item.m_format,
                                     item.m_colorSpace, VEK_PIXEL_FORMAT_NONE, 0);
        } else {
            image->init(item.m_width, item.m_height, 0, item.m_format, item.m_colorSpace, VEK_PIXEL_FORMAT_NONE, 0);
        }
        EXPECT_EQ(item.m_expected, defaultInfoName(image)) << item.m_format << " " << item.m_width;
        image->release();
    }
}

// Follows who chose the info. While the image chose it, init may replace it to suit the format;
// once a caller has set one, even null, init leaves it alone until clear.
TEST(Image, SetInfosKeepsTheStoredOneAliveAndStopsTheDefault)
{
    PictureSetup setup;
    Image* image = new Image();
    image->init(8, 8, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // This takes a reference for the test, given back by the release below.
    IDataFormatInfo* own = image->getColorDataFormatInfo(1);
    ASSERT_NE(nullptr, own);
    // Old and new info are the same object here, so the setter must not lose it while swapping.
    // After the test's own release the image alone keeps it alive, and reading its name checks
    // that.
    image->setColorDataFormatInfo(own);  // the stored one: kept alive
    EXPECT_EQ(own, image->getColorDataFormatInfo(0));
    own->release();
    EXPECT_EQ("qoi", defaultInfoName(image));

    // LUMINANCE_8 would get "qoix" by default, so a name that is still "qoi" proves that init left
    // the caller's choice in place.
    image->init(8, 8, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ("qoi", defaultInfoName(image));  // no longer the image's own choice
    // Null counts as a choice too: the next init must not fill in a default.
    image->setColorDataFormatInfo(nullptr);
    EXPECT_EQ(nullptr, image->getColorDataFormatInfo(1));
    image->init(8, 8, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(nullptr, image->getColorDataFormatInfo(0));
    // Clear also forgets that a caller chose, so the init after it picks the default for the
    // format again.
    image->clear();
    image->init(8, 8, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ("qoix", defaultInfoName(image));

    INativeFormatInfo* alpha = vek_createObject<INativeFormatInfo>();
    alpha->setFormatName(String("png"));
    image->setAlphaDataFormatInfo(alpha);
    EXPECT_EQ(alpha, image->getAlphaDataFormatInfo(0));
    // Taking the alpha info away gives up only the image's reference, so the object is still there
    // for the creator to release. The colour info is kept separately and must not change.
    image->setAlphaDataFormatInfo(nullptr);
    EXPECT_EQ(nullptr, image->getAlphaDataFormatInfo(0));
    EXPECT_EQ("qoix", defaultInfoName(image));
    alpha->release();  // the creator's reference
    image->release();
}

// Each step changes one property and puts the previous one back first, so that every false answer
// has a single cause.
TEST(Image, DefaultQoiInfoTest)
{
    PictureSetup setup;
    INativeFormatInfo* info = vek_createObject<INativeFormatInfo>();
    info->setFormatName(String("qoix"));
    EXPECT_TRUE(vek_isDefaultQoiDataFormatInfo(info));
    info->setContentFilePath(String("a"));
    EXPECT_FALSE(vek_isDefaultQoiDataFormatInfo(info));
    info->setContentFilePath(String());
    // The name is compared with case, so "QOI" does not count as the default.
    info->setFormatName(String("QOI"));
    EXPECT_FALSE(vek_isDefaultQoiDataFormatInfo(info));
    info->setFormatName(String("jpg"));
    EXPECT_FALSE(vek_isDefaultQoiDataFormatInfo(info));
    // A default name again, so that only the keep-native flag can make the answer false.
    info->setFormatName(String("qoi"));
    info->setKeepNative(1);
    EXPECT_FALSE(vek_isDefaultQoiDataFormatInfo(info));
    EXPECT_FALSE(vek_isDefaultQoiDataFormatInfo(nullptr));
    info->release();
}

TEST(Image, CopyOfABoundImageOwnsItsBytes)
{
    PictureSetup setup;
    std::vector<unsigned char> buffer(4 * 16);
    // Every byte differs from the others, so a copy with shifted or swapped rows would fail the
    // comparison.
    for (size_t index = 0; index < buffer.size(); ++index) {
        buffer[index] = static_cast<unsigned char>(index);
    }
    Image* image = new Image();
    image->bindFixedSizeData(buffer.data(), 4, 4, 16, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                             VEK_PIXEL_FORMAT_NONE, 0);
    IObject* copyObject = image->clone();
    IImage* copy = dynamic_cast<IImage*>(copyObject);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(buffer.data(), copy->getData());
    // An assertion that stops the test, because the comparison after it reads 64 bytes from the
    // copy.
    ASSERT_EQ(64u, copy->getDataSize());
    EXPECT_EQ(0, std::memcmp(buffer.data(), copy->getData(), 64));
    EXPECT_EQ(16u, copy->getPitch());
    EXPECT_EQ("qoi", defaultInfoName(copy));
    // The copy has an info object of its own, so changing one image's info cannot reach the other.
    EXPECT_NE(image->getColorDataFormatInfo(0), copy->getColorDataFormatInfo(0));
    copy->setDataStorageMode(6, 0x20000000u);
    // The source goes first, while the copy is still there. The copy is then released through
    // copyObject alone, since copy is only another pointer to the same object.
    image->release();
    copyObject->release();
}

TEST(Image, ClearWithColorFillsTheFirstPlane)
{
    PictureSetup setup;
    Image* image = new Image();
    image->init(2, 2, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // Green is 0 and the other channels are full, so the checks can tell a converted colour from a
    // buffer filled with one value.
    image->clearWithColor(ColorRGBA<float>(1.0f, 0.0f, 1.0f, 1.0f));
    const unsigned char* bytes = static_cast<const unsigned char*>(image->getData());
    EXPECT_EQ(255, bytes[0]);
    EXPECT_EQ(0, bytes[1]);
    EXPECT_EQ(255, bytes[2]);
    EXPECT_EQ(255, bytes[3]);
    // Two pixels take 8 bytes but the pitch is 16, so offset 16 + 4 is the red byte of the second
    // pixel in the second row. It shows that the fill steps by pitch and reaches the last pixel.
    EXPECT_EQ(255, bytes[16 + 4]);
    image->release();
}

}  // namespace test_image

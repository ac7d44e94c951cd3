// Stored images that do not agree with themselves: "data" of another size
// than the layout packs, infos and access types the reader cannot use, file
// paths outside the stream's directory, and layouts far larger than the
// bytes stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_image_serialization_support.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_data_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_serialization_mends {

using namespace vek;
using namespace vek_test;

StoredImageFields* storedImage(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format, size_t p_dataBytes)
{
    StoredImageFields* fields = new StoredImageFields();
    fields->m_width = {true, p_width};
    fields->m_height = {true, p_height};
    fields->m_format = {true, p_format};
    fields->m_data.assign(p_dataBytes, 0x5A);
    return fields;
}

// "data" must hold exactly the bytes the layout packs.
TEST(ImageSerializationMends, DataOfAnotherSizeFails)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_width;
        uint32_t m_height;
        PixelFormatEnum m_format;
        size_t m_bytes;
        bool m_accepted;
    };
    const Case cases[] = {
        {3, 2, VEK_PIXEL_FORMAT_RGB_24, 18, true},       {3, 2, VEK_PIXEL_FORMAT_RGB_24, 17, false},
        {3, 2, VEK_PIXEL_FORMAT_RGB_24, 19, false},      {3, 2, VEK_PIXEL_FORMAT_RGB_24, 0, false},
        {4, 4, VEK_PIXEL_FORMAT_YUV_I420, 24, true},     {4, 4, VEK_PIXEL_FORMAT_YUV_I420, 16, false},
        {0, 0, VEK_PIXEL_FORMAT_RGBA_32, 0, true},       {0, 0, VEK_PIXEL_FORMAT_RGBA_32, 1, false},
        {65536, 65536, VEK_PIXEL_FORMAT_RGBA_32, 4, false},
    };
    for (const char* encoding : {"raw", "vbf"}) {
        for (const Case& item : cases) {
            IImage* read = loadStoredImage(storedImage(item.m_width, item.m_height, item.m_format, item.m_bytes),
                                           encoding);
            EXPECT_EQ(item.m_accepted, read != nullptr) << encoding << " " << item.m_width << "x" << item.m_height
                                                        << " " << item.m_bytes;
            if (read != nullptr) {
                EXPECT_EQ(std::vector<uint8_t>(item.m_bytes, 0x5A), pixelRows(read));
                read->release();
            }
        }
    }
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to deserialize: 17 bytes of data where a 3x2 image "
                                                      "of format:450 packs 18"));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to deserialize: layout of 65536x65536 exceeds 32 bits"));
}

// An unknown access type or info kind leaves no pixel bytes: the image is
// laid out zero-filled, and the raw stream stays aligned, so that the alpha
// data after it still reads.
TEST(ImageSerializationMends, UnusableInfosKeepRawStreamsAligned)
{
    PictureSetup setup;
    for (const char* encoding : kEncodings) {
        IImage* image = newPatternImage(4, 3, VEK_PIXEL_FORMAT_RGBA_32, 1);
        giveColorInfo(image, newNativeInfo("png", static_cast<NativeFormatAccessTypeEnum>(7)));
        giveAlphaInfo(image, newCompressionInfo("lz4"));
        IObject* loaded = reload(image, encoding);
        IImage* read = dynamic_cast<IImage*>(loaded);
        ASSERT_NE(nullptr, read) << encoding << setup.logText();
        EXPECT_EQ(4u, read->getWidth());
        EXPECT_EQ(16u, read->getPitch());
        const std::vector<uint8_t> original = pixelRows(image);
        const std::vector<uint8_t> rows = pixelRows(read);
        ASSERT_EQ(48u, rows.size());
        for (size_t index = 0; index < rows.size(); ++index) {
            EXPECT_EQ(index % 4 == 3 ? original[index] : 0, rows[index]) << encoding << " " << index;
        }
        loaded->release();

        // An info of no kind the image knows, for the colour and the alpha data.
        giveColorInfo(image, vek_createObject<IDataFormatInfo>());
        giveAlphaInfo(image, vek_createObject<IDataFormatInfo>());
        loaded = reload(image, encoding);
        read = dynamic_cast<IImage*>(loaded);
        ASSERT_NE(nullptr, read) << encoding;
        EXPECT_EQ(std::vector<uint8_t>(48, 0), pixelRows(read));
        loaded->release();
        image->release();
    }
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find("Unsupported native format access type: 7 for color image"));
    EXPECT_NE(std::string::npos, log.find("Unsupported data format info: DataFormatInfo for color image"));
    EXPECT_NE(std::string::npos, log.find("Unsupported data format info: DataFormatInfo for alpha image"));
}

// The original file's bytes stand for the pixels: without them the write
// warns and the read fails.
TEST(ImageSerializationMends, EmptyOriginalFileFailsTheRead)
{
    PictureSetup setup;
    for (const char* encoding : {"raw", "vbf", "json"}) {
        IImage* image = newPatternImage(2, 2, VEK_PIXEL_FORMAT_RGBA_32);
        giveColorInfo(image, newNativeInfo("png", VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE));
        Array<unsigned char> bytes;
        ASSERT_EQ(1, vek_saveToData(image, bytes, String(encoding), 0, String("/tmp/")));
        EXPECT_EQ(nullptr, vek_loadFromData(bytes, String(encoding), String("/tmp/"))) << encoding;
        image->release();
    }
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos,
              log.find("Unable to serialize color image with file format: png. Original file data is null"));
    EXPECT_NE(std::string::npos,
              log.find("Unable to deserialize color image from original file data with format: png"));
}

// A file path must stay beneath the stream's directory, on writing and on
// reading.
TEST(ImageSerializationMends, FilePathsOutsideTheStreamAreRefused)
{
    PictureSetup setup;
    const std::string withNul("a\0b.png", 7);
    const std::vector<std::string> paths = {"/tmp/picture.png", "../picture.png", "sub/../../picture.png", "..",
                                            "", "\\picture.png", withNul};
    for (const std::string& path : paths) {
        IImage* image = newPatternImage(2, 2, VEK_PIXEL_FORMAT_RGBA_32);
        INativeFormatInfo* info = newNativeInfo("png", VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
        String stored;
        stored.assign(path.data(), path.size());
        info->setContentFilePath(stored);
        info->setContentReadOnly(1);
        giveColorInfo(image, info);
        Array<unsigned char> bytes;
        EXPECT_EQ(0, vek_saveToData(image, bytes, String("vbf"), 0, String("/tmp/"))) << path;
        image->release();

        StoredImageFields* fields = storedImage(2, 2, VEK_PIXEL_FORMAT_RGBA_32, 0);
        INativeFormatInfo* storedInfo = newNativeInfo("png", VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
        storedInfo->setContentFilePath(stored);
        fields->m_colorInfo = storedInfo;
        EXPECT_EQ(nullptr, loadStoredImage(fields, "vbf")) << path;
    }
    EXPECT_NE(std::string::npos, setup.logText().find("Image file path ../picture.png is not a relative path inside "
                                                      "the directory of its stream"));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to deserialize color image from physical file "
                                                      "/tmp/picture.png with format: png"));
}

// Sizes that would lay out far more bytes than the stream holds are refused
// before anything is allocated for them.
TEST(ImageSerializationMends, LayoutsBeyondTheStoredBytesAreRefused)
{
    PictureSetup setup;
    // Rows without bytes to pack.
    IImage* read = loadStoredImage(storedImage(0, 0x10000000u, VEK_PIXEL_FORMAT_LUMINANCE_8, 0), "vbf");
    EXPECT_EQ(nullptr, read);
    read = loadStoredImage(storedImage(4000, 4000, VEK_PIXEL_FORMAT_RGBA_32, 0), "raw");
    EXPECT_EQ(nullptr, read);
    // An info the reader cannot use stores no bytes at all.
    StoredImageFields* fields = storedImage(8000, 8000, VEK_PIXEL_FORMAT_RGBA_32, 0);
    fields->m_hasData = false;
    fields->m_colorInfo = vek_createObject<IDataFormatInfo>();
    EXPECT_EQ(nullptr, loadStoredImage(fields, "vbf"));
    // A decompressed size beyond what the compressed bytes can give.
    fields = storedImage(8000, 8000, VEK_PIXEL_FORMAT_RGBA_32, 100);
    ICompressionInfo* info = newCompressionInfo("lz4");
    info->setDecompressSize(256000000u);
    fields->m_colorInfo = info;
    EXPECT_EQ(nullptr, loadStoredImage(fields, "vbf"));
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find("more than one load may decompress"));
    EXPECT_NE(std::string::npos, log.find("256000000 bytes cannot come from 100 compressed bytes"));
    // A small image of that kind still reads.
    fields = storedImage(8, 8, VEK_PIXEL_FORMAT_RGBA_32, 0);
    fields->m_colorInfo = vek_createObject<IDataFormatInfo>();
    read = loadStoredImage(fields, "vbf");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(std::vector<uint8_t>(256, 0), pixelRows(read));
    read->release();
}

}  // namespace test_image_serialization_mends

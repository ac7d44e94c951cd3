// Images stored as image files: the default "qoi" info and its flag, the
// original file's bytes, files beside the stream, images kept as imported,
// the qoix transfer, and single-image "rmg" and "vmg" files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "test_image_serialization_support.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_qoix_transfer.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_test_temporary_trees.h"

namespace test_image_serialization_native {

using namespace vek;
using namespace vek_test;

// Whether p_directory holds a file p_name.
bool holds(const TemporaryDirectory& p_directory, const char* p_name)
{
    // Any failure of stat counts as absence, so a missing file and an unreadable path both give
    // false.
    struct stat status;
    return stat(p_directory.file(p_name).c_str(), &status) == 0;
}

// The cast returns the same object the caller passed, so releasing the image releases the loaded
// object. A null or foreign object is recorded as a failure but does not stop the test, because
// EXPECT goes on; callers therefore follow up with ASSERT_NE before they use the pointer.
IImage* asImage(IObject* p_object)
{
    IImage* image = p_object != nullptr ? dynamic_cast<IImage*>(p_object) : nullptr;
    EXPECT_NE(nullptr, image);
    return image;
}

// A new image gets the "qoi" info: "data" holds a QOI file, and reading
// restores the pixels and the image's own choice of info, unless the
// stored info names another codec than the image would choose.
TEST(ImageSerializationNative, DefaultQoiInfo)
{
    PictureSetup setup;
    // Both codecs are needed because the loop below stores the same image first as qoi and then as
    // qoix.
    if (!hasImageCodec("qoi") || !hasImageCodec("qoix")) {
        GTEST_SKIP() << "needs the image loaders";
    }
    IImage* image = vek_createObject<IImage>();
    image->init(6, 4, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // getData hands out a const pointer, so the cast is what lets the test fill the pixels in
    // place.
    uint8_t* bytes = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    // The product is cut to a byte, so index 20 gives 260 - 256 = 4. As 13 is odd, the values
    // repeat only after 256 bytes, which makes shifted or swapped pixels show up in the
    // comparison.
    for (size_t index = 0; index < image->getDataSize(); ++index) {
        bytes[index] = static_cast<uint8_t>(index * 13);
    }
    // The image chose this info itself during init. The pointer is only borrowed: it is not
    // released here, and it stays usable as long as the image keeps the info.
    INativeFormatInfo* info = dynamic_cast<INativeFormatInfo*>(image->getColorDataFormatInfo(0));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(std::string("qoi"), info->getFormatName().getData());
    const std::vector<long> data = jsonArray(savedText(image, "json"), "data");
    // The size check must stop the test, since the next line builds a range from the first four
    // elements. Those are the magic bytes that open every QOI file.
    ASSERT_LE(4u, data.size());
    EXPECT_EQ((std::vector<long>{'q', 'o', 'i', 'f'}), std::vector<long>(data.begin(), data.begin() + 4));

    for (const char* name : {"qoi", "qoix"}) {
        // Renaming the format on the borrowed info changes what the image itself will be stored
        // with, so the reloads below use this codec.
        info->setFormatName(String(name));
        for (const char* encoding : kEncodings) {
            IImage* read = asImage(reload(image, encoding));
            ASSERT_NE(nullptr, read) << name << " " << encoding;
            EXPECT_EQ(pixelRows(image), pixelRows(read)) << name << " " << encoding;
            // The image's choice applies again only where it matches the
            // stored info: then a format qoi cannot hold drops the info.
            read->init(2, 2, 0, VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
            // The second init asks for a float format. After "qoi" the image is back to choosing
            // for itself and ends up without an info; after "qoix" the stored info differs from
            // its own choice, so it counts as set from outside and survives the init.
            IDataFormatInfo* after = read->getColorDataFormatInfo(0);
            if (std::string(name) == "qoi") {
                EXPECT_EQ(nullptr, after) << encoding;
            } else {
                ASSERT_NE(nullptr, after) << encoding;
                EXPECT_EQ(std::string("qoix"), after->getFormatName().getData());
            }
            read->release();
        }
    }
    image->release();
}

// The info's copy of the original file stands for the pixels; "data" stays
// empty.
TEST(ImageSerializationNative, OriginalFile)
{
    PictureSetup setup;
    if (!hasImageCodec("png")) {
        GTEST_SKIP() << "needs the image loaders";
    }
    IImage* image = newPatternImage(5, 3, VEK_PIXEL_FORMAT_RGBA_32, 4);
    Array<unsigned char> file;
    // The PNG bytes are made from the very image that is stored, so pixels decoded from them on
    // reading can be compared with the image's own.
    ASSERT_EQ(1, vek_exportToData(IImage::getClassGUIDStatic(), image, file, String("png"), nullptr));
    INativeFormatInfo* info = newNativeInfo("png", VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE);
    info->setOriginalFile(file);
    giveColorInfo(image, info);
    EXPECT_EQ(0u, jsonArray(savedText(image, "json"), "data").size());
    for (const char* encoding : kEncodings) {
        IImage* read = asImage(reload(image, encoding));
        ASSERT_NE(nullptr, read) << encoding;
        EXPECT_EQ(pixelRows(image), pixelRows(read)) << encoding;
        read->release();
    }
    image->release();
}

// A file beside the stream: written when the serializer saves deferred
// files and the info is not read-only, read from the stream's directory.
TEST(ImageSerializationNative, FileBesideTheStream)
{
    PictureSetup setup;
    if (!hasImageCodec("png")) {
        GTEST_SKIP() << "needs the image loaders";
    }
    TemporaryDirectory directory("vek_image_files");
    // File names are appended to this directory string without a separator, so it has to end with
    // one.
    const String base(directory.directory().c_str());
    IImage* image = newPatternImage(6, 5, VEK_PIXEL_FORMAT_RGBA_32, 8);
    INativeFormatInfo* info = newNativeInfo("png", VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
    info->setContentFilePath(String("pic.png"));
    giveColorInfo(image, info);

    Array<unsigned char> bytes;
    // The fourth argument asks for deferred files. Here it is 0 and in the next save it is 1 with
    // a read-only info, and neither may create the file. Both checks have to come before the loop
    // below, which does write pic.png and leaves it there.
    ASSERT_EQ(1, vek_saveToData(image, bytes, String("vbf"), 0, base));
    EXPECT_FALSE(holds(directory, "pic.png"));
    info->setContentReadOnly(1);
    ASSERT_EQ(1, vek_saveToData(image, bytes, String("vbf"), 1, base));
    EXPECT_FALSE(holds(directory, "pic.png"));
    // With the flag cleared, the reloads may write pic.png, which the read then needs to find its
    // pixels.
    info->setContentReadOnly(0);
    for (const char* encoding : kEncodings) {
        IImage* read = asImage(reload(image, encoding, directory.directory()));
        ASSERT_NE(nullptr, read) << encoding << setup.logText();
        EXPECT_TRUE(holds(directory, "pic.png"));
        EXPECT_EQ(pixelRows(image), pixelRows(read)) << encoding;
        read->release();
    }

    // The file holds another size now: kept as imported, or refused.
    IImage* other = newPatternImage(4, 3, VEK_PIXEL_FORMAT_RGBA_32, 50);
    ASSERT_EQ(1, vek_exportToFile(IImage::getClassGUIDStatic(), other, String((directory.directory() + "pic.png").c_str()),
                                  String("png"), nullptr));
    // Read-only again, so that the next saves leave the 4x3 file alone instead of replacing it
    // with the 6x5 pixels. The stream then records 6x5 while the file holds 4x3.
    info->setContentReadOnly(1);
    bytes.clear();
    ASSERT_EQ(1, vek_saveToData(image, bytes, String("vbf"), 1, base));
    EXPECT_EQ(nullptr, vek_loadFromData(bytes, String("vbf"), base));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to convert native image content: the imported image "
                                                      "is 4x3, the stored one 6x5"));
    // With this flag the size in the file wins: the same mismatch that was just refused now loads
    // as a 4x3 image that still carries its png info.
    info->setKeepNative(1);
    bytes.clear();
    ASSERT_EQ(1, vek_saveToData(image, bytes, String("vbf"), 1, base));
    IImage* kept = asImage(vek_loadFromData(bytes, String("vbf"), base));
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(4u, kept->getWidth());
    EXPECT_EQ(3u, kept->getHeight());
    EXPECT_EQ(pixelRows(other), pixelRows(kept));
    IDataFormatInfo* keptInfo = kept->getColorDataFormatInfo(0);
    ASSERT_NE(nullptr, keptInfo);
    EXPECT_EQ(std::string("png"), keptInfo->getFormatName().getData());
    kept->release();
    other->release();

    // Without the file the read fails.
    unlink((directory.directory() + "pic.png").c_str());
    EXPECT_EQ(nullptr, vek_loadFromData(bytes, String("vbf"), base));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to deserialize color image from physical file " +
                                                      directory.directory() + "pic.png with format: png"));
    image->release();
}

// Every row gets the same leading bytes, placed by the image's pitch so that row padding is
// respected. p_row must not be longer than the pitch; bytes after it keep the pattern.
IImage* imageWithBytes(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format, const std::vector<uint8_t>& p_row)
{
    IImage* image = newPatternImage(p_width, p_height, p_format);
    uint8_t* bytes = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (uint32_t row = 0; row < p_height; ++row) {
        std::memcpy(bytes + size_t(row) * image->getPitch(), p_row.data(), p_row.size());
    }
    return image;
}

// Channels widen to 16 bits and narrow to the destination's width; bytes
// of the destination's rows that no channel writes become 0.
TEST(ImageSerializationNative, QoixTransfer)
{
    PictureSetup setup;
    // Both rows of a 2x2 image use the one source row, and the expected row lists just the bytes
    // to compare.
    struct Case {
        PixelFormatEnum m_source;
        std::vector<uint8_t> m_sourceRow;
        PixelFormatEnum m_destination;
        std::vector<uint8_t> m_expectedRow;
    };
    // Grey is copied to red, green and blue, and a missing alpha becomes 0xFF. Narrowing 0x1234 to
    // 8 bits gives 0x12. One-bit pixels start at the top bit: 0x40 is 01 followed by unused bits,
    // so it widens to 0 and 0xFF, while FF 0 0 and 7F 9 9 become 1 and 0, packed as 0x80.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_8, {0x80, 0x01}, VEK_PIXEL_FORMAT_RGBA_32, {0x80, 0x80, 0x80, 0xFF, 1, 1, 1, 0xFF}},
        {VEK_PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4, 5, 6, 7, 8}, VEK_PIXEL_FORMAT_BGRA_32, {3, 2, 1, 4, 7, 6, 5, 8}},
        {VEK_PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4, 5, 6, 7, 8}, VEK_PIXEL_FORMAT_RGBX_32, {1, 2, 3, 0, 5, 6, 7, 0}},
        {VEK_PIXEL_FORMAT_RGB_24, {0xFF, 0, 0, 0x7F, 9, 9}, VEK_PIXEL_FORMAT_LUMINANCE_1, {0x80}},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_BE, {0x12, 0x34, 0xAB, 0xCD}, VEK_PIXEL_FORMAT_LUMINANCE_16_LE,
         {0x34, 0x12, 0xCD, 0xAB}},
        {VEK_PIXEL_FORMAT_LUMINANCE_1, {0x40}, VEK_PIXEL_FORMAT_LUMINANCE_8, {0, 0xFF}},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_BE, {0x12, 0x34, 0xAB, 0xCD}, VEK_PIXEL_FORMAT_LUMINANCE_8, {0x12, 0xAB}},
    };
    for (const Case& item : cases) {
        IImage* source = imageWithBytes(2, 2, item.m_source, item.m_sourceRow);
        // The destination starts with a pattern instead of zeros, so a byte the transfer should
        // clear, such as the fourth one of RGBX, can be told from one it left alone.
        IImage* destination = newPatternImage(2, 2, item.m_destination, 99);
        ASSERT_EQ(1, vek_transferQoixPixels(source, destination)) << item.m_source << " " << item.m_destination;
        const uint8_t* bytes = static_cast<const uint8_t*>(destination->getData());
        for (uint32_t row = 0; row < 2; ++row) {
            // Rows are found by the destination's pitch, and the comparison ends with the expected
            // bytes, so padding beyond them is not checked.
            EXPECT_EQ(item.m_expectedRow, std::vector<uint8_t>(bytes + row * destination->getPitch(),
                                                                bytes + row * destination->getPitch() +
                                                                    item.m_expectedRow.size()))
                << item.m_source << " " << item.m_destination << " row " << row;
        }
        source->release();
        destination->release();
    }
    // Refused: other sizes, layouts qoix cannot hold, images without data.
    IImage* source = newPatternImage(2, 2, VEK_PIXEL_FORMAT_RGBA_32);
    // Each of these is tried in both directions against the 2x2 source. The 0x0 image has no
    // pixels and also differs in size.
    const std::vector<IImage*> refused = {newPatternImage(3, 2, VEK_PIXEL_FORMAT_RGBA_32),
                                          newPatternImage(2, 2, VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT),
                                          newPatternImage(2, 2, VEK_PIXEL_FORMAT_YUV_I420),
                                          newPatternImage(0, 0, VEK_PIXEL_FORMAT_RGBA_32)};
    for (IImage* destination : refused) {
        // The snapshot shows that a refused transfer leaves its destination as it was, with no
        // partly written rows.
        const std::vector<uint8_t> before = pixelRows(destination);
        EXPECT_EQ(0, vek_transferQoixPixels(source, destination)) << destination->getFormat();
        EXPECT_EQ(0, vek_transferQoixPixels(destination, source)) << destination->getFormat();
        EXPECT_EQ(before, pixelRows(destination));
        destination->release();
    }
    source->release();
}

// Single images in files of their own: "rmg" is raw, "vmg" vbf.
TEST(ImageSerializationNative, ImageFiles)
{
    PictureSetup setup;
    TemporaryDirectory directory("vek_image_files");
    for (const char* name : {"image.rmg", "image.vmg"}) {
        IImage* image = newPatternImage(7, 3, VEK_PIXEL_FORMAT_RGB_24, 21);
        // The pixels go through compression here, so the read has to decompress them before the
        // rows can match.
        giveColorInfo(image, newCompressionInfo("zip"));
        const String path((directory.directory() + name).c_str());
        ASSERT_EQ(1, vek_saveToFile(image, path, String(), 0, String()));
        IImage* read = asImage(vek_loadFromFile(path, String(), String()));
        ASSERT_NE(nullptr, read) << name;
        EXPECT_EQ(pixelRows(image), pixelRows(read));
        read->release();
        image->release();
    }
    // Each extension names its encoding: a raw file is no vbf file.
    rename((directory.directory() + "image.rmg").c_str(), (directory.directory() + "image.vmg").c_str());
    EXPECT_EQ(nullptr, vek_loadFromFile(String((directory.directory() + "image.vmg").c_str()), String(), String()));
}

}  // namespace test_image_serialization_native

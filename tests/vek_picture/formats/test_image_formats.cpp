// Image loading and saving through the registry: every saver with its
// loader, the format names, the options and conversions of the savers, what
// a failed save leaves behind, and bad input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_picture/formats/vek_test_image_files.h"
#include "vek_picture/qoix/vek_qoix.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_formats {

using namespace vek;
using namespace vek_test;

namespace {

// The image as RGBA_32 rows (a new image converted from it).
std::vector<uint8_t> asRgba(const IImage* p_image)
{
    IImage* rgba = vek_createObject<IImage>();
    // RGBA_32 is the common ground for comparing images of different formats. It keeps 8 bits per
    // sample, so 16-bit sources are compared at that depth.
    rgba->init(p_image->getWidth(), p_image->getHeight(), 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
               VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_TRUE(p_image->convert(0, 0, 0, rgba, 0, 0));
    // The rows are copied out before the image is released.
    std::vector<uint8_t> rows = packedRows(rgba);
    rgba->release();
    return rows;
}

int largestDifference(const std::vector<uint8_t>& p_a, const std::vector<uint8_t>& p_b)
{
    EXPECT_EQ(p_a.size(), p_b.size());
    int largest = 0;
    // Stops at the shorter vector, so a size mismatch is reported above without reading past an
    // end.
    for (size_t index = 0; index < p_a.size() && index < p_b.size(); ++index) {
        const int difference = p_a[index] > p_b[index] ? p_a[index] - p_b[index] : p_b[index] - p_a[index];
        largest = difference > largest ? difference : largest;
    }
    return largest;
}

size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

const PixelFormatEnum kEightBitFormats[] = {VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16,
                                            VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGBA_32};

// One trip through a saver and its loader: the format name, the pixel format of the source and the
// pixel format the loader must return, which differs where the file cannot hold the source's
// layout.
struct RoundTrip {
    const char* m_format;
    PixelFormatEnum m_source;
    PixelFormatEnum m_loaded;
    // Largest sample difference after both went to RGBA_32.
    int m_tolerance;
};

}  // namespace

TEST(ImageFormats, EverySaverWithItsLoader)
{
    PictureSetup setup;
    // A tolerance of 0 means that nothing is lost at 8 bits; JPEG is lossy and gets a margin. QOI
    // holds 3 or 4 channels of 8 bits, so grey comes back as RGB, grey with alpha as RGBA, and
    // 16-bit samples at 8 bits. QOIX keeps grey and 16-bit layouts, but BGR_24 returns in RGB
    // order.
    const RoundTrip cases[] = {
        {"png", VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_LUMINANCE_8, 0},
        {"png", VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, 0},
        {"png", VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGB_24, 0},
        {"png", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 0},
        {"tga", VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_LUMINANCE_8, 0},
        {"tga", VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGB_24, 0},
        {"tga", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 0},
        {"bmp", VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_RGB_24, 0},
        {"bmp", VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGB_24, 0},
        {"bmp", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 0},
        // stb's JPEG writer always writes three components.
        {"jpg", VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_RGB_24, 12},
        {"jpg", VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGB_24, 24},
        {"qoi", VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGB_24, 0},
        {"qoi", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 0},
        {"qoi", VEK_PIXEL_FORMAT_RGB_48_LE, VEK_PIXEL_FORMAT_RGB_24, 0},
        {"qoi", VEK_PIXEL_FORMAT_RGBA_64_LE, VEK_PIXEL_FORMAT_RGBA_32, 0},
        {"qoi", VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_RGB_24, 0},
        {"qoi", VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, VEK_PIXEL_FORMAT_RGBA_32, 0},
        {"qoi", VEK_PIXEL_FORMAT_BGRA_32, VEK_PIXEL_FORMAT_RGBA_32, 0},
        {"qoix", VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_LUMINANCE_8, 0},
        {"qoix", VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, 0},
        {"qoix", VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGB_24, 0},
        {"qoix", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 0},
        {"qoix", VEK_PIXEL_FORMAT_LUMINANCE_16_LE, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 0},
        {"qoix", VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_32_LE, VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_32_LE, 0},
        {"qoix", VEK_PIXEL_FORMAT_RGB_48_LE, VEK_PIXEL_FORMAT_RGB_48_LE, 0},
        {"qoix", VEK_PIXEL_FORMAT_RGBA_64_LE, VEK_PIXEL_FORMAT_RGBA_64_LE, 0},
        {"qoix", VEK_PIXEL_FORMAT_BGR_24, VEK_PIXEL_FORMAT_RGB_24, 0},
    };
    TemporaryDirectory directory;
    for (const RoundTrip& test : cases) {
        SCOPED_TRACE(std::string(test.m_format) + " from format " + std::to_string(test.m_source));
        // An RGB_24 row of 13 pixels is 39 bytes, not a multiple of 4, so formats that pad their
        // rows, such as BMP, have padding to write and skip.
        IImage* source = makeImage(test.m_source, 13, 7);
        const std::string path = directory.file(std::string("picture.") + test.m_format);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(exportData(source, bytes, test.m_format));
        ASSERT_TRUE(exportFile(source, path, test.m_format));
        // Saving to a file and saving to data must produce the same bytes.
        EXPECT_EQ(bytes, readFile(path));
        for (IImage* loaded : {importData(bytes, test.m_format), importFile(path, test.m_format)}) {
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(13u, loaded->getWidth());
            EXPECT_EQ(7u, loaded->getHeight());
            EXPECT_EQ(test.m_loaded, loaded->getFormat());
            EXPECT_EQ(VEK_COLOR_SPACE_RGB, loaded->getColorSpace());
            EXPECT_EQ(nullptr, loaded->getPalette());
            EXPECT_LE(largestDifference(asRgba(source), asRgba(loaded)), test.m_tolerance);
            // Where neither format nor samples should change, the original bytes are compared too.
            // The RGBA_32 comparison alone could miss a wrong low byte in a 16-bit sample.
            if (test.m_loaded == test.m_source && test.m_tolerance == 0) {
                EXPECT_EQ(packedRows(source), packedRows(loaded));
            }
            loaded->release();
        }
        source->release();
    }
    // No temporary file may remain beside the saved pictures. Collecting the names, rather than
    // counting them, shows the leftovers when the check fails.
    EXPECT_EQ(std::vector<std::string>{}, [&] {
        std::vector<std::string> left;
        for (const std::string& name : directory.entries()) {
            if (name.find(".tmp") != std::string::npos) {
                left.push_back(name);
            }
        }
        return left;
    }());
}

TEST(ImageFormats, HdrKeepsFloats)
{
    PictureSetup setup;
    // Two channels would go through LUMINANCE_ALPHA_64_LE_FLOAT, which the
    // image's convert does not write.
    const PixelFormatEnum sources[] = {VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_RGBA_32,
                                       VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT};
    for (PixelFormatEnum format : sources) {
        SCOPED_TRACE(format);
        IImage* source = makeImage(format, 5, 3);
        if (format == VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT) {
            // Writes into the image's own pixels. The values go well beyond 1, the 45th being
            // 0.125 + 44 * 0.75 = 33.125, so a saver that clamps to the range 0 to 1 would fail
            // the comparison.
            float* values = const_cast<float*>(static_cast<const float*>(source->getData()));
            for (size_t index = 0; index < source->getDataSize() / 4; ++index) {
                values[index] = 0.125f + float(index) * 0.75f;
            }
        }
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(exportData(source, bytes, "hdr"));
        IImage* loaded = importData(bytes, "hdr");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, loaded->getFormat());
        EXPECT_EQ(5u * 12u, loaded->getPitch());
        // Radiance keeps 8 bits of mantissa: compare as floats to 1%.
        IImage* expected = vek_createObject<IImage>();
        // A pitch of 60 is exactly 5 pixels of 12 bytes, the same as the loaded image, so one
        // index can run over both buffers without meeting padding.
        expected->init(5, 3, 60, VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        ASSERT_TRUE(source->convert(0, 0, 0, expected, 0, 0));
        const float* want = static_cast<const float*>(expected->getData());
        const float* got = static_cast<const float*>(loaded->getData());
        for (size_t index = 0; index < 5 * 3 * 3; ++index) {
            // The small constant leaves some room where the expected sample is 0 and 1% of it
            // would be 0 as well.
            EXPECT_NEAR(want[index], got[index], want[index] * 0.01f + 1e-6f) << index;
        }
        expected->release();
        loaded->release();
        source->release();
    }
}

TEST(ImageFormats, LoadedLayoutsAndFormatNames)
{
    PictureSetup setup;
    IImage* grey = makeImage(VEK_PIXEL_FORMAT_LUMINANCE_8, 3, 2);
    std::vector<uint8_t> png;
    ASSERT_TRUE(exportData(grey, png, "png"));
    IImage* loaded = importData(png, "???");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(VEK_PIXEL_FORMAT_LUMINANCE_8, loaded->getFormat());
    // A row of 3 bytes is held at a pitch of 16, so the pixels have to be compared through
    // packedRows.
    EXPECT_EQ(16u, loaded->getPitch());
    EXPECT_EQ(packedRows(grey), packedRows(loaded));
    loaded->release();

    // Names the loaders ignore except for "hdr" and emptiness.
    for (const char* name : {"pic", "jpeg", "bmp"}) {
        // These are PNG bytes under other names: the content decides, not the name.
        loaded = importData(png, name);
        EXPECT_NE(loaded, nullptr) << name;
        if (loaded != nullptr) {
            loaded->release();
        }
    }
    // None of the next three failures may add to the log. "" and "PNG" are not registered, while
    // "hdr" does reach a loader, which rejects the PNG bytes.
    const size_t logged = setup.logText().size();
    EXPECT_EQ(nullptr, importData(png, ""));
    EXPECT_EQ(nullptr, importData(png, "PNG"));
    EXPECT_EQ(nullptr, importData(png, "hdr"));
    EXPECT_EQ(logged, setup.logText().size());

    TemporaryDirectory directory;
    const std::string path = directory.file("grey.png");
    writeFile(path, png);
    EXPECT_EQ(nullptr, importFile(path, "???"));
    loaded = importFile(path, "jpeg");
    EXPECT_NE(nullptr, loaded);
    if (loaded != nullptr) {
        loaded->release();
    }

    std::vector<uint8_t> bytes;
    // "jpeg" and "psd" can only be loaded, and "PNG" is not registered in any case.
    EXPECT_FALSE(exportData(grey, bytes, "jpeg"));
    EXPECT_FALSE(exportData(grey, bytes, "PNG"));
    EXPECT_FALSE(exportData(grey, bytes, "psd"));
    // A refused save leaves the array as it was.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(exportFile(grey, directory.file("a.jpeg"), "jpeg"));
    EXPECT_TRUE(exportData(grey, bytes, "jpg"));
    grey->release();
}

TEST(ImageFormats, QoixLoadsExactRowsAndLittleEndianSamples)
{
    PictureSetup setup;
    IImage* grey = makeImage(VEK_PIXEL_FORMAT_LUMINANCE_8, 3, 2);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(exportData(grey, bytes, "qoix"));
    IImage* loaded = importData(bytes, "qoix");
    ASSERT_NE(loaded, nullptr);
    // The QOIX loader keeps rows at their exact length, 3 bytes here, where the PNG above was
    // given a pitch of 16.
    EXPECT_EQ(3u, loaded->getPitch());
    EXPECT_EQ(packedRows(grey), packedRows(loaded));
    loaded->release();
    // The two formats are not interchangeable, although the names differ by one letter.
    EXPECT_EQ(nullptr, importData(bytes, "qoi"));
    grey->release();

    // The file's big-endian samples read back as the same little-endian values.
    const uint16_t samples[] = {0x0102, 0xA0B0, 0xFFFF, 0x0000, 0x1234, 0x8001, 0x00FF, 0xFF00};
    // 2 x 1 pixels with 4 channels of 16 bits, which makes the 8 samples above.
    qoix_desc description = {2, 1, 4, 16, 1};
    std::vector<uint8_t> bigEndian;
    for (uint16_t sample : samples) {
        // High byte first, so 0x0102 goes in as 01 02. Samples such as 0x00FF and 0xFF00 would
        // reveal swapped bytes.
        bigEndian.push_back(uint8_t(sample >> 8));
        bigEndian.push_back(uint8_t(sample));
    }
    size_t size = 0;
    void* file = qoix_encode(bigEndian.data(), &description, &size);
    ASSERT_NE(file, nullptr);
    loaded = importData(std::vector<uint8_t>(static_cast<uint8_t*>(file), static_cast<uint8_t*>(file) + size), "qoix");
    // The encoder's buffer belongs to the caller. It can be freed here because importData was
    // given a copy.
    free(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGBA_64_LE, loaded->getFormat());
    EXPECT_EQ(16u, loaded->getPitch());
    const uint8_t* data = static_cast<const uint8_t*>(loaded->getData());
    for (size_t index = 0; index < 8; ++index) {
        // Joins the low and the high byte by hand, so the check does not depend on the byte order
        // of the machine running it: 0x0102 must be stored as 02 01.
        EXPECT_EQ(samples[index], uint16_t(data[index * 2] | data[index * 2 + 1] << 8)) << index;
    }
    loaded->release();

    IImage* floats = makeImage(VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, 2, 2);
    // The 5 is a marker: it must still be the only content after the refused save.
    std::vector<uint8_t> kept = {5};
    EXPECT_FALSE(exportData(floats, kept, "qoix"));
    TemporaryDirectory directory;
    EXPECT_FALSE(exportFile(floats, directory.file("f.qoix"), "qoix"));
    EXPECT_EQ(std::vector<uint8_t>{5}, kept);
    // One line from saving to data and one from saving to a file.
    EXPECT_EQ(2u, countOf(setup.logText(), "Unable to save qoix image: unsupported integer pixel layout"));
    floats->release();
}

TEST(ImageFormats, PaddedRowsSaveAsTheirPixels)
{
    PictureSetup setup;
    // Both images have rows of 15 bytes of pixels; one adds 17 bytes of padding to reach a pitch
    // of 32.
    IImage* padded = makeImage(VEK_PIXEL_FORMAT_RGB_24, 5, 4, 32);
    IImage* tight = makeImage(VEK_PIXEL_FORMAT_RGB_24, 5, 4, 15);
    // The comparison below means something only if both images hold the same pixels.
    ASSERT_EQ(packedRows(padded), packedRows(tight));
    for (const char* format : {"png", "bmp", "tga", "jpg", "qoi", "qoix"}) {
        SCOPED_TRACE(format);
        std::vector<uint8_t> fromPadded;
        std::vector<uint8_t> fromTight;
        ASSERT_TRUE(exportData(padded, fromPadded, format));
        ASSERT_TRUE(exportData(tight, fromTight, format));
        // Equal files show that the savers follow the pitch and write no padding bytes as pixels.
        EXPECT_EQ(fromTight, fromPadded);
    }
    padded->release();
    tight->release();
}

TEST(ImageFormats, JpegQualityComesFromJpegFormatInfoOnly)
{
    PictureSetup setup;
    IImage* image = makeImage(VEK_PIXEL_FORMAT_RGB_24, 32, 16);
    IJpegFormatInfo* jpeg = vek_createObject<IJpegFormatInfo>();
    // A format info that is not the JPEG one, to show that the saver disregards it.
    INativeFormatInfo* other = vek_createObject<INativeFormatInfo>();
    ASSERT_NE(jpeg, nullptr);
    ASSERT_NE(other, nullptr);
    std::vector<uint8_t> plain;
    std::vector<uint8_t> withOther;
    std::vector<uint8_t> at80;
    std::vector<uint8_t> at95;
    std::vector<uint8_t> at20;
    ASSERT_TRUE(exportData(image, plain, "jpg"));
    ASSERT_TRUE(exportData(image, withOther, "jpg", other));
    jpeg->setQuality(80);
    // The same info object is changed and passed again, so the quality has to be read at each
    // save.
    ASSERT_TRUE(exportData(image, at80, "jpg", jpeg));
    jpeg->setQuality(95);
    ASSERT_TRUE(exportData(image, at95, "jpg", jpeg));
    jpeg->setQuality(20);
    ASSERT_TRUE(exportData(image, at20, "jpg", jpeg));
    // Without a format info, or with one of another kind, the quality is 80.
    EXPECT_EQ(at80, plain);
    EXPECT_EQ(at80, withOther);
    EXPECT_GT(at95.size(), at80.size());
    EXPECT_LT(at20.size(), at80.size());
    jpeg->release();
    other->release();
    image->release();
}

TEST(ImageFormats, QoiSaverConvertsOrRefusesByChannels)
{
    PictureSetup setup;
    IImage* deep = makeImage(VEK_PIXEL_FORMAT_RGB_48_LE, 4, 3);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(exportData(deep, bytes, "qoi"));
    // A QOI header is 14 bytes long, and the reads below need all of it.
    ASSERT_GE(bytes.size(), 14u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "qoif", 4));
    // Byte 12 is the channel count, 3 for RGB, and byte 13 the colour space.
    EXPECT_EQ(3, bytes[12]);
    EXPECT_EQ(1, bytes[13]);
    IImage* loaded = importData(bytes, "qoi");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, loaded->getFormat());
    EXPECT_EQ(asRgba(deep), asRgba(loaded));
    loaded->release();
    deep->release();

    // Grey at 16 bits is refused, while the round trips above save 8-bit grey by widening it to
    // RGB.
    IImage* wideGrey = makeImage(VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 4, 3);
    std::vector<uint8_t> kept = {1, 2, 3};
    EXPECT_FALSE(exportData(wideGrey, kept, "qoi"));
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), kept);
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to save unsupported number of channels: 1"));
    wideGrey->release();
}

TEST(ImageFormats, SaversToDataChangeTheArrayOnlyOnSuccess)
{
    PictureSetup setup;
    IImage* image = makeImage(VEK_PIXEL_FORMAT_RGBA_32, 6, 5);
    // Never given to init, so it has no pixels and every saver must refuse it.
    IImage* empty = vek_createObject<IImage>();
    std::vector<uint8_t> alone;
    // The bytes of the file by itself, as the reference for the saves into arrays that already
    // have contents.
    ASSERT_TRUE(exportData(image, alone, "png"));

    // stb writes the file alone, whatever the array held before.
    std::vector<uint8_t> longer(alone.size() + 500, 0x5A);
    // The array starts 500 bytes longer than the file and must shrink to it, without any 0x5A left
    // at the end.
    ASSERT_TRUE(exportData(image, longer, "png"));
    EXPECT_EQ(alone, longer);
    std::vector<uint8_t> before = {9, 8, 7};
    EXPECT_FALSE(exportData(empty, before, "png"));
    EXPECT_FALSE(exportData(empty, before, "bmp"));
    EXPECT_EQ((std::vector<uint8_t>{9, 8, 7}), before);

    // QOI appends after the array's contents.
    std::vector<uint8_t> qoiAlone;
    ASSERT_TRUE(exportData(image, qoiAlone, "qoi"));
    // The three bytes must stay in front of the file, so a caller who wants only the file has to
    // pass an empty array.
    std::vector<uint8_t> appended = {9, 8, 7};
    ASSERT_TRUE(exportData(image, appended, "qoi"));
    std::vector<uint8_t> expected = {9, 8, 7};
    expected.insert(expected.end(), qoiAlone.begin(), qoiAlone.end());
    EXPECT_EQ(expected, appended);
    EXPECT_FALSE(exportData(empty, before, "qoi"));
    EXPECT_EQ((std::vector<uint8_t>{9, 8, 7}), before);

    // A bound array of another size cannot take the file.
    unsigned char buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Array<unsigned char> bound;
    // The array now works on the caller's 8 bytes. Replacing them, as PNG does, and appending to
    // them, as QOI does, both need another size and must fail.
    bound.attachExternal(buffer, sizeof(buffer));
    for (const char* format : {"png", "qoi"}) {
        // Calls the registry directly, because the array itself has to be the bound one.
        EXPECT_FALSE(vek_exportToData(VEK_IMAGE_CLASS_GUID, image, bound, String(format), nullptr)) << format;
        // The array keeps its size and the buffer its first byte after each failure.
        EXPECT_EQ(8u, bound.m_size);
        EXPECT_EQ(1, buffer[0]);
    }
    empty->release();
    image->release();
}

TEST(ImageFormats, SaversRefuseWhatIsNotAnImage)
{
    PictureSetup setup;
    // A valid object of another class, so a null check alone is not enough to refuse it.
    IJpegFormatInfo* notAnImage = vek_createObject<IJpegFormatInfo>();
    TemporaryDirectory directory;
    for (const char* format : {"png", "jpg", "hdr", "qoi", "qoix"}) {
        SCOPED_TRACE(format);
        std::vector<uint8_t> bytes = {4};
        EXPECT_FALSE(exportData(notAnImage, bytes, format));
        EXPECT_EQ(std::vector<uint8_t>{4}, bytes);
        EXPECT_FALSE(exportData(nullptr, bytes, format));
        EXPECT_FALSE(exportFile(notAnImage, directory.file("x"), format));
        EXPECT_FALSE(exportFile(nullptr, directory.file("x"), format));
    }
    // A refusal must come before any file is created, even a temporary one.
    EXPECT_TRUE(directory.entries().empty());
    const std::string log = setup.logText();
    // One each for "png", "jpg", "hdr" and "qoi"; "qoix" reports the same mistake with its own
    // line, counted below.
    EXPECT_EQ(4u, countOf(log, "Unable to save object that is not an image to data"));
    EXPECT_EQ(4u, countOf(log, "Unable to save NULL image to data"));
    EXPECT_EQ(4u, countOf(log, "Unable to save NULL image to file: "));
    // Null and the other object log the same line, which the log collapses.
    EXPECT_EQ(2u, countOf(log, "Unable to save qoix image: unsupported integer pixel layout"));
    notAnImage->release();
}

TEST(ImageFormats, FailedFileSaveKeepsTheOldFile)
{
    PictureSetup setup;
    TemporaryDirectory directory;
    IImage* image = makeImage(VEK_PIXEL_FORMAT_RGB_24, 4, 4);
    IImage* empty = vek_createObject<IImage>();
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    for (const char* format : {"png", "bmp", "tga", "jpg", "hdr", "qoi", "qoix"}) {
        SCOPED_TRACE(format);
        const std::string path = directory.file(std::string("keep.") + format);
        writeFile(path, old);
        // Sets the mode explicitly, since the mode of a new file depends on the umask. The save
        // that follows must carry it over to the new contents.
        chmod(path.c_str(), 0640);
        // The image has no pixels, so the save fails and the old bytes must still be there.
        EXPECT_FALSE(exportFile(empty, path, format));
        EXPECT_EQ(old, readFile(path));
        ASSERT_TRUE(exportFile(image, path, format));
        EXPECT_NE(old, readFile(path));
        struct stat status;
        ASSERT_EQ(0, stat(path.c_str(), &status));
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky.
        EXPECT_EQ(0640u, status.st_mode & 07777);
    }
    // Seven formats and seven files: neither the failed nor the successful saves left anything
    // else.
    EXPECT_EQ(7u, directory.entries().size());
    EXPECT_FALSE(exportFile(image, directory.file("missing/picture.png"), "png"));
    // The target is the directory itself, which a save can neither open for writing nor replace
    // with a file.
    EXPECT_FALSE(exportFile(image, directory.path(), "png"));
    EXPECT_FALSE(exportFile(image, directory.path(), "qoi"));
    EXPECT_FALSE(exportFile(image, directory.path(), "qoix"));
    // The failed saves added no entry either.
    EXPECT_EQ(7u, directory.entries().size());
    empty->release();
    image->release();
}

TEST(ImageFormats, BadInputFailsCleanly)
{
    PictureSetup setup;
    IImage* image = makeImage(VEK_PIXEL_FORMAT_RGBA_32, 9, 9);
    TemporaryDirectory directory;
    std::vector<uint8_t> garbage(300);
    for (size_t index = 0; index < garbage.size(); ++index) {
        // A fixed pattern, so a failure can be repeated. Values wrap at 256: index 3 gives 3 * 97
        // + 13 = 304, stored as 48.
        garbage[index] = uint8_t(index * 97 + 13);
    }
    for (const char* format : {"png", "bmp", "tga", "jpg", "hdr", "qoi", "qoix"}) {
        SCOPED_TRACE(format);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(exportData(image, bytes, format));
        // Half the file, its first 10 bytes, bytes that were never a picture, and nothing at all.
        std::vector<std::vector<uint8_t>> inputs = {
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2),
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10), garbage, {}};
        // A header that promises far more than the bytes hold.
        std::vector<uint8_t> bigger = bytes;
        if (std::string(format) == "qoi" || std::string(format) == "qoix") {
            // In QOI the width starts at byte 4, high byte first, so 9 becomes 0x7F000009.
            bigger[4] = 0x7F;
            inputs.push_back(bigger);
        }
        // A QOI header of 4096 x 4096 pixels, more than its ops can code.
        if (std::string(format) == "qoi") {
            std::vector<uint8_t> unfilled = bytes;
            const uint8_t size[] = {0, 0, 0x10, 0, 0, 0, 0x10, 0};
            // Width and height follow each other from byte 4, high byte first: 00 00 10 00 is
            // 4096.
            std::memcpy(unfilled.data() + 4, size, sizeof(size));
            inputs.push_back(unfilled);
        }
        for (const std::vector<uint8_t>& input : inputs) {
            const std::string path = directory.file(std::string("bad.") + format);
            writeFile(path, input);
            // Each input goes through the named loader from data and from a file, and through the
            // one that recognises the format by itself.
            for (IImage* loaded : {importData(input, format), importFile(path, format), importData(input, "???")}) {
                // stb fills a truncated picture's missing rows for some formats.
                if (loaded != nullptr) {
                    // A picture that does load must still have the width of the original; null is
                    // equally acceptable.
                    EXPECT_EQ(9u, loaded->getWidth());
                    loaded->release();
                }
            }
        }
        EXPECT_EQ(nullptr, importFile(directory.file("missing"), format));
        // A directory can be opened on some systems but not read as a file, so it needs a refusal
        // of its own.
        EXPECT_EQ(nullptr, importFile(directory.path(), format));
        const std::string pipe = directory.file("pipe");
        // The pipe stays in the directory for all formats, and mkfifo fails on a path that exists,
        // so it is made only in the first pass.
        if (access(pipe.c_str(), F_OK) != 0) {
            ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
        }
        // Opening a pipe for reading normally waits for a writer, and there is none here. The
        // loader must refuse it without waiting, or the test would hang.
        EXPECT_EQ(nullptr, importFile(pipe, format));
    }
    // The log is searched once, after all formats, so each message has to appear at least once
    // somewhere in the run.
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to load image from file:"));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to load image (format:png) from data with error:"));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to load image from data"));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to decode qoix image"));
    image->release();
}

}  // namespace test_image_formats

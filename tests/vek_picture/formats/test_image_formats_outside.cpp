// Image files checked against outside tools: ImageMagick writes files from
// raw pixels that our loaders must read back, and decodes our saved files
// (qoiconv first for QOI) to raw pixels that must match ours.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/picture/vek_i_image.h"
#include "vek_picture/formats/vek_test_image_files.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_formats_outside {

using namespace vek;
using namespace vek_test;

namespace {

// Drives both directions of each format test through files in a temporary directory. For loading,
// a deterministic pattern is written as headerless pixels, converted by ImageMagick, imported and
// compared; for saving, an image of the same pattern is exported, decoded back to headerless
// pixels by the tools and compared. Lossless formats must match byte for byte, while JPEG and HDR
// get a tolerance. Channel counts tie the pieces together, since they index both the ImageMagick
// map names and the expected pixel formats. Each test first checks that the tools exist, because
// every case after that needs them.
constexpr uint32_t kWidth = 13;
constexpr uint32_t kHeight = 7;
// Becomes "13x7" for ImageMagick's -size. Raw input carries no header, so the size has to be given
// on the command line and must match what rawPixels and rawFloats produce.
const std::string kSize = std::to_string(kWidth) + "x" + std::to_string(kHeight);

// ImageMagick's raw pixel maps by channel count.
const char* const kMaps[] = {"", "gray", "graya", "rgb", "rgba"};
// Indexed by channel count like kMaps, so both tables must keep the same order. Entry 0 only fills
// the slot that no case uses.
const PixelFormatEnum kFormats[] = {VEK_PIXEL_FORMAT_NONE, VEK_PIXEL_FORMAT_LUMINANCE_8,
                                    VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, VEK_PIXEL_FORMAT_RGB_24,
                                    VEK_PIXEL_FORMAT_RGBA_32};

// A macro rather than a function because GTEST_SKIP returns from the function it stands in; inside
// a helper it would leave only the helper and the test would run on. The do/while makes it a
// single statement.
#define VEK_SKIP_WITHOUT_TOOLS()                                                                  \
    do {                                                                                          \
        if (!toolExists(kConvert) || !toolExists(kQoiconv)) {                                     \
            GTEST_SKIP() << "needs ImageMagick at " << kConvert << " and qoiconv at " << kQoiconv; \
        }                                                                                         \
    } while (0)

// Raw 8-bit pixels of the pattern.
std::vector<uint8_t> rawPixels(uint32_t p_channels)
{
    // Rows run top to bottom with channels interleaved and no row padding, so channel c of pixel
    // (x, y) is at (y * 13 + x) * p_channels + c. With 3 channels, pixel (2, 1) starts at byte 45.
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            for (uint32_t c = 0; c < p_channels; ++c) {
                raw.push_back(patternByte(x, y, c));
            }
        }
    }
    return raw;
}

int largestDifference(const std::vector<uint8_t>& p_a, const std::vector<uint8_t>& p_b)
{
    // A size mismatch fails the test here but does not stop it; the loop then covers only the
    // common length. Without this check a short or empty decode could return 0 and pass as equal.
    EXPECT_EQ(p_a.size(), p_b.size());
    int largest = 0;
    for (size_t index = 0; index < p_a.size() && index < p_b.size(); ++index) {
        const int difference = p_a[index] > p_b[index] ? p_a[index] - p_b[index] : p_b[index] - p_a[index];
        largest = difference > largest ? difference : largest;
    }
    return largest;
}

std::vector<float> asFloats(const std::vector<uint8_t>& p_bytes)
{
    // Whole floats only: up to three leftover bytes are dropped. The bytes are taken in the
    // machine's own order, which has to agree with the "-endian LSB" given to ImageMagick.
    std::vector<float> values(p_bytes.size() / 4);
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!values.empty()) {
        std::memcpy(values.data(), p_bytes.data(), values.size() * 4);
    }
    return values;
}

void expectNearFloats(const std::vector<float>& p_expected, const std::vector<float>& p_actual)
{
    // Ends this helper on a size mismatch, so the loop can't index past the shorter vector. The
    // calling test still continues and reaches its release.
    ASSERT_EQ(p_expected.size(), p_actual.size());
    for (size_t index = 0; index < p_expected.size(); ++index) {
        // The tolerance allows for Radiance's shared exponent with 8-bit mantissas: when a pixel's
        // largest channel lies between 0.5 and 1, its channels move in steps of 1/256, about
        // 0.004.
        EXPECT_NEAR(p_expected[index], p_actual[index], 0.01f) << index;
    }
}

// Raw floats of an RGB picture with values from 0 to 1 (ImageMagick's
// 16-bit build keeps no more).
std::vector<uint8_t> rawFloats()
{
    std::vector<float> values;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            for (uint32_t c = 0; c < 3; ++c) {
                // Dividing by 256 is exact in a float and keeps the values below 1: byte 255
                // becomes 0.99609375.
                values.push_back(float(patternByte(x, y, c)) / 256.0f);
            }
        }
    }
    // The result is 13 * 7 * 3 = 273 floats, or 1092 bytes, returned as bytes so that it can be
    // written to a file directly.
    std::vector<uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// One load case. m_channels picks the raw input map, m_loadedChannels picks the pixel format our
// loader must report, and m_options go to ImageMagick between input and output.
struct Written {
    const char* m_extension;
    uint32_t m_channels;
    // stb_image gives PSD files 4 channels, opaque when the file has 3.
    uint32_t m_loadedChannels;
    std::vector<std::string> m_options;
};

}  // namespace

TEST(ImageFormatsOutside, OurLoadersReadImageMagickFiles)
{
    VEK_SKIP_WITHOUT_TOOLS();
    PictureSetup setup;
    TemporaryDirectory directory;
    // The PNG colour types are pinned (0 grey, 4 grey with alpha, 2 RGB, 6 RGBA) because
    // ImageMagick otherwise picks a type by the content, and the loaded channel count would no
    // longer be certain.
    const Written cases[] = {
        {"png", 1, 1, {"-define", "png:color-type=0", "-define", "png:bit-depth=8"}},
        {"png", 2, 2, {"-define", "png:color-type=4", "-define", "png:bit-depth=8"}},
        {"png", 3, 3, {"-define", "png:color-type=2", "-define", "png:bit-depth=8"}},
        {"png", 4, 4, {"-define", "png:color-type=6", "-define", "png:bit-depth=8"}},
        {"bmp", 3, 3, {}},
        // ImageMagick marks the row order only when asked.
        {"tga", 3, 3, {"-orient", "TopLeft"}},
        {"tga", 4, 4, {"-orient", "TopLeft"}},
        {"ppm", 3, 3, {}},
        {"pgm", 1, 1, {}},
        {"pnm", 3, 3, {}},
        {"psd", 3, 4, {}},
    };
    for (const Written& test : cases) {
        SCOPED_TRACE(std::string(test.m_extension) + " of " + std::to_string(test.m_channels) + " channels");
        const std::vector<uint8_t> raw = rawPixels(test.m_channels);
        const std::string rawPath = directory.file("in.raw");
        const std::string path = directory.file(std::string("in.") + test.m_extension);
        writeFile(rawPath, raw);
        // Size and depth come before the input since they describe how to read the raw bytes.
        std::vector<std::string> arguments = {kConvert, "-size", kSize, "-depth", "8",
                                              std::string(kMaps[test.m_channels]) + ":" + rawPath};
        // The options must follow the input and precede the output path: -orient changes the image
        // already read, and the defines have to be set before it is written.
        arguments.insert(arguments.end(), test.m_options.begin(), test.m_options.end());
        arguments.push_back(path);
        ASSERT_TRUE(runTool(arguments));
        IImage* loaded = importFile(path, test.m_extension);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(kFormats[test.m_loadedChannels], loaded->getFormat());
        std::vector<uint8_t> expected;
        // Copies one pixel per step and adds an opaque alpha where the loader widens. For PSD,
        // each r, g, b becomes r, g, b, 255, so 273 raw bytes become 364 expected ones.
        for (size_t at = 0; at < raw.size(); at += test.m_channels) {
            expected.insert(expected.end(), raw.begin() + long(at), raw.begin() + long(at + test.m_channels));
            if (test.m_loadedChannels > test.m_channels) {
                expected.push_back(255);
            }
        }
        EXPECT_EQ(expected, packedRows(loaded));
        loaded->release();
    }
}

// Feeds samples whose low byte is not zero, so that dropping the low byte can be told from
// rounding. A value of 84 gets the low byte 84 * 3 + 1 = 253, making 21757; rounding to 8 bits by
// dividing by 257 would give 85, while the test demands 84.
TEST(ImageFormatsOutside, SixteenBitPngAndPnmLoadAsHighBytes)
{
    VEK_SKIP_WITHOUT_TOOLS();
    PictureSetup setup;
    TemporaryDirectory directory;
    const char* const colorTypes[] = {"", "0", "4", "2", "6"};
    struct Deep {
        const char* m_extension;
        uint32_t m_channels;
    };
    const Deep cases[] = {{"png", 1}, {"png", 2}, {"png", 3}, {"png", 4}, {"pgm", 1}, {"ppm", 3}};
    for (const Deep& test : cases) {
        SCOPED_TRACE(std::string(test.m_extension) + " of " + std::to_string(test.m_channels) + " channels");
        std::vector<uint8_t> raw;
        std::vector<uint8_t> high;
        for (uint8_t value : rawPixels(test.m_channels)) {
            // High byte first, matching "-endian MSB" in the command below.
            raw.push_back(value);
            raw.push_back(uint8_t(value * 3 + 1));
            high.push_back(value);
        }
        const std::string rawPath = directory.file("in16.raw");
        const std::string path = directory.file(std::string("in16.") + test.m_extension);
        writeFile(rawPath, raw);
        std::vector<std::string> arguments = {kConvert, "-size", kSize, "-depth", "16", "-endian", "MSB",
                                              std::string(kMaps[test.m_channels]) + ":" + rawPath};
        // Only PNG needs its type and depth fixed; for the other two the extension sets the
        // channels. The 16-bit define keeps ImageMagick from writing a shallower file.
        if (std::string(test.m_extension) == "png") {
            arguments.insert(arguments.end(), {"-define", std::string("png:color-type=") + colorTypes[test.m_channels],
                                               "-define", "png:bit-depth=16"});
        }
        arguments.push_back(path);
        ASSERT_TRUE(runTool(arguments));
        // Goes through the in-memory import, where the 8-bit test above loads by path.
        IImage* loaded = importData(readFile(path), test.m_extension);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(kFormats[test.m_channels], loaded->getFormat());
        EXPECT_EQ(high, packedRows(loaded));
        loaded->release();
    }
}

TEST(ImageFormatsOutside, JpegAndHdrFromImageMagickWithinTolerance)
{
    VEK_SKIP_WITHOUT_TOOLS();
    PictureSetup setup;
    TemporaryDirectory directory;
    // JPEG: against ImageMagick's own decode of the same file; the two
    // decoders may round their transforms differently by a few steps.
    for (uint32_t channels : {1u, 3u}) {
        SCOPED_TRACE(channels);
        const std::string rawPath = directory.file("in.raw");
        const std::string path = directory.file("in.jpg");
        const std::string decoded = directory.file("decoded.raw");
        writeFile(rawPath, rawPixels(channels));
        ASSERT_TRUE(runTool({kConvert, "-size", kSize, "-depth", "8", std::string(kMaps[channels]) + ":" + rawPath,
                             "-quality", "90", path}));
        // No -size here, since the JPEG header has it. Decoding the same file leaves the
        // compression loss out of the comparison, so a tolerance of 3 is enough despite quality
        // 90.
        ASSERT_TRUE(runTool({kConvert, path, "-depth", "8", std::string(kMaps[channels]) + ":" + decoded}));
        IImage* loaded = importFile(path, "jpg");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(kFormats[channels], loaded->getFormat());
        EXPECT_LE(largestDifference(readFile(decoded), packedRows(loaded)), 3);
        loaded->release();
    }

    const std::vector<uint8_t> floats = rawFloats();
    const std::string rawPath = directory.file("in.rawf");
    const std::string path = directory.file("in.hdr");
    writeFile(rawPath, floats);
    // The floating-point define makes ImageMagick take the 32-bit samples as floats instead of
    // integers.
    ASSERT_TRUE(runTool({kConvert, "-size", kSize, "-depth", "32", "-define", "quantum:format=floating-point",
                         "-endian", "LSB", "rgb:" + rawPath, path}));
    IImage* loaded = importFile(path, "hdr");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, loaded->getFormat());
    expectNearFloats(asFloats(floats), asFloats(packedRows(loaded)));
    loaded->release();
}

TEST(ImageFormatsOutside, ImageMagickAndQoiconvReadOurFiles)
{
    VEK_SKIP_WITHOUT_TOOLS();
    PictureSetup setup;
    TemporaryDirectory directory;
    // One save case. m_tolerance is the largest difference allowed per byte, with 0 asking for
    // equality.
    struct Saved {
        const char* m_format;
        uint32_t m_channels;
        // The channels the outside decode is asked for.
        uint32_t m_decodedChannels;
        int m_tolerance;
    };
    // JPEG gets 24 because its decode is compared with the pixels before compression. QOI stores
    // only 3 or 4 channels, so grey is expected back as RGB and grey with alpha as RGBA.
    const Saved cases[] = {
        {"png", 1, 1, 0}, {"png", 2, 2, 0}, {"png", 3, 3, 0}, {"png", 4, 4, 0}, {"bmp", 3, 3, 0},
        {"bmp", 1, 1, 0}, {"tga", 1, 1, 0}, {"tga", 3, 3, 0}, {"tga", 4, 4, 0}, {"jpg", 3, 3, 24},
        {"jpg", 1, 1, 24}, {"qoi", 3, 3, 0}, {"qoi", 4, 4, 0}, {"qoi", 1, 3, 0}, {"qoi", 2, 4, 0},
    };
    for (const Saved& test : cases) {
        SCOPED_TRACE(std::string(test.m_format) + " of " + std::to_string(test.m_channels) + " channels");
        IImage* image = makeImage(kFormats[test.m_channels], kWidth, kHeight);
        const std::string path = directory.file(std::string("ours.") + test.m_format);
        const std::string decoded = directory.file("decoded.raw");
        ASSERT_TRUE(exportFile(image, path, test.m_format));
        std::string input = path;
        // QOI takes a detour through a PNG, and input then points ImageMagick at that lossless
        // copy.
        if (std::string(test.m_format) == "qoi") {
            input = directory.file("ours_from_qoi.png");
            ASSERT_TRUE(runTool({kQoiconv, path, input}));
        }
        // stb writes TGA rows bottom up, which ImageMagick turns only when asked.
        ASSERT_TRUE(runTool({kConvert, input, "-auto-orient", "-depth", "8",
                             std::string(kMaps[test.m_decodedChannels]) + ":" + decoded}));
        // Expected: our pixels, grey repeated and alpha kept as the outside
        // decode lays them out.
        std::vector<uint8_t> expected;
        // Holds only if makeImage fills its image from the same pattern as rawPixels.
        const std::vector<uint8_t> ours = rawPixels(test.m_channels);
        for (size_t pixel = 0; pixel < size_t(kWidth) * kHeight; ++pixel) {
            const uint8_t* p = &ours[pixel * test.m_channels];
            if (test.m_channels == test.m_decodedChannels) {
                expected.insert(expected.end(), p, p + test.m_channels);
            } else {
                // For QOI saved from grey with alpha, a pixel (g, a) becomes g, g, g, a, turning
                // 182 bytes into 364.
                expected.insert(expected.end(), {p[0], p[0], p[0]});
                if (test.m_channels == 2) {
                    expected.push_back(p[1]);
                }
            }
        }
        EXPECT_LE(largestDifference(expected, readFile(decoded)), test.m_tolerance);
        image->release();
    }

    // HDR read back by ImageMagick as floats.
    IImage* floats = vek_createObject<IImage>();
    floats->init(kWidth, kHeight, 0, VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    const std::vector<uint8_t> source = rawFloats();
    for (uint32_t y = 0; y < kHeight; ++y) {
        // Copied row by row because the image's pitch may exceed the 13 * 12 = 156 bytes of packed
        // pixels; 12 is three 4-byte floats. The cast allows writing into the image's own buffer,
        // which must be filled before the export.
        std::memcpy(const_cast<uint8_t*>(static_cast<const uint8_t*>(floats->getData())) + y * floats->getPitch(),
                    source.data() + y * kWidth * 12, kWidth * 12);
    }
    const std::string path = directory.file("ours.hdr");
    const std::string decoded = directory.file("decoded.rawf");
    ASSERT_TRUE(exportFile(floats, path, "hdr"));
    // Radiance values are linear: relabelled, not converted, on the way out.
    ASSERT_TRUE(runTool({kConvert, path, "-set", "colorspace", "sRGB", "-depth", "32", "-define",
                         "quantum:format=floating-point", "-endian", "LSB", "rgb:" + decoded}));
    expectNearFloats(asFloats(source), asFloats(readFile(decoded)));
    floats->release();
}

}  // namespace test_image_formats_outside

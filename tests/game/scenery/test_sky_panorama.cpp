// The sky panorama: the rows above and below the wall band, the band's rows
// of a 128-pixel wall, identical runs, no panorama for bad input, and the
// sampled pixels of an independent painter in Python. The panoramas of the
// same wall and sky are painted once for the tests that read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/scenery/quorvantis_sky_backdrop.h"
#include "game/scenery/vek_test_sky_wall.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "vek_test_built_files.h"
#include "vek_test_whole_sets.h"

namespace test_sky_panorama {

using quorvantis::buildSkyPanorama;
using quorvantis::kSkyPanoramaHeight;
using quorvantis::kSkyPanoramaWidth;
using quorvantis::skyPalettes;
using vek_test::makeSkyWall;
using vek_test::SkyTextureHolder;

constexpr uint32_t kGrey = 0x808080FFu;

class SkyPanoramaTest : public ::testing::Test {
protected:
    vek_test::GraphicsSetup m_setup;
};

// A panorama's pixel rows and format, kept beyond the texture.
struct PanoramaPixels {
    std::vector<uint8_t> m_bytes;
    vek::PixelFormatEnum m_format = vek::PixelFormatEnum(0);

    bool valid() const { return !m_bytes.empty(); }
    const uint8_t* pixel(uint32_t p_x, uint32_t p_y) const
    {
        return m_bytes.data() + (size_t(p_y) * kSkyPanoramaWidth + p_x) * 4;
    }
};

// The rows of p_panorama, or nothing when there is no panorama.
PanoramaPixels pixelsOf(const SkyTextureHolder& p_panorama)
{
    PanoramaPixels pixels;
    if (p_panorama.get() == nullptr || p_panorama.get()->getImage() == nullptr) {
        return pixels;
    }
    pixels.m_format = p_panorama.get()->getImage()->getFormat();
    pixels.m_bytes.resize(size_t(kSkyPanoramaWidth) * kSkyPanoramaHeight * 4);
    for (uint32_t y = 0; y < kSkyPanoramaHeight; ++y) {
        std::memcpy(pixels.m_bytes.data() + size_t(y) * kSkyPanoramaWidth * 4, p_panorama.pixel(0, y),
                    kSkyPanoramaWidth * 4);
    }
    return pixels;
}

bool samePanorama(const PanoramaPixels& p_a, const PanoramaPixels& p_b)
{
    return p_a.m_bytes == p_b.m_bytes && p_a.m_format == p_b.m_format;
}

// The walls of the tests whose panoramas several tests read.
enum class Wall { PATTERN, GREY };

uint32_t greyTexel(uint32_t, uint32_t) { return kGrey; }

// The panoramas built so far of a wall, its size and the sky: each is
// painted once per program (a few hundred milliseconds under the sanitizers).
std::map<std::tuple<Wall, uint32_t, uint32_t, unsigned int>, PanoramaPixels>& panoramaCache()
{
    static std::map<std::tuple<Wall, uint32_t, uint32_t, unsigned int>, PanoramaPixels> s_cache;
    return s_cache;
}

void keepPanorama(Wall p_wall, uint32_t p_width, uint32_t p_height, unsigned int p_sky,
                  const SkyTextureHolder& p_panorama)
{
    PanoramaPixels pixels = pixelsOf(p_panorama);
    if (pixels.valid()) {
        panoramaCache().emplace(std::make_tuple(p_wall, p_width, p_height, p_sky), std::move(pixels));
    }
}

// The panorama of the wall p_wall of p_width x p_height for p_sky, built on
// first use; not valid when it cannot be built.
const PanoramaPixels& sharedPanorama(Wall p_wall, uint32_t p_width, uint32_t p_height, unsigned int p_sky)
{
    const auto key = std::make_tuple(p_wall, p_width, p_height, p_sky);
    auto found = panoramaCache().find(key);
    if (found == panoramaCache().end()) {
        SkyTextureHolder wall(
            makeSkyWall(p_width, p_height, p_wall == Wall::PATTERN ? vek_test::skyPatternTexel : greyTexel));
        SkyTextureHolder panorama(buildSkyPanorama(*wall, p_sky));
        keepPanorama(p_wall, p_width, p_height, p_sky, panorama);
        found = panoramaCache().find(key);
        if (found == panoramaCache().end()) {
            static const PanoramaPixels s_none;
            return s_none;
        }
    }
    return found->second;
}

TEST_F(SkyPanoramaTest, TextureOfTheSizeAndNameOnlyForSkiesOneToFour)
{
    SkyTextureHolder wall(makeSkyWall(64, 64, vek_test::skyPatternTexel));
    for (unsigned int sky : {0u, 5u, 100u}) {
        EXPECT_EQ(buildSkyPanorama(*wall, sky), nullptr) << sky;
    }
    SkyTextureHolder empty(vek_createObject<vek::IImageTexture2D>());
    EXPECT_EQ(buildSkyPanorama(*empty, 1), nullptr);
    for (unsigned int sky = 1; sky <= 4; ++sky) {
        SkyTextureHolder panorama(buildSkyPanorama(*wall, sky));
        ASSERT_NE(panorama.get(), nullptr) << sky;
        EXPECT_EQ(panorama.get()->getWidth(), 1536u);
        EXPECT_EQ(panorama.get()->getHeight(), 768u);
        EXPECT_STREQ(panorama.get()->getName().getData(), "QuorvantisSkyPanorama");
        EXPECT_EQ(panorama.get()->getImage()->getFormat(), vek::VEK_PIXEL_FORMAT_RGBA_32);
        EXPECT_EQ(panorama.pixel(700, 300)[3], 255);
        keepPanorama(Wall::PATTERN, 64, 64, sky, panorama);
    }
}

// Within one step of the dither of 255 * channel.
bool nearColour(const uint8_t* p_pixel, const vek::Vector3<float>& p_colour)
{
    const float channels[3] = {p_colour.x, p_colour.y, p_colour.z};
    for (int c = 0; c < 3; ++c) {
        if (std::fabs(float(p_pixel[c]) - 255.0f * channels[c]) > 1.0f) {
            return false;
        }
    }
    return true;
}

TEST_F(SkyPanoramaTest, TopRowIsZenithWithCloudsAndLowRowsBelowTheHorizon)
{
    uint32_t cloudySkies = 0;
    for (unsigned int sky = 1; sky <= 4; ++sky) {
        const PanoramaPixels& a = sharedPanorama(Wall::PATTERN, 64, 64, sky);
        const PanoramaPixels& b = sharedPanorama(Wall::GREY, 64, 64, sky);
        ASSERT_TRUE(a.valid());
        ASSERT_TRUE(b.valid());
        const vek::Vector3<float>& zenith = skyPalettes[sky - 1][quorvantis::SKY_COLOR_ZENITH];
        const vek::Vector3<float>& clouds = skyPalettes[sky - 1][quorvantis::SKY_COLOR_CLOUDS];
        // Row 0: no band (the wall does not show), between the zenith and the
        // cloud colour, with some cloud.
        EXPECT_EQ(std::memcmp(a.pixel(0, 0), b.pixel(0, 0), kSkyPanoramaWidth * 4), 0) << sky;
        uint32_t cloudy = 0;
        for (uint32_t x = 0; x < kSkyPanoramaWidth; ++x) {
            const uint8_t* p = a.pixel(x, 0);
            const float channels[3][2] = {{zenith.x, clouds.x}, {zenith.y, clouds.y}, {zenith.z, clouds.z}};
            for (int c = 0; c < 3; ++c) {
                const float low = 255.0f * std::fmin(channels[c][0], channels[c][1]) - 1.0f;
                const float high = 255.0f * std::fmax(channels[c][0], channels[c][1]) + 1.0f;
                ASSERT_TRUE(float(p[c]) >= low && float(p[c]) <= high) << sky << " column " << x << " channel " << c;
            }
            cloudy += nearColour(p, zenith) ? 0 : 1;
        }
        cloudySkies += cloudy > 0 ? 1 : 0;
        // Rows with latitude below -0.63: colour 3 up to the dither, also
        // where the wall differs.
        uint32_t lowRows = 0;
        for (uint32_t y = 0; y < kSkyPanoramaHeight; ++y) {
            const float phi = (0.5f - (float(y) + 0.5f) / 768.0f) * 3.14159265f;
            if (!(phi < -0.63f)) {
                continue;
            }
            ++lowRows;
            ASSERT_EQ(std::memcmp(a.pixel(0, y), b.pixel(0, y), kSkyPanoramaWidth * 4), 0) << sky << " row " << y;
            for (uint32_t x = 0; x < kSkyPanoramaWidth; x += 7) {
                ASSERT_TRUE(nearColour(a.pixel(x, y), skyPalettes[sky - 1][quorvantis::SKY_COLOR_BELOW]))
                    << sky << " (" << x << ", " << y << ")";
            }
        }
        EXPECT_GT(lowRows, 200u);
        // The band does show the wall.
        EXPECT_NE(std::memcmp(a.pixel(0, 400), b.pixel(0, 400), kSkyPanoramaWidth * 4), 0) << sky;
    }
    // Near the zenith the clouds barely change along the row: some skies
    // have none there.
    EXPECT_GT(cloudySkies, 0u);
}

TEST_F(SkyPanoramaTest, TwoRunsAreByteIdentical)
{
    SkyTextureHolder wall(makeSkyWall(128, 64, vek_test::skyPatternTexel));
    SkyTextureHolder a(buildSkyPanorama(*wall, 3));
    SkyTextureHolder b(buildSkyPanorama(*wall, 3));
    ASSERT_NE(a.get(), nullptr);
    ASSERT_NE(b.get(), nullptr);
    EXPECT_TRUE(samePanorama(pixelsOf(a), pixelsOf(b)));
    SkyTextureHolder other(buildSkyPanorama(*wall, 2));
    EXPECT_FALSE(samePanorama(pixelsOf(a), pixelsOf(other)));
}

// Which wall rows reach the panorama: a wall that differs from the grey one
// only in row p_row changes it or not (p_grey: the grey wall's panorama).
bool rowReachesPanorama(const PanoramaPixels& p_grey, uint32_t p_width, uint32_t p_height, uint32_t p_row,
                        unsigned int p_sky)
{
    SkyTextureHolder marked(makeSkyWall(p_width, p_height, [p_row](uint32_t, uint32_t p_y) {
        return p_y == p_row ? 0xFF0000FFu : kGrey;
    }));
    SkyTextureHolder b(buildSkyPanorama(*marked, p_sky));
    EXPECT_NE(b.get(), nullptr);
    return p_grey.valid() && b.get() != nullptr && !samePanorama(p_grey, pixelsOf(b));
}

TEST_F(SkyPanoramaTest, BandRowsOfAWallOf128Pixels)
{
    // shorter: a case of the shorter set, which keeps the last row that
    // reaches and the first that does not of each band scale (a 128-pixel
    // wall under sky 4, under the other skies) and the last row of walls of
    // other heights.
    struct Case {
        uint32_t width, height, row;
        unsigned int sky;
        bool reaches;
        bool shorter;
    };
    const Case cases[] = {
        {64, 128, 0, 4, true, false},   {64, 128, 96, 4, true, true},   {64, 128, 97, 4, false, true},
        {64, 128, 127, 4, false, false}, {64, 128, 126, 2, true, true},  {64, 128, 127, 2, false, true},
        {64, 128, 127, 1, false, false}, {64, 64, 63, 2, true, true},    {64, 64, 63, 4, true, false},
        {64, 127, 126, 4, true, true},
    };
    const bool whole = vek_test::runsWholeSets();
    for (const Case& c : cases) {
        if (!whole && !c.shorter) {
            continue;
        }
        const PanoramaPixels& grey = sharedPanorama(Wall::GREY, c.width, c.height, c.sky);
        EXPECT_EQ(rowReachesPanorama(grey, c.width, c.height, c.row, c.sky), c.reaches)
            << c.width << " x " << c.height << " row " << c.row << " sky " << c.sky;
    }
}

TEST_F(SkyPanoramaTest, SampledPixelsAgreeWithAnIndependentPainter)
{
    const std::string script = vek_test::getBuiltFile(VEK_TEST_SKY_REFERENCE_SCRIPT);
    ASSERT_TRUE(vek_test::toolExists("/usr/bin/python3"));
    vek_test::TemporaryDirectory directory("vek_sky");
    const struct {
        uint32_t width, height;
        unsigned int sky;
    } walls[] = {{64, 128, 4}, {128, 128, 1}, {48, 32, 2}, {64, 64, 3}};
    for (const auto& w : walls) {
        SkyTextureHolder wall(makeSkyWall(w.width, w.height, vek_test::skyPatternTexel));
        const PanoramaPixels& panorama = sharedPanorama(Wall::PATTERN, w.width, w.height, w.sky);
        ASSERT_TRUE(panorama.valid());
        const std::string path = directory.file("samples_" + std::to_string(w.sky) + ".txt");
        std::ofstream out(path);
        out << w.sky << " " << w.width << " " << w.height << "\n";
        char word[8];
        for (uint32_t y = 0; y < w.height; ++y) {
            for (uint32_t x = 0; x < w.width; ++x) {
                const uint8_t* t = wall.pixel(x, y);
                std::snprintf(word, sizeof(word), "%02x%02x%02x", t[0], t[1], t[2]);
                out << word << (x + 1 < w.width ? " " : "\n");
            }
        }
        // Every row's ends, a spread of columns (the seam's included) and
        // every row of the band around one column.
        for (uint32_t y = 0; y < kSkyPanoramaHeight; y += 5) {
            for (uint32_t x : {0u, 1u, 13u, 511u, 512u, 777u, 1024u, 1300u, 1535u}) {
                const uint8_t* p = panorama.pixel(x, y);
                out << x << " " << y << " " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]) << "\n";
            }
        }
        for (uint32_t y = 300; y < 560; ++y) {
            const uint8_t* p = panorama.pixel(1001, y);
            out << 1001 << " " << y << " " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]) << "\n";
        }
        out.close();
        const vek_test::ToolResult result = vek_test::runTool({"/usr/bin/python3", script, path}, directory);
        EXPECT_TRUE(result.m_ran);
        EXPECT_EQ(result.m_status, 0) << "sky " << w.sky << ": " << result.m_output;
    }
}

TEST_F(SkyPanoramaTest, HashLatticeAndNoiseValues)
{
    // lowbias32(1) = 0x688990C0, lowbias32(12345) = 0x912EFCF7: the value is
    // the top 24 bits over 2^24.
    EXPECT_EQ(quorvantis::skyHash(0), 0.0f);
    EXPECT_EQ(quorvantis::skyHash(1), float(0x688990u) / 16777216.0f);
    EXPECT_EQ(quorvantis::skyHash(12345), float(0x912EFCu) / 16777216.0f);
    for (uint32_t h : {1u, 2u, 12345u, 0xFFFFFFFFu}) {
        const float value = quorvantis::skyHash(h);
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
    EXPECT_EQ(quorvantis::skyLattice(0, 0, 0), 0.0f);
    EXPECT_EQ(quorvantis::skyLattice(1, 0, 0), quorvantis::skyHash(0x8DA6B343u));
    EXPECT_EQ(quorvantis::skyLattice(-1, 2, 3),
              quorvantis::skyHash(0u - 0x8DA6B343u + 2u * 0xD8163841u + 3u * 0xCB1AB31Fu));
    // At lattice points the noise is the lattice value; between them it
    // stays within the corners.
    EXPECT_EQ(quorvantis::skyNoise(3.0f, -2.0f, 5.0f), quorvantis::skyLattice(3, -2, 5));
    EXPECT_EQ(quorvantis::skyNoise(-7.0f, 0.0f, 1.0f), quorvantis::skyLattice(-7, 0, 1));
    const float middle = quorvantis::skyNoise(0.5f, 0.5f, 0.5f);
    float sum = 0.0f;
    for (int c = 0; c < 8; ++c) {
        sum += quorvantis::skyLattice(c & 1, (c >> 1) & 1, (c >> 2) & 1);
    }
    EXPECT_NEAR(middle, sum / 8.0f, 1e-6f);
    EXPECT_EQ(quorvantis::skySmoothstep(-0.5f), 0.0f);
    EXPECT_EQ(quorvantis::skySmoothstep(1.0f), 1.0f);
    EXPECT_EQ(quorvantis::skySmoothstep(0.5f), 0.5f);
}

}  // namespace test_sky_panorama

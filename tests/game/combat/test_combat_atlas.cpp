// The combat sprite atlas: the embedded image and its decoder, the three
// procedural tiles, the atlas assembled from test-made sprite sheets, and the
// side limits of the sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "game/combat/quorvantis_combat_atlas.h"
#include "game/combat/quorvantis_combat_effects.h"
#include "game/combat/vek_test_combat_setup.h"
#include "vek_common/bytes/vek_compression.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

namespace test_combat_atlas {

using quorvantis::CombatEffects;
using vek_test::TemporaryDirectory;

// The RGBA bytes of a pixel.
std::vector<int> texelAt(const vek::IImage* p_image, uint32_t p_x, uint32_t p_y)
{
    // Rows lie getPitch() bytes apart, which may be more than 4 * width, so the row offset has to
    // use the pitch. There is no bounds or format check: the pixel must lie inside a 32-bit RGBA
    // image. The values come back as int, so they compare directly with the integer lists in the
    // tests.
    const uint8_t* t = static_cast<const uint8_t*>(p_image->getData()) + size_t(p_y) * p_image->getPitch() + 4 * p_x;
    return {t[0], t[1], t[2], t[3]};
}

int alphaAt(const vek::IImage* p_image, uint32_t p_x, uint32_t p_y)
{
    return texelAt(p_image, p_x, p_y)[3];
}

// Adds nothing of its own to its two bases. CombatAtlasFilesTest below derives from it, so the
// tests with sheets on disk run on the same graphics setup.
class CombatAtlasTest : public ::testing::Test, public vek_test::GraphicsContextSetup {};

// No data directory is set here, so buildAtlas() takes the embedded image, and m_fullAtlas stays
// 0. The numbers pin the embedded layout: the groups index into m_frames, and group 12 (first 26,
// count 5) ends exactly at the 31st frame.
TEST_F(CombatAtlasTest, EmptyDataDirectoryBuildsTheEmbeddedAtlas)
{
    CombatEffects effects;
    vek_test::Owned<vek::IImageTexture2D> atlas(effects.buildAtlas());
    ASSERT_NE(atlas.get(), nullptr);
    EXPECT_EQ(atlas->getName(), vek::String("Quorvantis Combat Effects"));
    EXPECT_EQ(atlas->getWidth(), 512u);
    EXPECT_EQ(atlas->getHeight(), 384u);
    EXPECT_EQ(effects.m_fullAtlas, 0);
    // The first pixel row of the procedural tiles. They are 32 pixels high, so they fill rows 64
    // to 95, which is the rectangle exempted in the scan below.
    EXPECT_EQ(effects.m_tileRow, 64u);
    ASSERT_EQ(effects.m_frames.size(), 31u);
    const CombatEffects::Frame& big = effects.m_frames[26];
    EXPECT_EQ(std::vector<uint32_t>({big.x, big.y, big.width, big.height, big.anchorX, big.anchorY}),
              std::vector<uint32_t>({193, 193, 86, 94, 41, 0}));
    const CombatEffects::Frame& first = effects.m_frames[0];
    EXPECT_EQ(std::vector<uint32_t>({first.x, first.y, first.width, first.height, first.anchorX, first.anchorY}),
              std::vector<uint32_t>({1, 1, 5, 12, 2, 1}));
    EXPECT_EQ(effects.m_groups[3].first, 6u);
    EXPECT_EQ(effects.m_groups[3].count, 4u);
    EXPECT_EQ(effects.m_groups[11].first, 19u);
    EXPECT_EQ(effects.m_groups[11].count, 7u);
    EXPECT_EQ(effects.m_groups[12].first, 26u);
    EXPECT_EQ(effects.m_groups[12].count, 5u);

    // The art shows in every frame and nowhere outside the frames and tiles.
    const vek::IImage* image = atlas->getImage();
    // One byte per atlas pixel, row by row, set where some frame covers the pixel. The second pass
    // needs all the frames marked before it can call a pixel stray.
    std::vector<uint8_t> covered(512 * 384, 0);
    for (const CombatEffects::Frame& frame : effects.m_frames) {
        uint32_t opaque = 0;
        for (uint32_t y = frame.y; y < frame.y + frame.height; ++y) {
            for (uint32_t x = frame.x; x < frame.x + frame.width; ++x) {
                // Only alpha 255 counts as art, so a frame rectangle pointing at an empty part of
                // the image fails here.
                opaque += alphaAt(image, x, y) == 255 ? 1 : 0;
                covered[y * 512 + x] = 1;
            }
        }
        EXPECT_GT(opaque, 0u) << "frame at " << frame.x << ", " << frame.y;
    }
    uint32_t stray = 0;
    for (uint32_t y = 0; y < 384; ++y) {
        for (uint32_t x = 0; x < 512; ++x) {
            // The three 32-pixel tiles side by side, 96 pixels wide. Their alpha is graded, so
            // they are excused both from the 0-or-255 rule and from the stray count.
            const bool tile = y >= 64 && y < 96 && x < 96;
            const int alpha = alphaAt(image, x, y);
            EXPECT_TRUE(alpha == 0 || alpha == 255 || tile);
            // Counted here and judged once after the loop, so misplaced art gives one failure with
            // a number instead of one message for each pixel.
            stray += !covered[y * 512 + x] && !tile && alpha != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(stray, 0u);
    // The glow tile's centre is drawn over the free corner.
    EXPECT_GT(alphaAt(image, 15, 64 + 15), 200);
}

// The unpacked block has three parts: 768 bytes of palette, one index byte per pixel, then a mask
// with one bit per pixel. It holds no width or height, so the caller has to pass them to the
// decoder.
TEST_F(CombatAtlasTest, EmbeddedDecoderReadsMaskAndBorrowsNeighbourColours)
{
    // 4 x 3 pixels; opaque: (1,0), (3,1), (0,2). Palette entry i is (i, 2i, 3i).
    const uint32_t w = 4, h = 3;
    // Twelve pixels need twelve mask bits, hence two bytes, and the block is 768 + 12 + 2 = 782
    // bytes long.
    std::vector<uint8_t> block(768 + w * h + 2, 0);
    for (uint32_t i = 0; i < 256; ++i) {
        block[3 * i] = uint8_t(i);
        // This wraps past entry 127, and the blue line past entry 85. The image uses only indices
        // 10 to 21, whose largest component is 63, so colour() below can compare without wrapping.
        block[3 * i + 1] = uint8_t(2 * i);
        block[3 * i + 2] = uint8_t(3 * i);
    }
    for (uint32_t i = 0; i < w * h; ++i) {
        // Each pixel gets its own index, so the colour found in a transparent pixel tells which
        // neighbour it came from: index 17 can only be pixel 7, at (3, 1).
        block[768 + i] = uint8_t(10 + i);
    }
    const uint32_t opaque[] = {1, 7, 8};
    for (uint32_t pixel : opaque) {
        // The lowest bit comes first. Pixels 7 and 8 are the last bit of the first mask byte and
        // the first bit of the second, so a wrong bit order or byte step shows up.
        block[768 + w * h + pixel / 8] |= uint8_t(1u << (pixel % 8));
    }
    vek::Array<unsigned char> stream;
    ASSERT_GT(vek_compressDataZip(block.data(), block.size(), stream, 1), 0u);
    vek_test::Owned<vek::IImageTexture2D> texture(
        quorvantis::decodeIndexedAtlas(stream.getData(), stream.getSize(), w, h));
    ASSERT_NE(texture.get(), nullptr);
    const vek::IImage* image = texture->getImage();
    auto colour = [](int p_index, int p_alpha) {
        return std::vector<int>({p_index, 2 * p_index, 3 * p_index, p_alpha});
    };
    struct Expected {
        uint32_t x, y;
        int index, alpha;
        const char* why;
    };
    // A transparent pixel keeps alpha 0 but takes the colour of an opaque neighbour, so filtering
    // across the edge mixes in a matching colour. Borrowing follows the mask and does not spread:
    // the pixel above (2, 2) has itself borrowed index 17, yet (2, 2) keeps its own 20.
    const Expected cases[] = {
        {1, 0, 11, 255, "opaque: its own index"},
        {0, 0, 11, 0, "the right neighbour (no left one)"},
        {2, 0, 11, 0, "the left neighbour first"},
        {3, 0, 17, 0, "the pixel below (left and right transparent, no row above)"},
        {2, 1, 17, 0, "the right neighbour"},
        {1, 1, 11, 0, "the pixel above"},
        {0, 1, 18, 0, "the pixel below, last"},
        {1, 2, 18, 0, "the left neighbour"},
        {2, 2, 20, 0, "no opaque neighbour: its own index"},
        {3, 2, 17, 0, "the pixel above"},
    };
    for (const Expected& test : cases) {
        EXPECT_EQ(texelAt(image, test.x, test.y), colour(test.index, test.alpha)) << test.why;
    }

    // A stream a byte short of the layout, or a byte over it, gives nothing.
    for (const size_t size : {block.size() - 1, block.size() + 1}) {
        std::vector<uint8_t> other(block);
        other.resize(size, 0);
        vek::Array<unsigned char> wrong;
        ASSERT_GT(vek_compressDataZip(other.data(), other.size(), wrong, 1), 0u);
        EXPECT_EQ(quorvantis::decodeIndexedAtlas(wrong.getData(), wrong.getSize(), w, h), nullptr) << size;
    }
    const uint8_t garbage[16] = {1, 2, 3};
    EXPECT_EQ(quorvantis::decodeIndexedAtlas(garbage, sizeof(garbage), w, h), nullptr);
}

// The image is 96 x 41 with the tiles starting at row 8, so they fill rows 8 to 39. Rows 0 to 7
// and row 40 are left over to show whether the drawing runs past its area.
TEST_F(CombatAtlasTest, ProceduralTilesFollowTheirFormulas)
{
    vek_test::Owned<vek::IImage> image(dynamic_cast<vek::IImage*>(
        vek_createObjectFromGUIDAndTypeName(vek::IImage::getClassGUIDStatic(), vek::String())));
    ASSERT_NE(image.get(), nullptr);
    image->init(96, 41, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB, vek::PixelFormatEnum(0), 0);
    // Transparent black, unlike the white the tiles write even where their alpha is 0, so
    // untouched pixels can be told from drawn ones at the end.
    image->clearWithColor(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f));
    quorvantis::drawProceduralTiles(image.get(), 8);
    // A falling smoothstep: 1 at x = 0, 0.5 at 0.5 and 0 at 1. It does not clamp, and s(1.5) would
    // be 1 again, so arguments have to stay within 0 and 1. Points beyond that are compared with 0
    // directly.
    const auto s = [](double x) { return 1.0 - (3.0 - 2.0 * x) * x * x; };
    const auto byte = [](double a) { return int(std::trunc(a * 255.0 + 0.5)); };
    // Pixel (15, 15) of a tile: u = v = -0.5 / 14.5.
    const double c = -0.5 / 14.5;
    // Tile coordinates are (pixel - 15.5) / 14.5. Here m is the distance from the centre, about
    // 0.049, and the glow s(m) * s(m) is about 0.986, which gives alpha 251.
    const double m = std::sqrt(2.0 * c * c);
    EXPECT_NEAR(alphaAt(image.get(), 15, 8 + 15), byte(s(m) * s(m)), 1);
    // Streak at row offset 15, column offset 17: u = 1.5 / 14.5; none at
    // column offset 20 (3.8 |u| over 1).
    const double u = 1.5 / 14.5;
    // Narrow across the columns and long down the rows. 3.8 * u is about 0.39, so the squared
    // product is near 0.43 and alpha 110. At column 20 the factor is 3.8 * 4.5 / 14.5 = 1.18, past
    // the end of the falloff.
    const double streak = s(std::fabs(c)) * s(3.8 * u);
    EXPECT_NEAR(alphaAt(image.get(), 32 + 17, 8 + 15), byte(streak * streak), 1);
    EXPECT_EQ(alphaAt(image.get(), 32 + 20, 8 + 15), 0);
    // Sparkle: nothing on the diagonal at (12, 12), some along the cross at
    // (15, 20).
    const double d = -3.5 / 14.5;
    const double onDiagonal = std::pow(std::fabs(d), 0.46) * 2.9 + std::sqrt(2.0 * d * d);
    // Checks the formula before the pixel: the sum is about 1.85 here, so the falloff has ended
    // and alpha must be exactly 0.
    ASSERT_GE(onDiagonal, 1.0);
    EXPECT_EQ(alphaAt(image.get(), 64 + 12, 8 + 12), 0);
    const double v2 = 4.5 / 14.5;
    const double offDiagonal = std::pow(std::fabs(c), 0.46) * 2.9 + std::sqrt(c * c + v2 * v2);
    // About 0.93, so s() is still inside its range but yields only about alpha 4. That is why the
    // check for more than 0 follows the one with a tolerance.
    ASSERT_LT(offDiagonal, 1.0);
    EXPECT_NEAR(alphaAt(image.get(), 64 + 20, 8 + 15), byte(s(offDiagonal)), 1);
    EXPECT_GT(alphaAt(image.get(), 64 + 20, 8 + 15), 0);
    EXPECT_NEAR(alphaAt(image.get(), 64 + 15, 8 + 15), byte(s(std::pow(std::fabs(c), 0.46) * 2.9 + m)), 1);
    // Every tile is white with zero corners; the rows around stay untouched.
    for (uint32_t tile = 0; tile < 3; ++tile) {
        // The corners have u and v of 15.5 / 14.5, just over 1 in size, so all three shapes have
        // faded out there. The colour must still be white, or filtered edges would darken.
        for (const uint32_t x : {0u, 31u}) {
            for (const uint32_t y : {0u, 31u}) {
                EXPECT_EQ(texelAt(image.get(), 32 * tile + x, 8 + y), std::vector<int>({255, 255, 255, 0}));
            }
        }
        EXPECT_EQ(texelAt(image.get(), 32 * tile + 15, 7), std::vector<int>({0, 0, 0, 0}));
        EXPECT_EQ(texelAt(image.get(), 32 * tile + 15, 40), std::vector<int>({0, 0, 0, 0}));
    }
}

// The atlas of test-made sheets of 96-pixel cells: projectiles cell 0 a
// disc, cell 1 empty, cell 2 opaque to its edges, cell 3 red (alpha 255) on
// its left half and blue (alpha 64) on the right; explosions a small dot in
// each cell.
class CombatAtlasFilesTest : public CombatAtlasTest {
protected:
    // Writes the sheets first and sets the directory last, so buildAtlas() finds them complete.
    // Colours are 0xRRGGBBAA. p_third adds the optional third file. The function returns void
    // because the ASSERT macros need that.
    void writeSheets(bool p_third)
    {
        const std::string folder = vek_test::combatEffectsFolder(m_directory);
        ASSERT_TRUE(vek_test::writeCombatSheet(
            folder + "projectiles.png", 96, [](uint32_t p_cell, uint32_t p_x, uint32_t p_y) -> uint32_t {
                switch (p_cell) {
                    case 0: {
                        // Measured from the pixel's centre, which keeps the disc symmetric about
                        // 48: it spans 24 to 72 both ways, and the test can expect a square frame.
                        const float dx = float(p_x) + 0.5f - 48.0f, dy = float(p_y) + 0.5f - 48.0f;
                        return dx * dx + dy * dy <= 24.0f * 24.0f ? 0xFFFFFFFFu : 0u;
                    }
                    case 1:
                        return 0x00000000u;
                    case 3:
                        // Both halves have strength 200 but different alpha, so the blend across
                        // the seam tells whether colours are weighted by alpha.
                        return p_x < 48 ? 0xC80000FFu : 0x0000C840u;
                    default:
                        return 0x20A040FFu;
                }
            }));
        ASSERT_TRUE(vek_test::writeCombatSheet(folder + "explosions.png", 96, [](uint32_t, uint32_t p_x, uint32_t p_y) {
            return p_x == 48 && p_y == 48 ? 0xFFFFFFFFu : 0u;
        }));
        if (p_third) {
            ASSERT_TRUE(vek_test::writePng(folder + "projectile-efr2.png", 120, 100,
                                           [](uint32_t p_x, uint32_t) { return p_x >= 60 ? 0x4080FFFFu : 0u; }));
        }
        m_effects.setDataDirectory(vek::String(m_directory.directory().c_str()));
    }

    // Declared before m_effects, so it is destroyed after it.
    TemporaryDirectory m_directory;
    CombatEffects m_effects;
};

// Nine projectiles cells, nine explosions cells and the third file give 19 frames. Cells are 256
// pixels wide, five to a row: 5 * 256 = 1280 across, four rows make 1024, and the 32 rows of tiles
// below bring the height to 1056.
TEST_F(CombatAtlasFilesTest, SheetsGiveFramesRectanglesAndGroups)
{
    writeSheets(true);
    vek_test::Owned<vek::IImageTexture2D> atlas(m_effects.buildAtlas());
    ASSERT_NE(atlas.get(), nullptr);
    EXPECT_EQ(atlas->getName(), vek::String("Quorvantis Combat Effects"));
    EXPECT_EQ(atlas->getWidth(), 1280u);
    EXPECT_EQ(atlas->getHeight(), 1056u);
    EXPECT_EQ(m_effects.m_fullAtlas, 1);
    EXPECT_EQ(m_effects.m_tileRow, 1024u);
    ASSERT_EQ(m_effects.m_frames.size(), 19u);
    const vek::IImage* image = atlas->getImage();

    // Disc of radius 24 around the cell centre: source 24..72 maps to about
    // 63.5 .. 191 of the interior, grown by 8.
    const CombatEffects::Frame& disc = m_effects.m_frames[0];
    EXPECT_NEAR(double(disc.x), 55.5, 2.0);
    EXPECT_NEAR(double(disc.y), 55.5, 2.0);
    EXPECT_NEAR(double(disc.width), 144.0, 3.0);
    EXPECT_EQ(disc.width, disc.height);
    EXPECT_EQ(disc.anchorX, disc.width / 2);
    EXPECT_EQ(disc.anchorY, 0u);
    // anchorY is left out because it is 0 in all these cases. The position follows from the frame
    // number: frame 17 is column 17 % 5 = 2 and row 17 / 5 = 3, so its interior starts at (513,
    // 769).
    struct Rectangle {
        uint32_t frame, x, y, width, height, anchorX;
        const char* why;
    };
    const Rectangle rectangles[] = {
        {1, 256 + 1, 1, 254, 254, 127, "an empty cell: the whole interior"},
        {2, 512 + 1, 1, 254, 254, 127, "a box touching the cell's edge: clamped to 1 and 255"},
        {9, 1024 + 1, 256 + 1, 254, 254, 127, "explosions: always the whole interior"},
        {17, 512 + 1, 768 + 1, 254, 254, 127, "the last explosions cell"},
    };
    for (const Rectangle& test : rectangles) {
        const CombatEffects::Frame& f = m_effects.m_frames[test.frame];
        EXPECT_EQ(std::vector<uint32_t>({f.x, f.y, f.width, f.height, f.anchorX, f.anchorY}),
                  std::vector<uint32_t>({test.x, test.y, test.width, test.height, test.anchorX, 0}))
            << test.why;
    }
    // The third file: its right half only, cell (3, 3) of the atlas.
    const CombatEffects::Frame& whole = m_effects.m_frames[18];
    EXPECT_EQ(whole.y, 768u + 1u);
    // The left half of the file is transparent, so the box must start well inside the cell, while
    // its right side is clamped to 255.
    EXPECT_GT(whole.x, 768u + 100u);
    EXPECT_EQ(whole.x + whole.width, 768u + 255u);

    // Cell 3 (atlas cell at 768, 0): texel (127, 127) samples source columns
    // 47 and 48 of the cell with fx = 126.5 * 96 / 254 - 47.
    const double sx = 126.5 * 96.0 / 254.0;
    const double fx = sx - std::floor(sx);
    // Colours are weighted by alpha. With fx about 0.811, wRed is 48.2 and wBlue 51.9, giving red
    // 96, blue 104 and alpha 100. Mixing without alpha would give red of only about 38.
    const double wRed = 255.0 * (1.0 - fx), wBlue = 64.0 * fx;
    const std::vector<int> filtered = texelAt(image, 768 + 127, 127);
    EXPECT_EQ(filtered[0], int(200.0 * wRed / (wRed + wBlue) + 0.5));
    EXPECT_EQ(filtered[1], 0);
    EXPECT_EQ(filtered[2], int(200.0 * wBlue / (wRed + wBlue) + 0.5));
    EXPECT_EQ(filtered[3], int(wRed + wBlue + 0.5));
    // The border fade: alpha at interior distance 1 is S * (3 - 0.5) * 0.0625.
    EXPECT_EQ(alphaAt(image, 512 + 2, 127), int(255.0 * 2.5 * 0.0625 + 0.5));
    EXPECT_EQ(alphaAt(image, 512 + 127, 127), 255);

    // The outermost ring of every cell stays transparent black.
    for (uint32_t cell = 0; cell < 19; ++cell) {
        const uint32_t x0 = 256 * (cell % 5), y0 = 256 * (cell / 5);
        // Steps of 5 hit both 0 and 255, so the corners are among the samples.
        for (uint32_t k = 0; k < 256; k += 5) {
            for (const auto& at : {std::make_pair(x0 + k, y0), std::make_pair(x0 + k, y0 + 255),
                                   std::make_pair(x0, y0 + k), std::make_pair(x0 + 255, y0 + k)}) {
                ASSERT_EQ(texelAt(image, at.first, at.second), std::vector<int>({0, 0, 0, 0}))
                    << "cell " << cell << " at " << at.first << ", " << at.second;
            }
        }
    }
    // Tiles at row 1024.
    EXPECT_GT(alphaAt(image, 15, 1024 + 15), 200);

    // First frame and count of each group. Groups 0 and 6 share frame 8, groups 11 and 12 share
    // the nine explosions frames, and group 7 points at the third file's frame.
    const uint32_t groups[13][2] = {{8, 1},  {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {8, 1},
                                    {18, 1}, {5, 1}, {6, 1}, {7, 1}, {9, 9}, {9, 9}};
    for (uint32_t g = 0; g < 13; ++g) {
        EXPECT_EQ(m_effects.m_groups[g].first, groups[g][0]) << g;
        EXPECT_EQ(m_effects.m_groups[g].count, groups[g][1]) << g;
    }
}

TEST_F(CombatAtlasFilesTest, WithoutTheThirdFileGroupSevenIsFrameFour)
{
    writeSheets(false);
    vek_test::Owned<vek::IImageTexture2D> atlas(m_effects.buildAtlas());
    ASSERT_NE(atlas.get(), nullptr);
    EXPECT_EQ(m_effects.m_fullAtlas, 1);
    EXPECT_EQ(m_effects.m_frames.size(), 18u);
    EXPECT_EQ(m_effects.m_groups[7].first, 4u);
    EXPECT_EQ(m_effects.m_groups[7].count, 1u);
    // Cell 18 stays empty.
    EXPECT_EQ(alphaAt(atlas->getImage(), 768 + 127, 768 + 127), 0);
}

// One sheet alone is not enough. The direct call shows the file path giving null; the buildAtlas()
// after it shows that the failed attempt does not get in the way of the embedded atlas.
TEST_F(CombatAtlasFilesTest, MissingSheetFallsBackToTheEmbeddedLayout)
{
    const std::string folder = vek_test::combatEffectsFolder(m_directory);
    ASSERT_TRUE(vek_test::writeCombatSheet(folder + "projectiles.png", 32,
                                           [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFFFu; }));
    m_effects.setDataDirectory(vek::String(m_directory.directory().c_str()));
    EXPECT_EQ(m_effects.buildAtlasFromFiles(vek::String(folder.c_str())), nullptr);
    vek_test::Owned<vek::IImageTexture2D> atlas(m_effects.buildAtlas());
    ASSERT_NE(atlas.get(), nullptr);
    EXPECT_EQ(m_effects.m_fullAtlas, 0);
    EXPECT_EQ(atlas->getWidth(), 512u);
    EXPECT_EQ(m_effects.m_frames.size(), 31u);
}

TEST_F(CombatAtlasTest, SheetSidesOutside96To4096AreRefused)
{
    TemporaryDirectory directory;
    struct SideCase {
        uint32_t width, height;
        bool taken;
    };
    // Both limits are inclusive, and each side is tested on its own, so 4096 x 96 passes although
    // it is far from square.
    const SideCase cases[] = {{95, 96, false},  {96, 95, false},  {96, 96, true},
                              {4096, 96, true}, {96, 4096, true}, {4097, 96, false}};
    for (const SideCase& test : cases) {
        const std::string path =
            directory.file(std::to_string(test.width) + "x" + std::to_string(test.height) + ".png");
        ASSERT_TRUE(vek_test::writePng(path, test.width, test.height,
                                       [](uint32_t p_x, uint32_t) { return p_x == 0 ? 0x10203040u : 0xFFFFFFFFu; }));
        vek_test::Owned<vek::IImage> image(quorvantis::loadImageRGBA(vek::String(path.c_str())));
        EXPECT_EQ(image.get() != nullptr, test.taken) << test.width << " x " << test.height;
        if (image.get() != nullptr) {
            EXPECT_EQ(image->getFormat(), vek::VEK_PIXEL_FORMAT_RGBA_32);
            // Confirms the channel order and that colours are not multiplied by alpha: with alpha
            // 0x40, the red 0x10 would otherwise have dropped to 4.
            EXPECT_EQ(texelAt(image.get(), 0, 0), std::vector<int>({0x10, 0x20, 0x30, 0x40}));
        }
    }
    EXPECT_EQ(quorvantis::loadImageRGBA(vek::String(directory.file("missing.png").c_str())), nullptr);
    const std::string text = directory.file("text.png");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(text) << "not an image";
    EXPECT_EQ(quorvantis::loadImageRGBA(vek::String(text.c_str())), nullptr);
}

}  // namespace test_combat_atlas

// The canvas primitives as the device records them: text in the lettering
// (cells, advances, fitting, placement) and in the system font, lines,
// rectangles, panels, and picture parts and fitted pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/quorvantis_system_text.h"
#include "game/vek_test_game_interface.h"

namespace test_interface_drawing {

using quorvantis::kPlaceCenter;
using quorvantis::kPlaceLeft;
using quorvantis::kPlaceRight;
using vek_test::GameInterfaceFixture;
using vek_test::InterfaceDraw;
using vek_test::TemporaryDirectory;

// The atlas cell of a code in a band, by the atlas layout.
vek::Rect<float> cellOf(char p_code, uint32_t p_band)
{
    // Codes start at the blank, 0x20, and run sixteen to a row and four rows to a band. 'A' is
    // 0x41, so its index is 33: column 1, row 2, with the cell at (40, 112) in band 0 and at (40,
    // 784) in band 3. The division by 16 has to stay an integer division, or the cell would start
    // part-way down a row. Codes from 0x20 to 0x5F stay inside their band.
    const int index = p_code - 0x20;
    return vek::Rect<float>(40.0f * float(index % 16), 56.0f * float(index / 16 + 4 * int(p_band)), 40, 56);
}

// A fixture with the lettering atlas loaded.
class LetteringFixture : public GameInterfaceFixture {
public:
    // The atlas has to be in the folder before initialize runs, since initialize is what loads it.
    // The checks are EXPECT because GoogleTest does not support ASSERT in a constructor; a failure
    // is reported and the constructor runs on.
    LetteringFixture()
    {
        vek_test::makeInterfaceFolders(m_directory);
        EXPECT_TRUE(vek_test::writeLetteringAtlas(vek_test::interfaceFile(m_directory, "hud-lettering")));
        initialize(m_directory.directory());
        EXPECT_TRUE(gi().m_glyphAtlas.isLoaded());
    }

private:
    TemporaryDirectory m_directory;
};

// The rectangle and the size are in layout units, m_scale is the scale given to setLayout, and the
// expected glyph positions are in pixels. A size of 38 at layout scale 1 draws the glyphs at their
// atlas size, so m_k is 38 / 38 = 1; halving the size or the layout scale gives 19 / 38 = 0.5. A
// rectangle that is too small lowers it as well.
struct LetteringCase {
    const char* m_name;
    std::string m_text;
    vek::Rect<float> m_rect;
    float m_size;
    float m_scale;
    vek::HorizontalPlacementEnum m_placement;
    uint32_t m_color;
    // Glyph scale, and each drawn glyph: its code and the left of its 40-pixel cell.
    float m_k;
    // The codes are those drawn, after mapping: a lower-case letter is listed as its capital and a
    // character outside the atlas as '?'. The two UTF-8 bytes C3 A9 give one '?', not two, and
    // continuation bytes without a lead byte give nothing. Blanks have no entry, because they only
    // move the next glyph along.
    std::vector<std::pair<char, float>> m_glyphs;
};

// The 40-pixel cell is centred on the glyph's advance, which is narrower: 39 for A and B, 29 for
// I, 20 for a blank or a full stop. With the text starting at 100, A lies at 100 + (39 - 40) / 2 =
// 99.5 and B one advance later at 138.5. After the narrow I, A lies at 100 + 29 - 0.5 = 128.5. At
// glyph scale 0.5 the advance is 19.5 and the shift -0.25, which gives 99.75 and 119.25.
TEST(InterfaceTextTest, LetteringDrawsEachGlyphFromItsCell)
{
    // One cell high and far wider than the test strings, so that neither fit limit takes effect
    // where this rectangle is used.
    const vek::Rect<float> wide(100, 200, 1000, 56);
    // AB is 78 pixels wide at full scale, so a width of 39 halves it. A height of 23 halves it
    // too, although a cell is 56 high: the fit does not count the whole cell. Centring A in a
    // width of 139 leaves 100 pixels, 50 of them in front, hence 100 + 50 - 0.5 = 149.5; right
    // placement puts all 100 in front. Colour 6 would lie below the atlas, whose 1344 pixels hold
    // six bands, so nothing is drawn.
    const std::vector<LetteringCase> cases = {
        {"capitals", "AB", wide, 38, 1, kPlaceLeft, 0, 1, {{'A', 99.5f}, {'B', 138.5f}}},
        {"lower case as capitals", "Ab", wide, 38, 1, kPlaceLeft, 0, 1, {{'A', 99.5f}, {'B', 138.5f}}},
        {"two-byte character", "\xC3\xA9" "B", wide, 38, 1, kPlaceLeft, 0, 1, {{'?', 99.5f}, {'B', 138.5f}}},
        {"control and braces", "\t{", wide, 38, 1, kPlaceLeft, 0, 1, {{'?', 99.5f}, {'?', 138.5f}}},
        {"leading blank", " A", wide, 38, 1, kPlaceLeft, 0, 1, {{'A', 119.5f}}},
        {"narrow i", "iA", wide, 38, 1, kPlaceLeft, 0, 1, {{'I', 94.5f}, {'A', 128.5f}}},
        {"narrow punctuation", ".A", wide, 38, 1, kPlaceLeft, 0, 1, {{'.', 90.0f}, {'A', 119.5f}}},
        {"band of the colour", "A", wide, 38, 1, kPlaceLeft, 3, 1, {{'A', 99.5f}}},
        {"nominal size", "AB", wide, 19, 1, kPlaceLeft, 0, 0.5f, {{'A', 99.75f}, {'B', 119.25f}}},
        {"layout scale", "AB", {200, 400, 2000, 112}, 38, 0.5f, kPlaceLeft, 0, 0.5f, {{'A', 99.75f}, {'B', 119.25f}}},
        {"width limits", "AB", {100, 200, 39, 56}, 38, 1, kPlaceLeft, 0, 0.5f, {{'A', 99.75f}, {'B', 119.25f}}},
        {"height limits", "AB", {100, 200, 1000, 23}, 38, 1, kPlaceLeft, 0, 0.5f, {{'A', 99.75f}, {'B', 119.25f}}},
        {"centred", "A", {100, 200, 139, 56}, 38, 1, kPlaceCenter, 0, 1, {{'A', 149.5f}}},
        {"right", "A", {100, 200, 139, 56}, 38, 1, kPlaceRight, 0, 1, {{'A', 199.5f}}},
        {"only blanks", "   ", wide, 38, 1, kPlaceLeft, 0, 1, {}},
        {"only continuation bytes", "\x80\xBF", wide, 38, 1, kPlaceLeft, 0, 1, {}},
        {"no such colour", "A", wide, 38, 1, kPlaceLeft, 6, 1, {}},
    };
    LetteringFixture fixture;
    for (const LetteringCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        // The cases share one fixture and its atlas. Without this the draws of the case before
        // would be counted again below.
        fixture.clear();
        // The layout must be set before drawText and before toPixels below, because both map the
        // rectangle with it. In the "layout scale" case {200, 400, 2000, 112} at 0.5 becomes {100,
        // 200, 1000, 56}.
        fixture.gi().setLayout(test.m_scale, 0, 0);
        fixture.gi().drawText(vek::String(test.m_text.c_str()), test.m_rect, test.m_size, test.m_color,
                              test.m_placement);
        const std::vector<InterfaceDraw> draws = fixture.draws();
        // Fatal on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(draws.size(), test.m_glyphs.size());
        const vek::Rect<float> pixels = fixture.gi().toPixels(test.m_rect);
        // The cell is centred vertically and then moved down by one atlas pixel at the glyph's
        // scale. In the wide rectangle that is 200 + 0 + 1 = 201. With height 23 and scale 0.5 it
        // is 200 + (23 - 28) / 2 + 0.5 = 198, so a cell may begin above its rectangle.
        const float top = pixels.y + (pixels.height - 56 * test.m_k) / 2 + test.m_k;
        for (size_t i = 0; i < draws.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(draws[i].m_kind, InterfaceDraw::IMAGE);
            EXPECT_EQ(draws[i].m_fill, fixture.gi().m_glyphAtlas.m_fill);
            EXPECT_TRUE(vek_test::sameRect(draws[i].m_bounds, vek::Rect<float>(0, 0, 640, 1344)));
            EXPECT_TRUE(vek_test::sameRect(draws[i].m_rect, cellOf(test.m_glyphs[i].first, test.m_color)))
                << vek_test::describe(draws[i].m_rect);
            const vek::Rect<float> expected(test.m_glyphs[i].second, top, 40 * test.m_k, 56 * test.m_k);
            EXPECT_TRUE(vek_test::sameRect(draws[i].destination(), expected))
                << vek_test::describe(draws[i].destination()) << " instead of " << vek_test::describe(expected);
        }
    }
}

// The folder holds no pictures, so initialize leaves the lettering unloaded and drawText falls
// back to the system font.
TEST(InterfaceTextTest, WithoutTheLetteringTheColourMaterialDrawsBoldLiberationSans)
{
    GameInterfaceFixture fixture;
    TemporaryDirectory directory;
    fixture.initialize(directory.directory());
    quorvantis::GameInterface& gi = fixture.gi();
    // Colour 3 now stands for a colour without a material. The pointer is cleared right after the
    // release, so that nothing later draws with the material or releases it a second time.
    gi.m_colorMaterials[3]->release();
    gi.m_colorMaterials[3] = nullptr;
    // Scale 2 and offset (10, 20) turn the rectangle (5, 6, 100, 30) into (10 + 10, 20 + 12, 200,
    // 60), and the font size 12 into 24.
    gi.setLayout(2, 10, 20);
    const struct {
        vek::HorizontalPlacementEnum m_placement;
        int m_indentation;
    } placements[] = {{kPlaceLeft, 0}, {kPlaceRight, 2}, {kPlaceCenter, 1}};
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement.m_indentation);
        fixture.clear();
        // Three calls must leave one draw: a text whose colour has no material and an empty text
        // are both skipped.
        gi.drawText(vek::String("Score"), vek::Rect<float>(5, 6, 100, 30), 12, 2, placement.m_placement);
        gi.drawText(vek::String("Hidden"), vek::Rect<float>(5, 6, 100, 30), 12, 3, placement.m_placement);
        gi.drawText(vek::String(), vek::Rect<float>(5, 6, 100, 30), 12, 2, placement.m_placement);
        const std::vector<InterfaceDraw> draws = fixture.draws();
        ASSERT_EQ(draws.size(), 1u);
        const InterfaceDraw& text = draws[0];
        EXPECT_EQ(text.m_kind, InterfaceDraw::TEXT);
        EXPECT_EQ(text.m_text, "Score");
        EXPECT_EQ(fixture.textColorOf(text), 2);
        EXPECT_TRUE(vek_test::sameRect(text.m_rect, vek::Rect<float>(20, 32, 200, 60)));
        EXPECT_STREQ(text.m_font.family.getData(), "Liberation Sans");
        EXPECT_EQ(text.m_font.bold, 1);
        EXPECT_EQ(text.m_font.italic, 0);
        EXPECT_FLOAT_EQ(text.m_font.size, 24);
        EXPECT_EQ(text.m_page.hPlacement, placement.m_placement);
        EXPECT_EQ(text.m_page.vPlacement, vek::VEK_VERTICAL_PLACEMENT_CENTER);
        EXPECT_EQ(text.m_page.pageType, vek::VEK_TEXT_PAGE_TYPE_SINGLELINE);
        EXPECT_EQ(text.m_indentation, placement.m_indentation);
    }
    // The free function itself: several lines and regular weight when asked.
    fixture.clear();
    // The free function takes the context, material and font family as arguments, which lets this
    // call reach a multi-line page, regular weight and another family. Material 0 is still valid,
    // as the test released just number 3.
    quorvantis::drawCenteredText(fixture.context(), vek::String("Two\nlines"), vek::Rect<float>(1, 2, 3, 4),
                                 gi.m_colorMaterials[0], 1, 9, kPlaceLeft, false, "DejaVu Sans");
    const std::vector<InterfaceDraw> draws = fixture.draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].m_page.pageType, vek::VEK_TEXT_PAGE_TYPE_MULTILINE);
    EXPECT_EQ(draws[0].m_font.bold, 0);
    EXPECT_STREQ(draws[0].m_font.family.getData(), "DejaVu Sans");
    EXPECT_EQ(fixture.textColorOf(draws[0]), 0);
}

TEST(InterfaceDrawingTest, RectanglesLinesAndPanelsMapThroughTheLayout)
{
    GameInterfaceFixture fixture;
    quorvantis::GameInterface& gi = fixture.gi();
    const vek::ColorRGBA<float> color(0.1f, 0.2f, 0.3f, 0.4f);
    gi.setLayout(2, 10, 20);
    // The scale applies to positions and sizes, the offset to positions alone: x is 10 + 2 * 1 =
    // 12, y is 20 + 2 * 2 = 24, and 3 x 4 becomes 6 x 8.
    gi.fillRect(vek::Rect<float>(1, 2, 3, 4), color);
    std::vector<InterfaceDraw> draws = fixture.draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].m_kind, InterfaceDraw::FILL);
    EXPECT_TRUE(vek_test::sameRect(draws[0].m_rect, vek::Rect<float>(12, 24, 6, 8)));
    // The layout is already worked into the rectangle; a transform on top of it would map the fill
    // twice.
    EXPECT_FALSE(draws[0].m_hasTransform);
    EXPECT_TRUE(vek_test::sameColor(draws[0].m_color, color));

    // Lines are at least one pixel thick.
    const struct {
        // The thickness is the width times the layout scale, raised to 1 when it falls below: 0.5
        // * 1 = 0.5 and 0.25 * 1.8 = 0.45 both become 1, while 2 * 1.5 stays 3.
        float m_scale;
        float m_width;
        float m_thickness;
    } lines[] = {{0.5f, 1, 1}, {2, 1, 2}, {2, 1.5f, 3}, {0.25f, 1.8f, 1}};
    for (const auto& line : lines) {
        fixture.clear();
        gi.setLayout(line.m_scale, 10, 20);
        gi.drawLine(vek::Vector2<float>(4, 8), vek::Vector2<float>(12, 16), color, line.m_width);
        draws = fixture.draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].m_kind, InterfaceDraw::LINE);
        EXPECT_FLOAT_EQ(draws[0].m_thickness, line.m_thickness) << line.m_scale << " " << line.m_width;
        EXPECT_FLOAT_EQ(draws[0].m_from.x, 10 + 4 * line.m_scale);
        EXPECT_FLOAT_EQ(draws[0].m_to.y, 20 + 16 * line.m_scale);
        EXPECT_TRUE(vek_test::sameColor(draws[0].m_color, color));
    }

    // The panel: three background fills, the cut corner in the accent, five
    // dimmed outline lines, the accent bar.
    fixture.clear();
    // With scale 1 and no offset the numbers below are the panel's own geometry: left 100, top 50,
    // right 300, bottom 130, with 12 cut from the top left and bottom right corners.
    gi.setLayout(1, 0, 0);
    const vek::ColorRGBA<float> accent(0.38f, 0.83f, 1, 1);
    gi.drawPanel(vek::Rect<float>(100, 50, 200, 80), accent, 0.9f);
    draws = fixture.draws();
    ASSERT_EQ(draws.size(), 10u);
    const vek::ColorRGBA<float> background(0.027f, 0.045f, 0.059f, 0.9f);
    // The three strips meet at y = 62 and y = 118 without overlapping, since a background at alpha
    // 0.9 would look denser where it was painted twice. The top strip starts 12 further right and
    // the bottom one ends 12 earlier, which leaves the cut corners free.
    const vek::Rect<float> fills[] = {{100, 62, 200, 56}, {112, 50, 188, 12}, {100, 118, 188, 12}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(vek_test::sameRect(draws[i].m_rect, fills[i])) << i;
        EXPECT_TRUE(vek_test::sameColor(draws[i].m_color, background)) << i;
    }
    const float outline[6][2] = {{100, 62}, {112, 50}, {300, 50}, {300, 118}, {288, 130}, {100, 130}};
    for (size_t i = 0; i < 6; ++i) {
        const InterfaceDraw& line = draws[3 + i];
        ASSERT_EQ(line.m_kind, InterfaceDraw::LINE) << i;
        EXPECT_FLOAT_EQ(line.m_from.x, outline[i][0]) << i;
        EXPECT_FLOAT_EQ(line.m_from.y, outline[i][1]) << i;
        EXPECT_FLOAT_EQ(line.m_to.x, outline[(i + 1) % 6][0]) << i;
        EXPECT_FLOAT_EQ(line.m_to.y, outline[(i + 1) % 6][1]) << i;
        EXPECT_FLOAT_EQ(line.m_color.a, i == 0 ? 1.0f : 0.55f) << i;
    }
    // The bar starts at x = 112, where the cut ends, and comes last, over the fills and the
    // outline.
    EXPECT_TRUE(vek_test::sameRect(draws[9].m_rect, vek::Rect<float>(112, 50, 40, 2)));
    EXPECT_TRUE(vek_test::sameColor(draws[9].m_color, accent));
}

TEST(InterfaceDrawingTest, PictureRegionsAndFittedPicturesUseTheirTransforms)
{
    GameInterfaceFixture fixture;
    TemporaryDirectory directory;
    const std::string wide = directory.file("wide.png");
    const std::string tall = directory.file("tall.png");
    ASSERT_TRUE(vek_test::writeFlatPng(wide, 200, 100));
    ASSERT_TRUE(vek_test::writeFlatPng(tall, 100, 400));
    quorvantis::ScreenImage wideImage;
    quorvantis::ScreenImage tallImage;
    quorvantis::loadScreenImage(fixture.context(), vek::String("Wide"), vek::String(wide.c_str()), wideImage, false,
                                false);
    quorvantis::loadScreenImage(fixture.context(), vek::String("Tall"), vek::String(tall.c_str()), tallImage, false,
                                false);
    // Drops whatever was recorded during the loads, so that the counts below cover the drawing
    // calls alone.
    fixture.clear();

    quorvantis::drawScreenImageRegion(fixture.context(), wideImage, vek::Rect<float>(10, 20, 50, 40),
                                      vek::Rect<float>(100, 100, 25, 80));
    // An image that was never loaded draws nothing, which is why one draw is expected from two
    // calls.
    quorvantis::drawScreenImageRegion(fixture.context(), quorvantis::ScreenImage(), vek::Rect<float>(0, 0, 1, 1),
                                      vek::Rect<float>(0, 0, 1, 1));
    std::vector<InterfaceDraw> draws = fixture.draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].m_fill, wideImage.m_fill);
    EXPECT_TRUE(vek_test::sameRect(draws[0].m_bounds, vek::Rect<float>(0, 0, 200, 100)));
    EXPECT_TRUE(vek_test::sameRect(draws[0].m_rect, vek::Rect<float>(10, 20, 50, 40)));
    EXPECT_TRUE(vek_test::sameRect(draws[0].destination(), vek::Rect<float>(100, 100, 25, 80)));
    // Elements 6 and 7 hold the translation. The scale is 25 / 50 = 0.5 across and 80 / 40 = 2
    // down, so the source corner (10, 20) reaches (100, 100) with 100 - 10 * 0.5 = 95 and 100 - 20
    // * 2 = 60.
    EXPECT_FLOAT_EQ(draws[0].m_transform.v[6], 95);
    EXPECT_FLOAT_EQ(draws[0].m_transform.v[7], 60);

    // Centred at the largest size that fits, or at 80 % of it.
    const struct {
        // The smaller of the two side ratios decides. The wide picture in 1280 x 720 gets min(6.4,
        // 7.2) = 6.4, hence 1280 x 640 with (720 - 640) / 2 = 40 above it; at 80 % it is 1024 x
        // 512 at (128, 104). The tall one in 1000 x 800 gets min(10, 2) = 2, hence 200 x 800 at x
        // = 400.
        const quorvantis::ScreenImage* m_image;
        bool m_fullSize;
        float m_width;
        float m_height;
        vek::Rect<float> m_expected;
    } fitted[] = {
        {&wideImage, true, 1280, 720, {0, 40, 1280, 640}},
        {&wideImage, false, 1280, 720, {128, 104, 1024, 512}},
        {&tallImage, true, 1000, 800, {400, 0, 200, 800}},
        {&tallImage, false, 1000, 800, {420, 80, 160, 640}},
    };
    for (const auto& test : fitted) {
        fixture.clear();
        quorvantis::drawScreenImageFitted(fixture.context(), *test.m_image, test.m_fullSize, test.m_width,
                                          test.m_height);
        draws = fixture.draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].m_fill, test.m_image->m_fill);
        // The whole picture is drawn; fitting changes the destination and never trims the source.
        EXPECT_TRUE(vek_test::sameRect(draws[0].m_rect, draws[0].m_bounds));
        EXPECT_TRUE(vek_test::sameRect(draws[0].destination(), test.m_expected))
            << vek_test::describe(draws[0].destination());
    }
    fixture.clear();
    quorvantis::drawScreenImageFitted(fixture.context(), quorvantis::ScreenImage(), true, 1280, 720);
    EXPECT_TRUE(fixture.draws().empty());
    quorvantis::releaseScreenImage(wideImage);
    quorvantis::releaseScreenImage(tallImage);
}

}  // namespace test_interface_drawing

// The heads-up display's small labels keep their strokes at the window sizes
// the display settings offer, smallest and largest: the game end to end,
// windowed on private X servers of 1280 x 720 and 2400 x 1350 at 96 dpi (its
// window 1024 x 576, and 1280 x 720 made 1920 x 1080 by the harness, as a
// user's resize would), on both devices, in play on level 1.
// The horizontal strokes of the H (its crossbar) and of the E (its three
// bars) in "SHIELDS" and "HEALTH", found in the lettering atlas, each show
// in the window's pixels where the layout puts them. The shorter set
// (vek_test_whole_sets.h) runs each device at one of the sizes, with level 1
// a short room of its world (the heads-up display the same; the whole
// level's load is the end-to-end walk's).
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/interface/quorvantis_game_interface.h"
#include "game/interface/quorvantis_interface_colors.h"
#include "game/interface/quorvantis_lettering.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/screens/quorvantis_hud_layouts.h"
#include "game/shell/vek_test_game_short_level.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_test_time_limit.h"
#include "vek_test_whole_sets.h"
// Last: Xlib's macros.
#include "game/shell/vek_test_game_end_to_end.h"

namespace test_hud_lettering_end_to_end {

using namespace vek_test;
namespace demo = quorvantis::demo;

// A horizontal stroke of a glyph in the atlas: rows [m_top, m_bottom) of
// its cell, crossed by the cell's column m_column, and its colour.
struct Stroke {
    float m_column;
    float m_top;
    float m_bottom;
    uint32_t m_rgb;
};

// The runs of opaque texels down one column of a glyph's cell: its
// horizontal strokes there. The column is the cell's middle for the H
// (between the stems) and past the stem for the E (through its bars).
std::vector<Stroke> strokesOf(vek::IImage* p_atlas, int p_code, uint32_t p_band)
{
    const vek::Rect<float> cell = quorvantis::glyphCell(p_code, p_band);
    const auto texel = [&](uint32_t p_x, uint32_t p_y) {
        return static_cast<const uint8_t*>(p_atlas->getData()) + size_t(cell.y + p_y) * p_atlas->getPitch() +
               size_t(cell.x + p_x) * 4;
    };
    uint32_t inkLeft = uint32_t(cell.width);
    uint32_t inkRight = 0;
    for (uint32_t y = 0; y < uint32_t(cell.height); ++y) {
        for (uint32_t x = 0; x < uint32_t(cell.width); ++x) {
            if (texel(x, y)[3] >= 128) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    const uint32_t column = p_code == 'H' ? (inkLeft + inkRight) / 2 : inkLeft + (inkRight - inkLeft) * 3 / 5;
    std::vector<Stroke> strokes;
    for (uint32_t y = 0; y < uint32_t(cell.height); ++y) {
        if (texel(column, y)[3] < 128) {
            continue;
        }
        if (strokes.empty() || strokes.back().m_bottom < float(y)) {
            const uint8_t* rgba = texel(column, y);
            strokes.push_back(Stroke{float(column) + 0.5f, float(y), float(y),
                                     uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2]});
        }
        strokes.back().m_bottom = float(y + 1);
    }
    return strokes;
}

float luma(uint32_t p_rgb)
{
    return 0.299f * float(p_rgb >> 16 & 0xFF) + 0.587f * float(p_rgb >> 8 & 0xFF) + 0.114f * float(p_rgb & 0xFF);
}

// A label of the vitals box: its text, the row the box draws it at and its
// lettering colour.
struct VitalLabel {
    const char* m_text;
    float m_row;
    uint32_t m_band;
};
constexpr VitalLabel kLabels[2] = {{"SHIELDS", 618.0f, quorvantis::TEXT_COLOR_CYAN},
                                   {"HEALTH", 663.0f, quorvantis::TEXT_COLOR_GREEN}};

// How strongly each horizontal stroke of the label's H and E shows in the
// shot: for each, the strongest pixel of the screen column through the
// stroke, over the rows it covers, as the share of the way from the panel
// behind the label (the median of the label's rectangle) to the stroke's
// colour. Each entry names the letter and its stroke.
std::vector<std::pair<std::string, float>> strokeStrengths(const WindowShot& p_shot, vek::IImage* p_atlas,
                                                           const VitalLabel& p_label)
{
    quorvantis::GameInterface layout;
    layout.m_viewWidth = float(p_shot.m_width);
    layout.m_viewHeight = float(p_shot.m_height);
    quorvantis::setHudLayout(layout);
    // As the interface draws the label: its rectangle and size in canvas
    // units, left-aligned, each glyph cell scaled by k.
    const vek::Rect<float> pixels = layout.toPixels(vek::Rect<float>(176.0f, p_label.m_row - 17.0f, 68.0f, 14.0f));
    const std::string text = p_label.m_text;
    const float total = quorvantis::measureLettering(text.c_str(), text.size());
    const float k = std::min({8.0f * layout.m_scale / quorvantis::kGlyphNominalHeight, pixels.width / total,
                              pixels.height / quorvantis::kGlyphFittedHeight});
    const float top = pixels.y + (pixels.height - quorvantis::kGlyphCellHeight * k) / 2.0f + k;

    std::vector<float> panel;
    for (uint32_t y = uint32_t(pixels.y); y < uint32_t(pixels.y + pixels.height); ++y) {
        for (uint32_t x = uint32_t(pixels.x); x < uint32_t(pixels.x + pixels.width); ++x) {
            panel.push_back(luma(p_shot.at(x, y)));
        }
    }
    std::nth_element(panel.begin(), panel.begin() + panel.size() / 2, panel.end());
    const float background = panel[panel.size() / 2];

    std::vector<std::pair<std::string, float>> strengths;
    float x = pixels.x;
    for (char letter : text) {
        const int code = quorvantis::glyphCode(static_cast<unsigned char>(letter));
        const float advance = quorvantis::glyphAdvance(code);
        const float cellLeft = x + (advance - quorvantis::kGlyphCellWidth) / 2.0f * k;
        if (letter == 'H' || letter == 'E') {
            const std::vector<Stroke> strokes = strokesOf(p_atlas, code, p_label.m_band);
            EXPECT_EQ(strokes.size(), letter == 'H' ? 1u : 3u) << letter << " in the atlas";
            for (size_t i = 0; i < strokes.size(); ++i) {
                const Stroke& stroke = strokes[i];
                const uint32_t column = uint32_t(cellLeft + stroke.m_column * k);
                float best = 0.0f;
                for (uint32_t y = uint32_t(top + stroke.m_top * k); y <= uint32_t(top + stroke.m_bottom * k); ++y) {
                    best = std::max(best, (luma(p_shot.at(column, y)) - background) / (luma(stroke.m_rgb) - background));
                }
                strengths.emplace_back(std::string(1, letter) + " stroke " + std::to_string(i + 1), best);
            }
        }
        x += advance * k;
    }
    return strengths;
}

// The vitals box in its panel colour: the heads-up display is up.
bool showsVitals(const WindowShot& p_shot, uint32_t p_width, uint32_t p_height)
{
    if (p_shot.m_width != p_width || p_shot.m_height != p_height) {
        return false;
    }
    quorvantis::GameInterface layout;
    layout.m_viewWidth = float(p_width);
    layout.m_viewHeight = float(p_height);
    quorvantis::setHudLayout(layout);
    const vek::Rect<float> box = layout.toPixels(vek::Rect<float>(22.0f, 584.0f, 455.0f, 110.0f));
    constexpr uint32_t panel = demo::kFrames[0].m_panel;
    return p_shot.share(uint32_t(box.x), uint32_t(box.y), uint32_t(box.width), uint32_t(box.height),
                        [](uint32_t p_rgb) { return colorNear(p_rgb, panel, 30); }) > 0.4;
}

struct LetteringCase {
    const char* m_name;
    bool m_openGL;
    // The X server's screen, and the game's window on it (resized to this
    // when the game opens it at another size).
    const char* m_screen;
    uint32_t m_width;
    uint32_t m_height;
    // Run in the shorter set too.
    bool m_shortSet;
};

std::string displayOf(const char* p_screen)
{
    // One server of each size for the program, started when first asked for.
    static PrivateXvfb s_small("96", "1280x720x24");
    static PrivateXvfb s_large("96", "2400x1350x24");
    return std::string(p_screen) == "1280x720x24" ? s_small.name() : s_large.name();
}

class HudLetteringEndToEndTest : public testing::TestWithParam<LetteringCase> {};

TEST_P(HudLetteringEndToEndTest, LabelsKeepTheHorizontalStrokesOfHAndE)
{
    const LetteringCase& param = GetParam();
    if (!param.m_shortSet && !vek_test::runsWholeSets()) {
        GTEST_SKIP() << "run in the whole set only (VEK_TEST_WHOLE_SETS)";
    }
    // The start-up and a level under the sanitizers on the software
    // rasteriser take their time; the waits are bounded.
    vek_test::extendTestTimeLimit(300);
    const std::string display = displayOf(param.m_screen);
    if (display.empty()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    GraphicsSetup setup;
    GameInstallation installation;
    installation.writeWindowedSettings();
    for (const char* name : {"intro_veldmorrick", "intro_amiga"}) {
        std::filesystem::remove(installation.directory() + "gfx/screens/" + name + ".png");
    }
    if (!vek_test::runsWholeSets()) {
        writeShortLevel(installation.directory(), 1);
    }
    Owned<vek::IImage> atlas(dynamic_cast<vek::IImage*>(
        vek_importFromFile(vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE,
                           vek::String((installation.directory() + "gfx/interface/hud-lettering.png").c_str()),
                           vek::String(), nullptr)));
    ASSERT_NE(atlas.get(), nullptr);
    ASSERT_EQ(atlas->convertInPlace(vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_NONE), 1);

    GameWindowClient client(display);
    ASSERT_TRUE(client.connected());
    GameRunOptions options;
    if (param.m_openGL) {
        options.m_arguments = {"--opengl"};
    }
    GameProcess game(installation, display, options);
    const Window window = client.findWindow("Quorvantis", 90.0);
    ASSERT_NE(window, 0u) << game.output();
    client.focus(window);
    // The title (its sky along the top), at the window's first size and
    // then, resized once it stands, at the case's; then "New game" (no
    // checkpoint: level 1 loads at once) and Enter at the deploy prompt,
    // again while the heads-up display does not show (a slow frame may miss
    // a key).
    WindowShot shot;
    const auto showsTitle = [&](uint32_t p_width, uint32_t p_height) {
        return waitUntil(90.0, [&] {
            shot = client.shot(window);
            return shot.m_width > 0 && (p_width == 0 || (shot.m_width == p_width && shot.m_height == p_height)) &&
                   colorNear(shot.at(shot.m_width / 2, 0), demo::kMainScreenSkyTop, 12);
        });
    };
    ASSERT_TRUE(showsTitle(0, 0)) << game.output();
    if (shot.m_width != param.m_width || shot.m_height != param.m_height) {
        Display* resizer = XOpenDisplay(display.c_str());
        ASSERT_NE(resizer, nullptr);
        XMoveResizeWindow(resizer, window, 0, 0, param.m_width, param.m_height);
        XSync(resizer, False);
        XCloseDisplay(resizer);
    }
    ASSERT_TRUE(showsTitle(param.m_width, param.m_height)) << shot.m_width << " x " << shot.m_height << " "
                                                           << game.output();
    // Each present damages the window: the harness counts the frames its
    // key presses wait for on this device.
    EXPECT_EQ(client.countFrames(window, 3, 60.0), 3) << game.output();
    client.pressKey(XK_Return);
    bool inPlay = false;
    for (int attempt = 0; attempt < 40 && !inPlay; ++attempt) {
        inPlay = waitUntil(4.0, [&] {
            shot = client.shot(window);
            return showsVitals(shot, param.m_width, param.m_height);
        });
        if (!inPlay) {
            client.pressKey(XK_Return);
        }
    }
    ASSERT_TRUE(inPlay) << game.output();
    // The display has settled (no fade over it) in a frame drawn after
    // the fade's second.
    pauseFor(1500);
    client.waitForPresents(window, 3);
    shot = client.shot(window);
    ASSERT_TRUE(showsVitals(shot, param.m_width, param.m_height));
    for (const VitalLabel& label : kLabels) {
        for (const auto& [stroke, strength] : strokeStrengths(shot, atlas.get(), label)) {
            // A stroke that falls between two samples shows nothing (0);
            // at 1024 x 576 a kept one shows at 0.14 or more.
            EXPECT_GT(strength, 0.1f) << label.m_text << ": " << stroke;
        }
    }
    EXPECT_EQ(endWithControlC(client, game), 0) << game.output();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HudLetteringEndToEndTest,
                         testing::Values(LetteringCase{"Vulkan1024x576", false, "1280x720x24", 1024, 576, true},
                                         LetteringCase{"Vulkan1920x1080", false, "2400x1350x24", 1920, 1080, false},
                                         LetteringCase{"OpenGL1024x576", true, "1280x720x24", 1024, 576, false},
                                         LetteringCase{"OpenGL1920x1080", true, "2400x1350x24", 1920, 1080, true}),
                         [](const testing::TestParamInfo<LetteringCase>& p_info) { return p_info.param.m_name; });

}  // namespace test_hud_lettering_end_to_end

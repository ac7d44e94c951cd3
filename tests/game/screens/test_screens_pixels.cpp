// The interface on the Vulkan device (lavapipe, validation layer on), in a
// window of the system module on a private X server, read back with the
// device's frame capture: the lettering's cells, the heads-up display at two
// view sizes, the title menu and the level select, each checked by regions
// (never the whole frame). On a failure the captured frame is written as a
// PNG file into the test's temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/interface/quorvantis_game_interface.h"
#include "game/screens/quorvantis_hud_layouts.h"
#include "game/vek_test_game_interface.h"
#include "game/vek_test_interface_pixels.h"
#include "game/vek_test_game_setup.h"
#include "game/vek_test_game_x_server.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace test_screens_pixels {

using quorvantis::GameInterface;
using vek_test::TemporaryDirectory;

using ViewSize = vek_test::InterfaceViewSize;
using Capture = vek_test::InterfaceCapture;
using vek_test::interfaceByteOf;
using vek_test::interfacePixelIs;
using vek_test::interfaceShowsColor;

// p_color at p_alpha over p_below, as the device blends.
vek::ColorRGBA<float> over(const vek::ColorRGBA<float>& p_color, float p_alpha, const vek::ColorRGBA<float>& p_below)
{
    return vek::ColorRGBA<float>(p_color.r * p_alpha + p_below.r * (1 - p_alpha),
                                 p_color.g * p_alpha + p_below.g * (1 - p_alpha),
                                 p_color.b * p_alpha + p_below.b * (1 - p_alpha), 1);
}

vek::ColorRGBA<float> cellColor(int p_code, uint32_t p_band)
{
    const uint32_t rgba = vek_test::atlasCellColor(p_code, p_band);
    return vek::ColorRGBA<float>(float(rgba >> 24) / 255, float(rgba >> 16 & 0xFF) / 255,
                                 float(rgba >> 8 & 0xFF) / 255, 1);
}


// of fills are smoothed, so a fill smaller than a pixel only tints it.
::testing::AssertionResult tintedBy(const Capture& p_capture, uint32_t p_x, uint32_t p_y,
                                    const vek::ColorRGBA<float>& p_color, const vek::ColorRGBA<float>& p_below,
                                    float p_least)
{
    const uint8_t* pixel = p_capture.at(p_x, p_y);
    const float color[3] = {p_color.r, p_color.g, p_color.b};
    const float below[3] = {p_below.r, p_below.g, p_below.b};
    // The coverage from the channel that tells most, then every channel at it.
    int widest = 0;
    for (int channel = 1; channel < 3; ++channel) {
        if (std::fabs(color[channel] - below[channel]) > std::fabs(color[widest] - below[widest])) {
            widest = channel;
        }
    }
    const float coverage = (float(pixel[widest]) / 255 - below[widest]) / (color[widest] - below[widest]);
    if (coverage >= p_least && interfacePixelIs(p_capture, p_x, p_y, over(p_color, std::fmin(coverage, 1.0f), p_below), 4)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << p_x << ", " << p_y << ") is " << int(pixel[0]) << " "
                                         << int(pixel[1]) << " " << int(pixel[2]) << ", coverage " << coverage;
}

// How many pixels of a pixel rectangle show each code's cell colour in the band.
std::vector<size_t> glyphPixels(const Capture& p_capture, const vek::Rect<float>& p_rect, const std::string& p_codes,
                                uint32_t p_band)
{
    std::vector<size_t> counts(p_codes.size(), 0);
    for (uint32_t y = uint32_t(p_rect.y); y < uint32_t(p_rect.y + p_rect.height) && y < p_capture.height(); ++y) {
        for (uint32_t x = uint32_t(p_rect.x); x < uint32_t(p_rect.x + p_rect.width) && x < p_capture.width(); ++x) {
            for (size_t i = 0; i < p_codes.size(); ++i) {
                counts[i] += interfacePixelIs(p_capture, x, y, cellColor(p_codes[i], p_band), 2) ? 1 : 0;
            }
        }
    }
    return counts;
}

// Every code of the text shows in at least p_least pixels of its cell colour.
::testing::AssertionResult showsLettering(const Capture& p_capture, const vek::Rect<float>& p_rect,
                                          const std::string& p_codes, uint32_t p_band, size_t p_least)
{
    const std::vector<size_t> counts = glyphPixels(p_capture, p_rect, p_codes, p_band);
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] < p_least) {
            return ::testing::AssertionFailure() << "'" << p_codes[i] << "' of band " << p_band << " shows in "
                                                 << counts[i] << " pixels of " << vek_test::describe(p_rect);
        }
    }
    return ::testing::AssertionSuccess();
}

using ScreensPixelsTest = vek_test::InterfacePixelsTest;

const vek::ColorRGBA<float> kBlack(0, 0, 0, 1);
const vek::ColorRGBA<float> kGrey(0.5f, 0.5f, 0.5f, 1);
const vek::ColorRGBA<float> kHighlight(0.07f, 0.19f, 0.24f, 1);

TEST_F(ScreensPixelsTest, OneStringInThreeBandsLandsInItsCells)
{
    const uint32_t bands[3] = {0, 3, 5};
    Capture capture(render(kBlack, [&](GameInterface& p_gi) {
        p_gi.setCenteredLayout();
        for (uint32_t i = 0; i < 3; ++i) {
            p_gi.drawText(vek::String("aZ?"), vek::Rect<float>(100, 100.0f + 80.0f * float(i), 600, 56), 38,
                          bands[i], quorvantis::kPlaceLeft);
        }
    }));
    ASSERT_TRUE(capture.valid()) << logText();
    ASSERT_EQ(capture.width(), 1280u);
    // At scale 1 each glyph is its 40 x 56 cell, 39 pixels after the last,
    // starting half a pixel left of the box and one pixel below its top.
    const char codes[3] = {'A', 'Z', '?'};
    for (uint32_t i = 0; i < 3; ++i) {
        for (uint32_t j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::string(1, codes[j]) + " in band " + std::to_string(bands[i]));
            const float x = 100 - 0.5f + 39.0f * float(j) + 20;
            const float y = 100.0f + 80.0f * float(i) + 1 + 28;
            EXPECT_TRUE(interfaceShowsColor(capture, x, y, cellColor(codes[j], bands[i])));
        }
    }
    if (HasFailure()) {
        ADD_FAILURE() << "frame: " << capture.save(frameName());
    }
}

class HudPixelsTest : public ScreensPixelsTest, public ::testing::WithParamInterface<ViewSize> {
protected:
    ViewSize viewSize() const override { return GetParam(); }
};

TEST_P(HudPixelsTest, BoxesBarsCrosshairAndCompass)
{
    Capture capture(render(kGrey, [](GameInterface& p_gi) {
        p_gi.drawHud(100, 55, 500, 0, 0, 0, 0, "Simple Shot", false, 0, vek::String(), 0);
    }));
    ASSERT_TRUE(capture.valid()) << logText();
    ASSERT_EQ(capture.width(), GetParam().m_width);
    ASSERT_EQ(capture.height(), GetParam().m_height);

    quorvantis::setHudLayout(m_interface);
    const vek::ColorRGBA<float> panel = over(vek_test::kExpectedPanel, 0.92f, kGrey);
    // Spots of each box that nothing but its panel covers.
    const struct {
        const char* m_name;
        float m_x;
        float m_y;
    } boxes[] = {{"vitals", 80, 640}, {"weapon", 905, 640}, {"inventory", 1240, 630}};
    for (const auto& box : boxes) {
        const vek::Vector2<float> spot = m_interface.toPixels(vek::Vector2<float>(box.m_x, box.m_y));
        EXPECT_TRUE(interfaceShowsColor(capture, spot.x, spot.y, panel)) << box.m_name;
    }

    // The middle of a segment's filled part: bars lean right by half their
    // height above their bottom edge.
    const auto segment = [&](const vek::Rect<float>& p_bar, uint32_t p_index, float p_along) {
        const vek::Rect<float> bar = m_interface.toPixels(p_bar);
        const float step = bar.width / 10;
        const float drawn = step - 3 * m_interface.m_scale;
        const float y = std::floor(bar.y + bar.height / 2) + 0.5f;
        const float lean = 0.5f * (bar.y + bar.height - y);
        return vek::Vector2<float>(bar.x + step * float(p_index) + p_along * drawn + lean, y);
    };
    const vek::ColorRGBA<float>& cyan = vek_test::kExpectedCyan;
    const vek::ColorRGBA<float>& amber = vek_test::kExpectedAmber;
    const vek::ColorRGBA<float> healthy(0.3f, 0.98f, 0.54f, 1);
    const vek::ColorRGBA<float> empty(0.13f, 0.2f, 0.24f, 1);
    const struct {
        const char* m_name;
        vek::Rect<float> m_bar;
        uint32_t m_segment;
        float m_along;
        vek::ColorRGBA<float> m_color;
    } segments[] = {
        {"shields full", {254, 613, 193, 10}, 0, 0.5f, cyan},
        {"shields half, filled part", {254, 613, 193, 10}, 5, 0.25f, cyan},
        {"shields half, empty part", {254, 613, 193, 10}, 5, 0.75f, empty},
        {"shields empty", {254, 613, 193, 10}, 8, 0.5f, empty},
        {"health full", {254, 658, 193, 10}, 9, 0.5f, healthy},
        {"energy full", {812, 671, 75, 5}, 2, 0.5f, amber},
        {"energy empty", {812, 671, 75, 5}, 7, 0.5f, empty},
    };
    for (const auto& test : segments) {
        const vek::Vector2<float> spot = segment(test.m_bar, test.m_segment, test.m_along);
        EXPECT_TRUE(interfaceShowsColor(capture, spot.x, spot.y, test.m_color)) << test.m_name;
    }

    // The amber dot at the view's centre: 2 canvas units, so at 1000 x 800
    // (1.6 pixels) it covers no pixel whole.
    EXPECT_TRUE(tintedBy(capture, GetParam().m_width / 2, GetParam().m_height / 2, amber, kGrey, 0.4f));
    if (GetParam().m_width == 1280) {
        EXPECT_TRUE(interfaceShowsColor(capture, 640, 360, amber));
    }

    // The compass strip between two ticks, below the labels.
    quorvantis::setCompassLayout(m_interface);
    const vek::Vector2<float> strip = m_interface.toPixels(vek::Vector2<float>(659.8f, 50));
    EXPECT_TRUE(interfaceShowsColor(capture, strip.x, strip.y, over(vek::ColorRGBA<float>(0.033f, 0.052f, 0.066f, 1), 0.48f,
                                                          kGrey)));
    if (HasFailure()) {
        ADD_FAILURE() << "frame: " << capture.save(frameName());
    }
}

INSTANTIATE_TEST_SUITE_P(ViewSizes, HudPixelsTest, ::testing::Values(ViewSize{1280, 720}, ViewSize{1000, 800}),
                         [](const ::testing::TestParamInfo<ViewSize>& p_info) {
                             return std::to_string(p_info.param.m_width) + "x" + std::to_string(p_info.param.m_height);
                         });

quorvantis::MenuEntry entry(const char* p_label)
{
    quorvantis::MenuEntry made;
    made.m_label = p_label;
    return made;
}

TEST_F(ScreensPixelsTest, TitleMenuOverTheTitleBackground)
{
    const std::vector<quorvantis::MenuEntry> entries = {entry("New game"), entry("Level select"), entry("Settings"),
                                                        entry("Quit")};
    Capture capture(render(kGrey, [&](GameInterface& p_gi) {
        p_gi.drawMenus(1, entries, 1, true, 0, 0, vek::String(), nullptr, 1);
    }));
    ASSERT_TRUE(capture.valid()) << logText();
    const vek::ColorRGBA<float> panel = over(vek_test::kExpectedPanel, 0.78f, kBlack);
    EXPECT_TRUE(interfaceShowsColor(capture, 50, 600, kBlack)) << "title background";
    EXPECT_TRUE(interfaceShowsColor(capture, 444, 470, panel)) << "panel";
    EXPECT_TRUE(interfaceShowsColor(capture, 820, 498, over(kHighlight, 0.94f, panel))) << "highlight";
    EXPECT_TRUE(showsLettering(capture, {110, 22, 1060, 99}, "QUORVANTIS", 0, 100));
    EXPECT_TRUE(showsLettering(capture, {466, 455, 348, 27}, "NEWGAM", 0, 60));
    EXPECT_TRUE(showsLettering(capture, {466, 485, 348, 27}, "LEVSCT", 2, 60));
    EXPECT_TRUE(showsLettering(capture, {466, 515, 348, 27}, "SETING", 0, 60));
    // The selected label is not in the unselected colour.
    EXPECT_EQ(glyphPixels(capture, {466, 485, 348, 27}, "L", 0)[0], 0u);
    if (HasFailure()) {
        ADD_FAILURE() << "frame: " << capture.save(frameName());
    }
}

TEST_F(ScreensPixelsTest, LevelSelectPanelHighlightAndDetails)
{
    std::vector<quorvantis::MenuEntry> entries;
    for (uint32_t level = 1; level <= 20; ++level) {
        entries.push_back(entry(("Arena " + std::to_string(level)).c_str()));
    }
    entries.push_back(entry("Deploy"));
    entries.push_back(entry("Back"));
    const quorvantis::CampaignCheckpoint checkpoint = quorvantis::makeFreshCampaign();
    Capture capture(render(kBlack, [&](GameInterface& p_gi) {
        p_gi.drawMenus(2, entries, 3, false, 0, 0, vek::String(), &checkpoint, 4);
    }));
    ASSERT_TRUE(capture.valid()) << logText();
    const vek::ColorRGBA<float> panel = over(vek_test::kExpectedPanel, 0.96f, kBlack);
    EXPECT_TRUE(interfaceShowsColor(capture, 165, 300, panel)) << "panel";
    EXPECT_TRUE(interfaceShowsColor(capture, 600, 204, over(kHighlight, 0.94f, panel))) << "highlight";
    EXPECT_TRUE(showsLettering(capture, {194, 193, 401, 23}, "ARENA4", 2, 30));
    EXPECT_TRUE(showsLettering(capture, {194, 168, 401, 23}, "ARENA3", 0, 30));
    EXPECT_TRUE(showsLettering(capture, {180, 59, 429, 40}, "LEVSCT", 0, 60));
    // Level 4 lies beyond the highest unlocked level of a fresh campaign.
    EXPECT_TRUE(showsLettering(capture, {662, 154, 404, 32}, "LOCKED", 3, 60));
    if (HasFailure()) {
        ADD_FAILURE() << "frame: " << capture.save(frameName());
    }
}

}  // namespace test_screens_pixels

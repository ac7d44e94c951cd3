// The heads-up display's and the area map's lines alike on both devices
// (Vulkan on lavapipe with the validation layer, OpenGL on llvmpipe): one
// frame of the HUD (every key held, the compass and its pointer) and the
// area map (its arrow) turned by 30 degrees, drawn by the game interface
// with the lettering atlas into a window of 896 x 504 on the private X
// server, on each device in turn. The two frames agree pixel by pixel
// (each channel within 2) except near the edges of what the screens draw,
// where the devices smooth and widen differently: within half its
// thickness and a pixel of a line, 1.5 pixels of a rectangle's edge, and
// over the glyphs' quads, as the screens' draws on the recording device
// place them. A slanted line drawn as a connector of horizontal and
// vertical parts leaves that band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/quorvantis_game_interface.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/scenery/quorvantis_area_map.h"
#include "game/vek_test_game_interface.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace test_interface_lines_pixels {

using vek_test::InterfaceDraw;
using vek_test::PixelPicture;
using vek_test::PixelsDeviceKit;

constexpr uint32_t kViewWidth = 896;
constexpr uint32_t kViewHeight = 504;
const vek::ColorRGBA<float> kClear(0.5f, 0.5f, 0.5f, 1.0f);
// How far the devices' smoothing reaches past an edge.
constexpr float kEdgeBand = 1.5f;

// The HUD and the area map of an unexplored level, the compass and the
// arrow turned by 30 degrees.
void drawScreens(quorvantis::GameInterface& p_interface)
{
    const GLDLevel level;
    const uint64_t explored[quorvantis::kExploredCellWords] = {};
    p_interface.drawHud(100, 55, 500, 0, 0, 30.0f, 0, "Simple Shot", false, 0x0F, vek::String(), 0);
    p_interface.drawAreaMap(explored, level, vek::Vector3<float>(21.5f, 0.0f, -11.5f), 30.0f);
}

// The screens as the recording device gets them, in pixels, after the
// lettering atlas is written into the interface's folders below p_folder.
std::vector<InterfaceDraw> recordedScreens(const vek_test::TemporaryDirectory& p_folder)
{
    vek_test::GameInterfaceFixture fixture{float(kViewWidth), float(kViewHeight)};
    vek_test::makeInterfaceFolders(p_folder);
    EXPECT_TRUE(vek_test::writeLetteringAtlas(vek_test::interfaceFile(p_folder, "hud-lettering")));
    fixture.initialize(p_folder.directory());
    EXPECT_TRUE(fixture.gi().m_glyphAtlas.isLoaded());
    drawScreens(fixture.gi());
    return fixture.draws();
}

// One device's frame of the screens.
class ScreensOnDevice : public vek_test::DevicePixels2D {
public:
    ScreensOnDevice() { setWindowSize(kViewWidth, kViewHeight); }

    // The frame as the device shows it; empty, with a failure added, when the
    // device does not start or draw.
    PixelPicture frame(const PixelsDeviceKit& p_kit, const vek_test::TemporaryDirectory& p_folder)
    {
        p_kit.m_prepare();
        PixelPicture shown;
        ::testing::AssertionResult started = startDevice(p_kit, m_x11, m_device);
        EXPECT_TRUE(started) << p_kit.m_name;
        if (started) {
            quorvantis::GameInterface screens;
            screens.initialize(m_context, vek::String(p_folder.directory().c_str()));
            screens.m_viewWidth = float(kViewWidth);
            screens.m_viewHeight = float(kViewHeight);
            EXPECT_TRUE(screens.m_glyphAtlas.isLoaded()) << p_kit.m_name;
            EXPECT_TRUE(renderLayer(kClear, [&](vek::IGraphicsContext&) { drawScreens(screens); })) << p_kit.m_name;
            shown = shownPicture();
            screens.release();
        }
        EXPECT_TRUE(stopDevice(p_kit, m_x11, m_device)) << p_kit.m_name;
        return shown;
    }

private:
    std::string pixelsLogText() const override { return m_x11 != nullptr ? m_x11->logText() : std::string(); }

    std::unique_ptr<vek_test::X11Setup> m_x11;
    vek::IGraphicsDevice* m_device = nullptr;
};

// The pixels from the one that holds p_low to the one that holds p_high,
// within p_size.
std::pair<uint32_t, uint32_t> pixelSpan(float p_low, float p_high, uint32_t p_size)
{
    const auto pixel = [&](float p_value) { return uint32_t(std::clamp(std::floor(p_value), 0.0f, float(p_size))); };
    return {pixel(p_low), std::min(pixel(p_high) + 1, p_size)};
}

// Leaves out of p_picture's comparison the pixels whose centres lie within
// p_band of the segment.
void ignoreNearSegment(PixelPicture& p_picture, const vek::Vector2<float>& p_from, const vek::Vector2<float>& p_to,
                       float p_band)
{
    const auto rows = pixelSpan(std::min(p_from.y, p_to.y) - p_band, std::max(p_from.y, p_to.y) + p_band,
                                p_picture.height());
    const auto columns = pixelSpan(std::min(p_from.x, p_to.x) - p_band, std::max(p_from.x, p_to.x) + p_band,
                                   p_picture.width());
    for (uint32_t y = rows.first; y < rows.second; ++y) {
        for (uint32_t x = columns.first; x < columns.second; ++x) {
            if (vek_test::pixelDistanceToSegment(x, y, p_from, p_to) < p_band) {
                p_picture.ignore(x, y);
            }
        }
    }
}

// The same for the edges of a draw's rectangle (under its transform), and
// for the whole of it with p_inside.
void ignoreNearRect(PixelPicture& p_picture, const InterfaceDraw& p_draw, bool p_inside)
{
    const vek::Rect<float>& r = p_draw.m_rect;
    vek::Vector2<float> corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (vek::Vector2<float>& corner : corners) {
        corner = p_draw.m_hasTransform ? p_draw.m_transform * corner : corner;
    }
    for (uint32_t i = 0; i < 4; ++i) {
        ignoreNearSegment(p_picture, corners[i], corners[(i + 1) % 4], kEdgeBand);
    }
    if (!p_inside) {
        return;
    }
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const auto rows = pixelSpan(top, bottom, p_picture.height());
    const auto columns = pixelSpan(left, right, p_picture.width());
    for (uint32_t y = rows.first; y < rows.second; ++y) {
        for (uint32_t x = columns.first; x < columns.second; ++x) {
            p_picture.ignore(x, y);
        }
    }
}

TEST(InterfaceLinesPixelsTest, HudAndAreaMapLinesMatchBetweenTheDevices)
{
    const PixelsDeviceKit* kits[2] = {&vek_test::vulkanPixelsKit(), &vek_test::openGLPixelsKit()};
    for (const PixelsDeviceKit* kit : kits) {
        const std::string reason = kit->m_skipReason();
        if (!reason.empty()) {
            GTEST_SKIP() << kit->m_name << ": " << reason;
        }
    }
    const vek_test::TemporaryDirectory folder;
    const std::vector<InterfaceDraw> draws = recordedScreens(folder);
    PixelPicture vulkan = ScreensOnDevice().frame(*kits[0], folder);
    const PixelPicture openGL = ScreensOnDevice().frame(*kits[1], folder);
    ASSERT_FALSE(vulkan.empty());
    ASSERT_FALSE(openGL.empty());

    size_t slanted = 0;
    for (const InterfaceDraw& draw : draws) {
        switch (draw.m_kind) {
        case InterfaceDraw::LINE:
            ignoreNearSegment(vulkan, draw.m_from, draw.m_to, std::max(draw.m_thickness, 1.0f) / 2.0f + 1.0f);
            slanted += draw.m_from.x != draw.m_to.x && draw.m_from.y != draw.m_to.y ? 1 : 0;
            break;
        case InterfaceDraw::FILL:
            ignoreNearRect(vulkan, draw, false);
            break;
        case InterfaceDraw::IMAGE:
        case InterfaceDraw::TEXT:
            ignoreNearRect(vulkan, draw, true);
            break;
        }
    }
    // The slanted lines compared: the panels' cut corners (8), the shield
    // icon (4), the key symbols (24), the compass strip's ends and its
    // pointer (4) and the arrow (4).
    EXPECT_GE(slanted, 44u);
    EXPECT_TRUE(vek_test::picturesMatch(openGL, vulkan, "OpenGL against Vulkan", false));
}

}  // namespace test_interface_lines_pixels

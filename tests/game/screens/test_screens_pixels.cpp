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

struct ViewSize {
    uint32_t m_width;
    uint32_t m_height;
};

// An RGBA_32 capture of the frame.
class Capture {
public:
    explicit Capture(vek::IImage* p_image) : m_image(p_image) {}
    ~Capture()
    {
        if (m_image != nullptr) {
            m_image->release();
        }
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    bool valid() const { return m_image != nullptr && m_image->getData() != nullptr; }
    uint32_t width() const { return m_image->getWidth(); }
    uint32_t height() const { return m_image->getHeight(); }
    const uint8_t* at(uint32_t p_x, uint32_t p_y) const
    {
        return static_cast<const uint8_t*>(m_image->getData()) + size_t(p_y) * m_image->getPitch() + size_t(p_x) * 4;
    }
    // Writes the frame as a PNG file beside the test's other files; its path.
    std::string save(const std::string& p_name) const
    {
        const std::string path = ::testing::TempDir() + p_name + ".png";
        vek_exportToFile(vek::IImage::getClassGUIDStatic(), m_image, vek::String(path.c_str()), vek::String(),
                         nullptr);
        return path;
    }

private:
    vek::IImage* m_image;
};

uint8_t byteOf(float p_value)
{
    return uint8_t(std::lround(std::fmin(std::fmax(p_value, 0.0f), 1.0f) * 255.0f));
}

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

bool pixelIs(const Capture& p_capture, uint32_t p_x, uint32_t p_y, const vek::ColorRGBA<float>& p_color,
             int p_tolerance = 3)
{
    const uint8_t* pixel = p_capture.at(p_x, p_y);
    const uint8_t expected[3] = {byteOf(p_color.r), byteOf(p_color.g), byteOf(p_color.b)};
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(int(pixel[channel]) - int(expected[channel])) > p_tolerance) {
            return false;
        }
    }
    return true;
}

::testing::AssertionResult showsColor(const Capture& p_capture, float p_x, float p_y,
                                      const vek::ColorRGBA<float>& p_color)
{
    const uint32_t x = uint32_t(std::floor(p_x));
    const uint32_t y = uint32_t(std::floor(p_y));
    if (x >= p_capture.width() || y >= p_capture.height()) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the frame";
    }
    if (pixelIs(p_capture, x, y, p_color)) {
        return ::testing::AssertionSuccess();
    }
    const uint8_t* pixel = p_capture.at(x, y);
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(pixel[0]) << " " << int(pixel[1])
                                         << " " << int(pixel[2]) << " instead of " << int(byteOf(p_color.r)) << " "
                                         << int(byteOf(p_color.g)) << " " << int(byteOf(p_color.b));
}

// A pixel that p_color covers, at least by p_least, over p_below: the edges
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
    if (coverage >= p_least && pixelIs(p_capture, p_x, p_y, over(p_color, std::fmin(coverage, 1.0f), p_below), 4)) {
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
                counts[i] += pixelIs(p_capture, x, y, cellColor(p_codes[i], p_band), 2) ? 1 : 0;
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

// The game interface with the lettering atlas, drawing into a window of
// the view size on the shared 1600 x 900 private X server.
class ScreensPixelsTest : public vek_test::VulkanDeviceTest {
protected:
    virtual ViewSize viewSize() const { return {1280, 720}; }

    void SetUp() override
    {
        const char* exported = std::getenv("VEK_TEST_X_DISPLAY");
        if (exported == nullptr || exported[0] == '\0') {
            GTEST_SKIP() << vek_test::vulkanDeviceSkipReason();
        }
        const std::string server = vek_test::gameXDisplayName();
        if (server.empty()) {
            GTEST_SKIP() << "Xvfb could not be started";
        }
        const ViewSize size = viewSize();
        {
            // The shared server is too small for these windows.
            vek_test::ScopedEnvironmentVariable display("VEK_TEST_X_DISPLAY", server);
            m_windowWidth = size.m_width;
            m_windowHeight = size.m_height;
            m_initializeInSetUp = false;
            VulkanDeviceTest::SetUp();
        }
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_context = vek_createObject<vek::IGraphicsContext>();
        ASSERT_NE(nullptr, m_context);
        m_context->setDevice(m_device);
        vek::GraphicsDeviceSettings settings = programSettings();
        settings.m_stencilBits = 8;
        ASSERT_EQ(1, m_context->initialize(m_x11->m_window, settings)) << logText();
        m_drawable = m_context->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, m_drawable) << logText();
        ASSERT_EQ(1, m_context->setDrawableForRendering(m_drawable)) << logText();
        const vek::Rect<int> whole(0, 0, int(size.m_width), int(size.m_height));
        m_context->setViewport(whole);
        m_context->setScissor(whole);

        vek_test::makeInterfaceFolders(m_directory);
        ASSERT_TRUE(vek_test::writeLetteringAtlas(vek_test::interfaceFile(m_directory, "hud-lettering")));
        m_interface.initialize(m_context, vek::String(m_directory.directory().c_str()));
        ASSERT_TRUE(m_interface.m_glyphAtlas.isLoaded());
        ASSERT_EQ(1, m_device->flushPendingUploads()) << logText();
        m_interface.m_viewWidth = float(size.m_width);
        m_interface.m_viewHeight = float(size.m_height);
    }

    void TearDown() override
    {
        m_interface.release();
        if (m_drawable != nullptr) {
            m_drawable->release();
            m_drawable = nullptr;
        }
        if (m_context != nullptr) {
            m_context->release();
            m_context = nullptr;
        }
        VulkanDeviceTest::TearDown();
    }

    // One frame cleared with p_clear showing the 2D layer p_draw records,
    // presented and captured.
    vek::IImage* render(const vek::ColorRGBA<float>& p_clear, const std::function<void(GameInterface&)>& p_draw)
    {
        if (!m_context->prepareForRendering()) {
            ADD_FAILURE() << "prepareForRendering refused\n" << logText();
            return nullptr;
        }
        vek::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (layer == nullptr) {
            ADD_FAILURE() << "no 2D layer\n" << logText();
            return nullptr;
        }
        p_draw(m_interface);
        m_context->endDraw2DRenderingLayer();
        if (m_context->beginFrameRendering(p_clear, 1.0f)) {
            m_context->draw2DRenderingLayer(layer);
            m_context->endFrameRendering(1);
        } else {
            ADD_FAILURE() << "beginFrameRendering refused\n" << logText();
        }
        layer->release();
        return m_context->captureFramebufferToImage(nullptr);
    }

    std::string frameName() const
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& character : name) {
            character = character == '/' ? '_' : character;
        }
        return name;
    }

    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;
    GameInterface m_interface;
    TemporaryDirectory m_directory;
};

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
            EXPECT_TRUE(showsColor(capture, x, y, cellColor(codes[j], bands[i])));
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
        EXPECT_TRUE(showsColor(capture, spot.x, spot.y, panel)) << box.m_name;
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
        EXPECT_TRUE(showsColor(capture, spot.x, spot.y, test.m_color)) << test.m_name;
    }

    // The amber dot at the view's centre: 2 canvas units, so at 1000 x 800
    // (1.6 pixels) it covers no pixel whole.
    EXPECT_TRUE(tintedBy(capture, GetParam().m_width / 2, GetParam().m_height / 2, amber, kGrey, 0.4f));
    if (GetParam().m_width == 1280) {
        EXPECT_TRUE(showsColor(capture, 640, 360, amber));
    }

    // The compass strip between two ticks, below the labels.
    quorvantis::setCompassLayout(m_interface);
    const vek::Vector2<float> strip = m_interface.toPixels(vek::Vector2<float>(659.8f, 50));
    EXPECT_TRUE(showsColor(capture, strip.x, strip.y, over(vek::ColorRGBA<float>(0.033f, 0.052f, 0.066f, 1), 0.48f,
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
    EXPECT_TRUE(showsColor(capture, 50, 600, kBlack)) << "title background";
    EXPECT_TRUE(showsColor(capture, 444, 470, panel)) << "panel";
    EXPECT_TRUE(showsColor(capture, 820, 498, over(kHighlight, 0.94f, panel))) << "highlight";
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
    EXPECT_TRUE(showsColor(capture, 165, 300, panel)) << "panel";
    EXPECT_TRUE(showsColor(capture, 600, 204, over(kHighlight, 0.94f, panel))) << "highlight";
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

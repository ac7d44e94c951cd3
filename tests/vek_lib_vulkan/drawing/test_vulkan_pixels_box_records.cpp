// Box fills whose box records the vertex stage hands to the fragments draw
// the pixels of the fragment stage reading them from the path's storage
// buffer: frames of 500 GUI items (buttons, rows, progress bars, tabs), a
// checkerboard, a stroked box and a stroked circle path, then the scene
// changed between frames (items moved, hidden, removed, restyled, resized),
// drawn by a device each way (a new device on the same window) and compared
// pixel by pixel, window and capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_lib_vulkan/materials/vek_vulkan_box_record_inputs.h"
#include "vek_test_whole_sets.h"

namespace test_vulkan_pixels_box_records {

using namespace vek;
using vek_test::PixelPicture;

namespace {

constexpr uint32_t kBoxWidth = 256;
constexpr uint32_t kBoxHeight = 200;
constexpr int kBoxItems = 500;

// One item of the grid: its kind, state and place in the frame.
struct BoxItem {
    GuiItemStyleSet m_set;
    uint32_t m_state = 0;
    RectSize<float> m_size;
    Matrix3x3<float> m_transform;
    bool m_shown = true;
    std::unique_ptr<GuiItemVisual2D> m_visual;
};

void boxPlace(BoxItem& p_item, float p_x, float p_y, float p_width, float p_height)
{
    p_item.m_transform = Matrix3x3<float>();
    p_item.m_transform.setTranslation(Vector2<float>(p_x, p_y));
    p_item.m_size = RectSize<float>(p_width, p_height);
}

// Item i of the grid of 20 x 25 cells of 12.8 x 8, kind i % 4; the last
// one a checkerboard over four cells.
std::vector<BoxItem> boxItems()
{
    std::vector<BoxItem> items(kBoxItems);
    for (int i = 0; i < kBoxItems; ++i) {
        BoxItem& item = items[size_t(i)];
        boxPlace(item, float(i % 20) * 12.8f, float(i / 20) * 8.0f, 11.8f, 7.0f);
        item.m_visual.reset(new GuiItemVisual2D());
        GuiItemStyleSet& set = item.m_set;
        switch (i % 4) {
        case 0:
            set.kind = VEK_GUI_ITEM_BUTTON;
            item.m_state = kGuiItemStateFocused;
            break;
        case 1:
            set.kind = VEK_GUI_ITEM_ROW;
            item.m_state = kGuiItemStateSelected;
            break;
        case 2:
            set.kind = VEK_GUI_ITEM_PROGRESS;
            set.progress = 0.25f;
            break;
        default:
            set.kind = VEK_GUI_ITEM_TAB;
            break;
        }
        if (i == kBoxItems - 1) {
            set.kind = VEK_GUI_ITEM_CHECKERBOARD;
            set.checkerSize = 3.0f;
            boxPlace(item, 200.0f, 150.0f, 24.6f, 15.0f);
        }
        vek_applyGuiItemThemeDefaults(set);
    }
    return items;
}

// The second frame's changes: some items moved by parts of a pixel, some
// hidden, a run removed, some restyled, some resized.
void boxChangeItems(std::vector<BoxItem>& p_items)
{
    for (int i = 0; i < kBoxItems - 1; ++i) {
        BoxItem& item = p_items[size_t(i)];
        const float x = float(i % 20) * 12.8f;
        const float y = float(i / 20) * 8.0f;
        if (i % 7 == 0) {
            boxPlace(item, x + 0.5f, y + 0.25f, 11.8f, 7.0f);
        }
        if (i % 11 == 0) {
            item.m_shown = false;
        }
        if (i % 5 == 0) {
            item.m_state ^= kGuiItemStateSelected | kGuiItemStateFocused;
        }
        if (i % 13 == 0) {
            boxPlace(item, x, y, 6.5f, 5.0f);
        }
    }
    for (int i = 240; i < 260; ++i) {
        p_items[size_t(i)].m_visual.reset();
    }
}

size_t boxDifferingPixels(const PixelPicture& p_a, const PixelPicture& p_b)
{
    size_t differing = 0;
    for (uint32_t y = 0; y < p_a.height(); ++y) {
        for (uint32_t x = 0; x < p_a.width(); ++x) {
            const uint8_t* a = p_a.at(x, y);
            const uint8_t* b = p_b.at(x, y);
            differing += a[0] != b[0] || a[1] != b[1] || a[2] != b[2] || a[3] != b[3];
        }
    }
    return differing;
}

class VulkanBoxRecordsPixels : public vek_test::DevicePixelsTest {
protected:
    VulkanBoxRecordsPixels() { setWindowSize(kBoxWidth, kBoxHeight); }

    // A new device of the kit on the window, the records read in the
    // fragment stage by the materials it makes.
    ::testing::AssertionResult restartWithRecordsInFragment()
    {
        stopContext();
        vek_test::releaseHeld(m_device);
        VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(
            vek_createObjectFromName(String(kit().m_deviceClass)));
        if (device == nullptr) {
            return ::testing::AssertionFailure() << "no second device";
        }
        device->m_testBoxRecordsInFragment = 1;
        m_device = device;
        GraphicsDeviceSettings settings;
        settings.m_stencilBits = 0;
        settings.m_doubleBuffering = 1;
        settings.m_verticalSync = 1;
        return startContext(kit(), m_device, m_x11.get(), settings);
    }

    // The frames of the scene on the current context: window and capture
    // of each.
    std::vector<PixelPicture> drawFrames()
    {
        std::vector<PixelPicture> pictures;
        GuiBoxBufferCache cache(1024);
        cache.setGraphicsContext(m_context);
        GuiItemDrawContext drawContext;
        drawContext.init(&cache);
        std::vector<BoxItem> items = boxItems();
        // A stroked box region and a stroked circle.
        IDevicePathBuffer* box = nullptr;
        const GuiCorners radii = {3, 3, 3, 3};
        const GuiEdges widths = {2, 2, 2, 2};
        const Matrix3x3<float> identity;
        EXPECT_TRUE(cache.getBoxBuffer(RectSize<float>(30, 18), radii, widths, 0, 1, identity, &box));
        keep(box);
        Circle<float> circle;
        circle.radius = 10;
        IDevicePathBuffer* disc =
            keep(m_context->createDevicePathBufferFromShape2D(&circle, Rect<float>(0, 0, 20, 20)));
        EXPECT_NE(nullptr, disc) << pixelsLogText();
        IDrawingAttribute* fill = colorAttribute(ColorRGBA<float>(0.9f, 0.6f, 0.1f, 0.8f));
        IDrawingAttribute* stroke = colorAttribute(ColorRGBA<float>(0.1f, 0.7f, 0.9f, 1.0f), 3.0f);
        Matrix3x3<float> boxPlace;
        boxPlace.setTranslation(Vector2<float>(150.5f, 140.25f));
        Matrix3x3<float> discPlace;
        discPlace.setTranslation(Vector2<float>(100.0f, 150.0f));
        const Rect<float> iconSource(0.0f, 0.0f, 16.0f, 16.0f);
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (frame == 1) {
                boxChangeItems(items);
                discPlace.setTranslation(Vector2<float>(60.0f, 130.0f));
            }
            EXPECT_TRUE(renderLayer(ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.0f), [&](IGraphicsContext& p_context) {
                for (BoxItem& item : items) {
                    if (item.m_visual == nullptr || !item.m_shown) {
                        continue;
                    }
                    vek_updateGuiItemVisual(item.m_set, item.m_visual.get(), item.m_state, nullptr, iconSource,
                                            nullptr);
                    EXPECT_TRUE(vek_drawGuiItemVisual2D(drawContext, *item.m_visual, item.m_size, item.m_transform,
                                                        1, 1.0f));
                }
                if (box != nullptr) {
                    p_context.cmdDraw2DPathBuffer(box, &boxPlace, nullptr, fill, stroke);
                }
                if (disc != nullptr) {
                    p_context.cmdDraw2DPathBuffer(disc, &discPlace, nullptr, fill, stroke);
                }
            }));
            pictures.push_back(windowPicture());
            pictures.push_back(capturedPicture());
        }
        return pictures;
    }
};

// The shorter run draws the frames the device's way only (the records
// passed), with their checks but the comparison.
TEST_P(VulkanBoxRecordsPixels, GuiItemFramesShowTheSamePixelsEitherWay)
{
    const std::vector<PixelPicture> passed = drawFrames();
    ASSERT_EQ(size_t(6), passed.size());
    for (size_t i = 0; i < passed.size(); ++i) {
        ASSERT_FALSE(passed[i].empty()) << i;
    }
    if (vek_test::runsWholeSets()) {
        ASSERT_TRUE(restartWithRecordsInFragment());
        const std::vector<PixelPicture> read = drawFrames();
        ASSERT_EQ(passed.size(), read.size());
        for (size_t i = 0; i < passed.size(); ++i) {
            SCOPED_TRACE(std::string(i % 2 ? "capture" : "window") + " of frame " + std::to_string(i / 2));
            ASSERT_EQ(passed[i].width(), read[i].width());
            ASSERT_EQ(passed[i].height(), read[i].height());
            EXPECT_EQ(0u, boxDifferingPixels(passed[i], read[i]));
        }
    }
    // What was drawn: the frames show the changes, and the third frame
    // (no change after the second) the second's picture.
    EXPECT_GT(boxDifferingPixels(passed[0], passed[2]), size_t(1000));
    EXPECT_EQ(0u, boxDifferingPixels(passed[2], passed[4]));
}

// The shader texts the device makes for a colour material take the form
// that passes the records (else the pictures above would compare a form
// with itself); a text without box coverage is left as it is.
TEST_P(VulkanBoxRecordsPixels, ColourMaterialTextsTakeTheForm)
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(m_device);
    ASSERT_NE(nullptr, device);
    colorAttribute(ColorRGBA<float>(1, 0, 0, 1));
    String vertexText;
    String fragmentText;
    ASSERT_TRUE(device->m_glslGenerator->convertDeviceMaterialToShaders(m_colorDeviceMaterial, vertexText,
                                                                        fragmentText));
    std::string vertex(vertexText.getData(), vertexText.getLength());
    std::string fragment(fragmentText.getData(), fragmentText.getLength());
    ASSERT_TRUE(vek_vulkanBoxRecordsFromVertexStage(vertex, fragment));
    EXPECT_NE(std::string::npos, fragment.find("inBoxRecordIndex == pushConsts.pathSegmentsCount"));
    EXPECT_NE(std::string::npos, vertex.find("outBoxRecordIndex = boxRecords - 2u;"));
    // Once in that form, the texts are not of the form expected any more.
    std::string vertexAgain = vertex;
    std::string fragmentAgain = fragment;
    EXPECT_FALSE(vek_vulkanBoxRecordsFromVertexStage(vertexAgain, fragmentAgain));
    EXPECT_EQ(vertex, vertexAgain);
    EXPECT_EQ(fragment, fragmentAgain);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanBoxRecordsPixels, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_vulkan_pixels_box_records

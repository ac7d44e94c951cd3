// A canvas drawn on the real device as a program's interface is drawn: the
// compositor lays a docking layout out (a side bar and a panel on its
// separators, a footer below them), the panel and the footer clip their
// children, and the illustrator draws the records into a layer rendered
// through the graphics context. The capture and the window are compared
// with a picture the test computes; the footer's text, whose pixels are the
// font's own, is checked by where its ink lies. The actual pictures are
// written on a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "vek_common/graphics_engines/vek_i_illustrator_engine.h"
#include "vek_common/shapes/vek_i_docking_layout_element_2d.h"
#include "vek_common/shapes/vek_i_ellipse_element_2d.h"
#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace test_vulkan_pixels_canvas {

using namespace vek;
using vek_test::PixelPicture;

class VulkanCanvasPixels : public vek_test::DevicePixelsTest {
protected:
    void SetUp() override
    {
        DevicePixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ApplicationData* data = m_x11->get();
        data->m_engineInitialize = &engineInitialize;
        ASSERT_EQ(1, data->engineInitialize()) << pixelsLogText();
        m_layout.reset(new vek_test::CompositorFixture<float>());
        IResourcesCategory* category = vek_createObject<IResourcesCategory>();
        category->setName(String("Materials"));
        ASSERT_EQ(1, m_layout->m_pack->insertCategory(category));
        // The pack holds it.
        m_materials = category;
        category->release();
        m_layout->m_engine->setGraphicsContext(m_context);
        m_layout->m_engine->setViewport(Rect<double>(0, 0, kWidth, kHeight));
        m_illustrator = vek_createObject<IIllustratorEngine>();
        m_illustrator->setGraphicsContext(m_context);
        m_illustrator->setResourcesHandler(m_layout->m_handler);
        m_illustrator->setCurrentScene(m_layout->m_canvas);
    }

    void TearDown() override
    {
        if (m_illustrator != nullptr) {
            m_illustrator->release();
        }
        m_layout.reset();
        DevicePixelsTest::TearDown();
    }

    // A fill of one colour given to p_element; every fill names one material
    // of the "Materials" category, which the engine resolves by GUID.
    void giveFill(IElement2D<float>* p_element, const ColorRGBA<float>& p_color)
    {
        if (m_material == nullptr) {
            m_material = newColorMaterial();
            EXPECT_EQ(1, m_materials->pushBackResource(m_material));
        }
        vek_test::vulkanPixelsGiveColorByGUID(m_material, p_element, 0, p_color);
    }

    // The program's frame: the compositor's iteration, then the
    // illustrator's layer, drawn and presented.
    ::testing::AssertionResult frame()
    {
        if (!m_layout->frame()) {
            return ::testing::AssertionFailure() << "the compositor refused the frame";
        }
        return renderIterationLayer(m_clear, m_illustrator, "illustrator",
                                    [this] { return m_illustrator->renderCanvasIntoLayer(16000000); });
    }

    // The text's ink within p_clip, the footer's clip rectangle on the
    // screen: enough pixels covered (read from the red channel, whose ink
    // and clear values lie furthest apart), the ink reaching the clip's right
    // edge (the text runs on beyond it), and every inked pixel blended from
    // the ink over the clear colour. Outside the clip the picture compared
    // holds the clear colour.
    ::testing::AssertionResult textInked(const PixelPicture& p_picture, const char* p_source, const Rect<int>& p_clip)
    {
        if (p_picture.empty()) {
            return ::testing::AssertionFailure() << p_source << ": nothing read back";
        }
        const int clear = vek_test::pixelByte(m_clear.r);
        const int ink = vek_test::pixelByte(m_ink.r);
        int inked = 0;
        int right = -1;
        for (int y = p_clip.y; y < p_clip.y + p_clip.height; ++y) {
            for (int x = p_clip.x; x < p_clip.x + p_clip.width; ++x) {
                const double alpha = double(p_picture.at(uint32_t(x), uint32_t(y))[0] - clear) / double(ink - clear);
                if (alpha > 0.5) {
                    ++inked;
                    right = std::max(right, x);
                }
            }
        }
        if (inked >= 150 && right >= p_clip.x + p_clip.width - 6) {
            return ::testing::AssertionSuccess();
        }
        const std::string path = vek_test::writePicturePNG(p_picture, std::string("canvas_text_") + p_source);
        return ::testing::AssertionFailure() << p_source << ": " << inked << " pixels inked, the last column " << right
                                             << " (" << path << ")";
    }

    // The compositor, its handler (whose pack also holds the "Materials"
    // category) and the canvas.
    std::unique_ptr<vek_test::CompositorFixture<float>> m_layout;
    IResourcesCategory* m_materials = nullptr;
    IMaterial* m_material = nullptr;
    IIllustratorEngine* m_illustrator = nullptr;
    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.1f, 0.1f, 0.3f, 1.0f);
    const ColorRGBA<float> m_ink = ColorRGBA<float>(1.0f, 0.85f, 0.3f, 1.0f);
};

// A docking layout over the window, its vertical separator at x 40 and its
// horizontal one at y 70: a side bar left of the vertical one and above the
// horizontal one (0..40, 0..70); a clipping panel right of it, 50 wide (40..90,
// 0..70), holding an ellipse of radii 20 and 15 centred at (70, 25) and a
// rectangle at (80, 40) sized 40 x 40, of which the panel shows (80..90,
// 40..70); below the horizontal separator a clipping footer (0..60,
// 70..100) holding a text that runs on past it. Two frames: the second
// draws from the path buffers and the materials the first made.
TEST_P(VulkanCanvasPixels, DockedClippedShapesAndText)
{
    const ColorRGBA<float> blue(0.2f, 0.4f, 0.9f, 1.0f);
    const ColorRGBA<float> green(0.2f, 0.8f, 0.3f, 1.0f);
    const ColorRGBA<float> yellow(1.0f, 0.9f, 0.1f, 1.0f);
    vek_test::CompositorFixture<float>& layout = *m_layout;
    IElement2D<float>* root = layout.root();
    ASSERT_NE(nullptr, root);
    IDockingLayoutElement2D<float>* docking =
        layout.addBox<IDockingLayoutElement2D<float>>(root, "docking", Rect<float>(0, 0, 100, 100));
    Array<ExtPositionX<float>> vSeparators;
    ExtPositionX<float> vSeparator;
    vSeparator.x = 40;
    vSeparators.pushBack(vSeparator);
    docking->setVSeparators(vSeparators);
    Array<ExtPositionY<float>> hSeparators;
    ExtPositionY<float> hSeparator;
    hSeparator.y = 70;
    hSeparators.pushBack(hSeparator);
    docking->setHSeparators(hSeparators);

    giveFill(layout.addBox<IRectangleElement2D<float>>(docking, "sidebar", Rect<float>(0, 0, 0, 0), 0, 0,
                                                       VEK_SIZE_WIDTH_ANCHOR_V_SEPARATOR_1,
                                                       VEK_SIZE_HEIGHT_ANCHOR_H_SEPARATOR_1),
             blue);
    IElement2D<float>* panel = layout.addBox(docking, "panel", Rect<float>(0, 0, 50, 0),
                                             VEK_POSITION_X_ANCHOR_V_SEPARATOR_1, 0, 0,
                                             VEK_SIZE_HEIGHT_ANCHOR_H_SEPARATOR_1);
    panel->setClipContent(1);
    giveFill(layout.addBox<IEllipseElement2D<float>>(panel, "ellipse", Rect<float>(10, 10, 40, 30)), green);
    giveFill(layout.addBox<IRectangleElement2D<float>>(panel, "box", Rect<float>(40, 40, 40, 40)), yellow);
    IElement2D<float>* footer =
        layout.addBox(docking, "footer", Rect<float>(0, 0, 60, 30), 0, VEK_POSITION_Y_ANCHOR_H_SEPARATOR_1);
    footer->setClipContent(1);
    ITextElement2D<float>* text =
        layout.addBox<ITextElement2D<float>>(footer, "caption", Rect<float>(3, 2, 120, 26));
    text->setText(String("HIHIHIHI"));
    text->setFont(FontDescription(String("Liberation Sans"), 0, 0, 0, 0, 20.0f));
    giveFill(text, m_ink);
    const Rect<int> footerClip(0, 70, 60, 30);

    PixelPicture expected(kWidth, kHeight, m_clear);
    // p_value lies within (p_low, p_high) by more than p_margin.
    auto within = [](float p_value, float p_low, float p_high, float p_margin) {
        return p_value > p_low + p_margin && p_value < p_high - p_margin;
    };
    // (p_x, p_y) in the ellipse's radii p_a, p_b grown by p_by.
    auto inEllipse = [](float p_x, float p_y, float p_a, float p_b, float p_by) {
        const float dx = (p_x - 70.0f) / (p_a + p_by);
        const float dy = (p_y - 25.0f) / (p_b + p_by);
        return dx * dx + dy * dy < 1.0f;
    };
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const float cx = float(x) + 0.5f;
            const float cy = float(y) + 0.5f;
            if (within(cx, 0, 40, 1) && within(cy, 0, 70, 1)) {
                expected.set(x, y, blue);
            } else if (within(cx, 0, 40, -1) && within(cy, 0, 70, -1)) {
                expected.ignore(x, y);
            } else if (inEllipse(cx, cy, 20, 15, -1)) {
                expected.set(x, y, green);
            } else if (inEllipse(cx, cy, 20, 15, 1)) {
                expected.ignore(x, y);
            } else if (within(cx, 80, 90, 1) && within(cy, 40, 70, 1)) {
                expected.set(x, y, yellow);
            } else if (within(cx, 80, 90, -1) && within(cy, 40, 70, -1)) {
                expected.ignore(x, y);
            } else if (within(cx, float(footerClip.x), float(footerClip.x + footerClip.width), 0) &&
                       within(cy, float(footerClip.y), float(footerClip.y + footerClip.height), 0)) {
                expected.ignore(x, y);
            }
        }
    }

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first frame" : "second frame");
        ASSERT_TRUE(frame());
        const PixelPicture captured = capturedPicture();
        const PixelPicture window = settledWindowPicture(captured);
        EXPECT_TRUE(vek_test::picturesMatch(captured, expected, "capture", false));
        EXPECT_TRUE(vek_test::picturesMatch(window, expected, "window", false));
        EXPECT_TRUE(textInked(captured, "capture", footerClip));
        EXPECT_TRUE(textInked(window, "window", footerClip));
    }
}

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanCanvasPixels, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_vulkan_pixels_canvas

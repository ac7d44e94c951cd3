// A 2D scene drawn on the real device as the game draws it: elements in the
// scene's space with drawing attributes of one material of the resources
// handler's "Materials" category, the 2D geometry engine's frame, then the
// 2D graphics engine's layer and the frame through the graphics context.
// The capture and the window are compared with a picture the test computes;
// the text, whose pixels are the font's own, is checked by its coverage and
// by the layout results written back into its element. The actual pictures
// are written on a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/engine/vek_i_geometry_engine_2d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_2d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_i_line_element_2d.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace test_vulkan_pixels_engine_2d {

using namespace vek;
using vek_test::PixelPicture;

class VulkanEnginePixels2D : public vek_test::DevicePixelsTest {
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
        m_handler = vek_createObject<IResourcesHandler>();
        IResourcesPack* pack = vek_createObject<IResourcesPack>();
        IResourcesCategory* category = vek_createObject<IResourcesCategory>();
        category->setName(String("Materials"));
        pack->insertCategory(category);
        category->release();
        m_materials = pack->findCategory(0, String("Materials"));
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        m_scene = vek_createObject<IScene2D<float>>();
        m_geometry = vek_createObject<IGeometryEngine2D>();
        m_geometry->setResourcesHandler(m_handler);
        m_geometry->setGraphicsContext(m_context);
        m_geometry->setCurrentScene(m_scene);
        // The window with y up, its origin at the bottom-left corner.
        m_geometry->setViewport(Rect<double>(0, 0, kWidth, kHeight));
        Matrix3x3<double> view;
        view.translate(Vector2<double>(0, kHeight));
        view.scale(Vector2<double>(1, -1));
        m_geometry->setViewMatrix(view);
        m_engine = vek_createObject<IGraphicsEngine2D>();
        m_engine->setGraphicsContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }

    void TearDown() override
    {
        if (m_engine != nullptr) {
            m_engine->release();
            m_geometry->release();
            m_scene->release();
            m_handler->release();
        }
        DevicePixelsTest::TearDown();
    }

    // A drawing attribute of one colour given to p_element at p_index; every
    // such attribute names one material of the "Materials" category, which
    // the engine resolves by GUID.
    void giveColor(IElement2D<float>* p_element, uint32_t p_index, const ColorRGBA<float>& p_color)
    {
        if (m_material == nullptr) {
            m_material = newColorMaterial();
            EXPECT_EQ(1, m_materials->pushBackResource(m_material));
        }
        vek_test::vulkanPixelsGiveColorByGUID(m_material, p_element, p_index, p_color);
    }

    // p_element at p_position (y up) becomes p_parent's last child.
    template <class E>
    static E* adopt(E* p_element, IElement2D<float>* p_parent, float p_x, float p_y, const char* p_name)
    {
        p_element->setName(String(p_name));
        p_element->getMutableTransform().position = Vector2<float>(p_x, p_y);
        EXPECT_EQ(1, p_parent->pushBack(p_element));
        p_element->release();
        return p_element;
    }

    // The game's frame: the geometry engine's iteration, then the graphics
    // engine's layer, drawn and presented.
    ::testing::AssertionResult frame()
    {
        if (!m_geometry->beginIteration()) {
            return ::testing::AssertionFailure() << "the geometry engine's beginIteration refused";
        }
        const bool_t updated = m_geometry->updateTransforms();
        m_geometry->endIteration();
        if (!updated) {
            return ::testing::AssertionFailure() << "updateTransforms refused";
        }
        return renderIterationLayer(m_clear, m_engine, "graphics engine",
                                    [this] { return m_engine->renderSceneIntoLayer(16000000); });
    }

    // The text's pixels over p_box, its crop rectangle on the screen: each
    // is the ink blended over the clear colour (the coverage read from red;
    // one more unit for its own rounding); the inked ones start at the box's
    // left edge (less the first glyph's side bearing) and stand upright below
    // its top, and p_textWidth, the layout's widest line plus the font's
    // widest advance, ends beyond them by less than two em; some are fully
    // covered (the stems), and together they cover a letter's share of their
    // bounding box.
    ::testing::AssertionResult textCovers(const PixelPicture& p_picture, const char* p_source, const Rect<int>& p_box,
                                          uint32_t p_textWidth)
    {
        if (p_picture.empty()) {
            return ::testing::AssertionFailure() << p_source << ": nothing read back";
        }
        const int clear[3] = {vek_test::pixelByte(m_clear.r), vek_test::pixelByte(m_clear.g),
                              vek_test::pixelByte(m_clear.b)};
        const int ink[3] = {vek_test::pixelByte(m_ink.r), vek_test::pixelByte(m_ink.g), vek_test::pixelByte(m_ink.b)};
        int left = p_box.x + p_box.width;
        int right = -1;
        int top = p_box.y + p_box.height;
        int bottom = -1;
        int solid = 0;
        double covered = 0.0;
        std::string fault;
        for (int y = p_box.y; y < p_box.y + p_box.height && fault.empty(); ++y) {
            for (int x = p_box.x; x < p_box.x + p_box.width; ++x) {
                const uint8_t* pixel = p_picture.at(uint32_t(x), uint32_t(y));
                const double alpha = double(pixel[0] - clear[0]) / double(ink[0] - clear[0]);
                for (int c = 0; c < 3; ++c) {
                    const double blended = clear[c] + alpha * (ink[c] - clear[c]);
                    if (std::fabs(pixel[c] - blended) > 3.0) {
                        char text[96];
                        std::snprintf(text, sizeof(text), "(%d, %d) is %02X%02X%02X, not the ink over the clear colour",
                                      x, y, pixel[0], pixel[1], pixel[2]);
                        fault = text;
                    }
                }
                if (alpha < 0.1) {
                    continue;
                }
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                covered += std::min(alpha, 1.0);
                solid += alpha > 0.95 ? 1 : 0;
            }
        }
        const int textRight = p_box.x + int(p_textWidth);
        if (fault.empty() && right < 0) {
            fault = "no ink";
        } else if (fault.empty()) {
            const double share = covered / double((right - left + 1) * (bottom - top + 1));
            char text[160];
            std::snprintf(text, sizeof(text), "ink over x %d..%d, y %d..%d, %d solid, %.2f of its box, laid out to %d",
                          left, right, top, bottom, solid, share, textRight);
            if (left < p_box.x || left > p_box.x + 5 || textRight <= right || textRight > right + 2 * kEm ||
                top <= p_box.y || bottom - top + 1 < 15 || solid == 0 || share < 0.15 || share > 0.6) {
                fault = text;
            }
        }
        if (fault.empty()) {
            return ::testing::AssertionSuccess();
        }
        const std::string path = vek_test::writePicturePNG(p_picture, std::string("engine2d_text_") + p_source);
        return ::testing::AssertionFailure() << p_source << ": " << fault << " (" << path << ")";
    }

    // The text's size, and its em in pixels at 96 dpi (rounded up).
    static constexpr float kPoints = 20.0f;
    static constexpr int kEm = 27;

    IResourcesHandler* m_handler = nullptr;
    IResourcesCategory* m_materials = nullptr;
    IMaterial* m_material = nullptr;
    IScene2D<float>* m_scene = nullptr;
    IGeometryEngine2D* m_geometry = nullptr;
    IGraphicsEngine2D* m_engine = nullptr;
    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.1f, 0.1f, 0.3f, 1.0f);
    const ColorRGBA<float> m_ink = ColorRGBA<float>(1.0f, 0.85f, 0.3f, 1.0f);
};

// A group at (4, 96) holding a rectangle turned by 90 degrees, a circle, a
// line and a text; the view puts world (x, y) at pixel (x, 100 - y), and an
// element's own y axis points down the screen, so a child at (cx, cy) has its
// origin at pixel (4 + cx, 4 - cy). Two frames: the second draws from the
// path buffer and the materials the first made, and the pointer query goes
// with the first frame only.
TEST_P(VulkanEnginePixels2D, ShapesLineAndTextThroughBothEngines)
{
    const ColorRGBA<float> red(0.9f, 0.2f, 0.1f, 1.0f);
    const ColorRGBA<float> green(0.2f, 0.8f, 0.3f, 1.0f);
    const ColorRGBA<float> yellow(1.0f, 0.9f, 0.1f, 1.0f);
    IElement2D<float>* group =
        adopt(vek_createObject<IElement2D<float>>(), m_scene->getMutableSpace(0), 4, 96, "group");
    // Origin at pixel (20, 6); turned, its x axis runs down the screen and its
    // y axis to the left: x 6 to 20, y 6 to 36.
    IRectElement2D<float>* rect = adopt(vek_createObject<IRectElement2D<float>>(), group, 16, -2, "rect");
    rect->setCropRect(Rect<float>(0, 0, 30, 14));
    rect->getMutableTransform().rotation = 90.0f;
    giveColor(rect, 0, red);
    // Origin at pixel (58, 10): the centre at (70, 22).
    ICircleElement2D<float>* circle = adopt(vek_createObject<ICircleElement2D<float>>(), group, 54, -6, "circle");
    circle->getMutableCircle(0)->radius = 12.0f;
    giveColor(circle, 0, green);
    // Origin at pixel (20, 46): from x 20 to 80 through the centres of row 46.
    ILineElement2D<float>* line = adopt(vek_createObject<ILineElement2D<float>>(), group, 16, -42, "line");
    line->setCropRect(Rect<float>(0, 0.5f, 60, 0));
    giveColor(line, 1, yellow);
    // Origin at pixel (14, 60); its layout goes back to itself through the
    // group (one level up).
    ITextElement2D<float>* text = adopt(vek_createObject<ITextElement2D<float>>(), group, 10, -56, "caption");
    text->setText(String("HIH"));
    text->setFont(FontDescription(String("Liberation Sans"), 0, 0, 0, 0, kPoints));
    const Rect<float> crop(0, 0, 70, 36);
    text->setCropRect(crop);
    text->setGraphicsFeedbackPath(String("nodes[caption]"));
    text->setGraphicsFeedbackParentCount(1);
    giveColor(text, 0, m_ink);
    const Rect<int> textBox(14, 60, 70, 36);
    // Over the first H, from the content's origin.
    ASSERT_EQ(1, m_engine->setPointerFeedbackQuery(Vector2<float>(3, 10), 0, 0));

    PixelPicture expected(kWidth, kHeight, m_clear);
    auto within = [](float p_value, float p_low, float p_high, float p_margin) {
        return p_value > p_low + p_margin && p_value < p_high - p_margin;
    };
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const float cx = float(x) + 0.5f;
            const float cy = float(y) + 0.5f;
            const float d = std::hypot(cx - 70.0f, cy - 22.0f);
            if (within(cx, 6, 20, 1) && within(cy, 6, 36, 1)) {
                expected.set(x, y, red);
            } else if (within(cx, 6, 20, -1) && within(cy, 6, 36, -1)) {
                expected.ignore(x, y);
            } else if (d < 12.0f - 0.75f) {
                expected.set(x, y, green);
            } else if (d < 12.0f + 0.75f) {
                expected.ignore(x, y);
            } else if (y == 46 && x >= 21 && x <= 78) {
                expected.set(x, y, yellow);
            } else if (y == 46 && (x == 20 || x == 79)) {
                // The end pixels are left to the rasteriser.
                expected.ignore(x, y);
            } else if (within(cx, float(textBox.x), float(textBox.x + textBox.width), 0) &&
                       within(cy, float(textBox.y), float(textBox.y + textBox.height), 0)) {
                expected.ignore(x, y);
            }
        }
    }

    TextElement2DReserved<float>* part = text->getTextElement2DReserved();
    ASSERT_NE(nullptr, part);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first frame" : "second frame");
        ASSERT_TRUE(frame());
        const PixelPicture captured = capturedPicture();
        const PixelPicture window = settledWindowPicture(captured);
        EXPECT_TRUE(vek_test::picturesMatch(captured, expected, "capture", false));
        EXPECT_TRUE(vek_test::picturesMatch(window, expected, "window", false));

        // The layout's results: the crop rectangle, the text's render matrix
        // (world (14, 40), y flipped), one line laid out and one in view.
        EXPECT_EQ(crop, part->getTempSolvedRect());
        const float render[9] = {1, 0, 0, 0, -1, 0, 14, 40, 1};
        for (uint32_t index = 0; index < 9; ++index) {
            EXPECT_NEAR(render[index], part->getTempSolvedTransform().v[index], 1e-4f) << index;
        }
        EXPECT_EQ(1u, part->getTempTotalLines());
        EXPECT_EQ(1u, part->getTempScreenLines());
        const uint32_t width = part->getTempMaxTextWidth();
        EXPECT_EQ(pass == 0 ? 1 : 0, part->getTempPointerFeedback());
        if (pass == 0) {
            EXPECT_EQ(0u, part->getTempPointerOnCharInBytes());
        }
        EXPECT_TRUE(textCovers(captured, "capture", textBox, width));
        EXPECT_TRUE(textCovers(window, "window", textBox, width));
    }
}

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanEnginePixels2D, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_vulkan_pixels_engine_2d

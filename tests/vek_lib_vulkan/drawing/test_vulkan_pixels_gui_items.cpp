// GUI item shapes on the Vulkan device: a bordered rounded box from a box
// buffer cache, in its region and in its flattened form, and the check mark
// and three glyphs of the render resources, all on one context. The expected
// picture comes from independent rasterizers: cairo fills the box outlines
// and the check mark polygon, librsvg the glyphs' SVG path data (even-odd,
// as the device fills). Pixels more than a pixel from every edge must match;
// each shape's summed coverage must be within 3 % of the reference's.
#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"
#include "vek_common/gui_visuals/vek_gui_item_render_resources.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace test_vulkan_pixels_gui_items {

using namespace vek;
using vek_test::PixelPicture;

namespace {

constexpr uint32_t kItemsSize = vek_test::DevicePixels2D::kWidth;

// One shape's coverage of every window pixel, 0 to 1, row after row.
typedef std::vector<float> ItemsCoverage;

// A shape of the frame: its coverage, its colour, the window part its
// coverage is summed over ([x0, x1) x [y0, y1)) and the channel summed
// (-1: the mean of red, green and blue).
struct ItemsLayer {
    std::string m_name;
    ItemsCoverage m_coverage;
    ColorRGBA<float> m_color;
    uint32_t m_x0;
    uint32_t m_y0;
    uint32_t m_x1;
    uint32_t m_y1;
    int m_channel;
};

// The box and the places of the check mark and glyphs (24 x 24 each).
const RectSize<float> kItemsBoxSize(60, 36);
const GuiCorners kItemsBoxRadii = {8, 8, 8, 8};
const GuiEdges kItemsBoxWidths = {2, 2, 2, 2};
constexpr float kItemsBoxX = 8;
constexpr float kItemsBoxY = 8;
constexpr float kItemsIconSide = 24;
constexpr float kItemsCheckX = 72;
constexpr float kItemsCheckY = 8;

const ColorRGBA<float> kItemsBlack(0, 0, 0, 1);
const ColorRGBA<float> kItemsFill(0, 0, 1, 1);
const ColorRGBA<float> kItemsBorder(1, 1, 0, 1);
const ColorRGBA<float> kItemsWhite(1, 1, 1, 1);

// The check mark in its 10 by 10 box.
const float kItemsCheckMark[] = {0, 5, 1.5f, 3.5f, 4, 6, 8.5f, 0, 10, 1.5f, 4, 10};

struct ItemsGlyph {
    uint32_t m_glyph;
    bool_t m_selected;
    float m_x;
    float m_y;
    const char* m_pathData;
};

const ItemsGlyph kItemsGlyphs[] = {
    {VEK_GUI_GLYPH_CLOSE, 0, 8, 60, "M 2 1 L 5 4 L 8 1 L 9 2 L 6 5 L 9 8 L 8 9 L 5 6 L 2 9 L 1 8 L 4 5 L 1 2 Z"},
    {VEK_GUI_GLYPH_RADIO, 1, 36, 60,
     "M 5 0 A 5 5 0 1 1 5 10 A 5 5 0 1 1 5 0 Z   M 5 1.2 A 3.8 3.8 0 1 0 5 8.8 A 3.8 3.8 0 1 0 5 1.2 Z   "
     "M 5 2.8 A 2.2 2.2 0 1 1 5 7.2 A 2.2 2.2 0 1 1 5 2.8 Z"},
    {VEK_GUI_GLYPH_LOCKED, 0, 64, 60,
     "M 1 4 H 2 V 3 A 3 3 0 0 1 8 3 V 4 H 9 V 10 H 1 Z M 3.4 4 H 6.6 V 3 A 1.6 1.6 0 0 0 3.4 3 Z "
     "M 4.4 6 H 5.6 V 8 H 4.4 Z"},
};

// Translation to (p_x, p_y) after a uniform scale.
Matrix3x3<float> itemsPlace(float p_x, float p_y, float p_scale)
{
    Matrix3x3<float> m;
    m.setTranslation(Vector2<float>(p_x, p_y));
    m.scale(Vector2<float>(p_scale, p_scale));
    return m;
}

// What p_paint draws into a cairo context over the window, as coverage.
ItemsCoverage itemsCairoCoverage(const std::function<void(cairo_t*)>& p_paint)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kItemsSize, kItemsSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    p_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    ItemsCoverage coverage(size_t(kItemsSize) * kItemsSize);
    for (uint32_t y = 0; y < kItemsSize; ++y) {
        for (uint32_t x = 0; x < kItemsSize; ++x) {
            coverage[size_t(y) * kItemsSize + x] = float(data[size_t(y) * stride + x]) / 255.0f;
        }
    }
    cairo_surface_destroy(surface);
    return coverage;
}

// The path's moves, lines, cubics and closes as a cairo path.
void itemsAppendPath(cairo_t* p_cr, const Path2D<float>& p_path)
{
    const Path2D<float>::CommandList* commands = p_path.getCommands();
    for (Path2D<float>::CommandList::const_iterator it = commands->begin(); it != commands->end(); ++it) {
        const Path2DCommand<float>* command = *it;
        switch (command->getCommandType()) {
        case VEK_PATH2D_COMMAND_MOVE_TO: {
            const ExtVector2<float>& at = static_cast<const MoveToPath2DCommand<float>*>(command)->position;
            cairo_move_to(p_cr, at.x, at.y);
            break;
        }
        case VEK_PATH2D_COMMAND_LINE_TO: {
            const ExtVector2<float>& at = static_cast<const LineToPath2DCommand<float>*>(command)->position;
            cairo_line_to(p_cr, at.x, at.y);
            break;
        }
        case VEK_PATH2D_COMMAND_CURVE_TO: {
            const CurveToPath2DCommand<float>* curve = static_cast<const CurveToPath2DCommand<float>*>(command);
            cairo_curve_to(p_cr, curve->p1.x, curve->p1.y, curve->p2.x, curve->p2.y, curve->p3.x, curve->p3.y);
            break;
        }
        case VEK_PATH2D_COMMAND_CLOSE:
            cairo_close_path(p_cr);
            break;
        default:
            ADD_FAILURE() << "an outline command of kind " << command->getCommandType();
            break;
        }
    }
}

ItemsCoverage itemsOutlineCoverage(const Path2D<float>* p_path)
{
    return itemsCairoCoverage([p_path](cairo_t* p_cr) {
        if (p_path == nullptr) {
            ADD_FAILURE() << "no outline";
            return;
        }
        cairo_translate(p_cr, kItemsBoxX, kItemsBoxY);
        itemsAppendPath(p_cr, *p_path);
        cairo_set_fill_rule(p_cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(p_cr);
    });
}

ItemsCoverage itemsCheckMarkCoverage()
{
    return itemsCairoCoverage([](cairo_t* p_cr) {
        const double scale = kItemsIconSide / 10.0;
        for (size_t i = 0; i < sizeof(kItemsCheckMark) / sizeof(float); i += 2) {
            const double x = kItemsCheckX + kItemsCheckMark[i] * scale;
            const double y = kItemsCheckY + kItemsCheckMark[i + 1] * scale;
            if (i == 0) {
                cairo_move_to(p_cr, x, y);
            } else {
                cairo_line_to(p_cr, x, y);
            }
        }
        cairo_close_path(p_cr);
        cairo_set_fill_rule(p_cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(p_cr);
    });
}

// The glyph's path data rendered by librsvg at its place.
ItemsCoverage itemsGlyphCoverage(const ItemsGlyph& p_glyph)
{
    const std::string document =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
        "<path transform=\"translate(" +
        std::to_string(p_glyph.m_x) + " " + std::to_string(p_glyph.m_y) + ") scale(" +
        std::to_string(kItemsIconSide / 10.0f) + ")\" fill=\"#ffffff\" fill-rule=\"evenodd\" d=\"" +
        p_glyph.m_pathData + "\"/></svg>";
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error);
    if (handle == nullptr) {
        ADD_FAILURE() << "librsvg refused the glyph: " << (error != nullptr ? error->message : "");
        if (error != nullptr) {
            g_error_free(error);
        }
        return ItemsCoverage(size_t(kItemsSize) * kItemsSize, 0.0f);
    }
    ItemsCoverage coverage = itemsCairoCoverage([handle](cairo_t* p_cr) {
        const RsvgRectangle viewport = {0, 0, double(kItemsSize), double(kItemsSize)};
        GError* renderError = nullptr;
        if (!rsvg_handle_render_document(handle, p_cr, &viewport, &renderError)) {
            ADD_FAILURE() << "librsvg did not render: " << (renderError != nullptr ? renderError->message : "");
            if (renderError != nullptr) {
                g_error_free(renderError);
            }
        }
    });
    g_object_unref(handle);
    return coverage;
}

// The frame's shapes in drawing order.
std::vector<ItemsLayer> itemsLayers()
{
    GuiBoxShapes shapes;
    EXPECT_TRUE(shapes.build(kItemsBoxSize, kItemsBoxRadii, kItemsBoxWidths));
    std::vector<ItemsLayer> layers;
    const uint32_t boxX0 = uint32_t(kItemsBoxX) - 2;
    const uint32_t boxY0 = uint32_t(kItemsBoxY) - 2;
    const uint32_t boxX1 = uint32_t(kItemsBoxX + kItemsBoxSize.width) + 2;
    const uint32_t boxY1 = uint32_t(kItemsBoxY + kItemsBoxSize.height) + 2;
    // The fill shows as blue where the border leaves it, the border as green.
    layers.push_back({"box fill", itemsOutlineCoverage(shapes.getOutlinePath()), kItemsFill, boxX0, boxY0, boxX1,
                      boxY1, 2});
    layers.push_back({"box border", itemsOutlineCoverage(shapes.getBorderPath()), kItemsBorder, boxX0, boxY0,
                      boxX1, boxY1, 1});
    const uint32_t side = uint32_t(kItemsIconSide);
    layers.push_back({"check mark", itemsCheckMarkCoverage(), kItemsWhite, uint32_t(kItemsCheckX) - 2,
                      uint32_t(kItemsCheckY) - 2, uint32_t(kItemsCheckX) + side + 2, uint32_t(kItemsCheckY) + side + 2,
                      -1});
    for (const ItemsGlyph& glyph : kItemsGlyphs) {
        const uint32_t x = uint32_t(glyph.m_x);
        const uint32_t y = uint32_t(glyph.m_y);
        layers.push_back({"glyph " + std::to_string(glyph.m_glyph), itemsGlyphCoverage(glyph), kItemsWhite, x - 2,
                          y - 2, x + side + 2, y + side + 2, -1});
    }
    return layers;
}

// The layers painted over black in order, one RGB value per pixel.
std::vector<float> itemsComposite(const std::vector<ItemsLayer>& p_layers)
{
    std::vector<float> rgb(size_t(kItemsSize) * kItemsSize * 3, 0.0f);
    for (const ItemsLayer& layer : p_layers) {
        const float color[3] = {layer.m_color.r, layer.m_color.g, layer.m_color.b};
        for (size_t i = 0; i < layer.m_coverage.size(); ++i) {
            const float a = layer.m_coverage[i];
            for (int channel = 0; channel < 3; ++channel) {
                rgb[i * 3 + channel] = color[channel] * a + rgb[i * 3 + channel] * (1.0f - a);
            }
        }
    }
    return rgb;
}

// Whether the shape is solid, or absent, over the pixel and its eight
// neighbours: no edge of it lies within a pixel of the pixel.
bool itemsAwayFromEdges(const ItemsCoverage& p_coverage, uint32_t p_x, uint32_t p_y)
{
    bool empty = true;
    bool full = true;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = int(p_x) + dx;
            const int y = int(p_y) + dy;
            if (x < 0 || y < 0 || x >= int(kItemsSize) || y >= int(kItemsSize)) {
                continue;
            }
            const float a = p_coverage[size_t(y) * kItemsSize + size_t(x)];
            empty = empty && a < 0.5f / 255.0f;
            full = full && a > 254.5f / 255.0f;
        }
    }
    return empty || full;
}

PixelPicture itemsExpectedPicture(const std::vector<ItemsLayer>& p_layers, const std::vector<float>& p_rgb)
{
    PixelPicture expected(kItemsSize, kItemsSize, kItemsBlack);
    for (uint32_t y = 0; y < kItemsSize; ++y) {
        for (uint32_t x = 0; x < kItemsSize; ++x) {
            const size_t i = size_t(y) * kItemsSize + x;
            expected.set(x, y, ColorRGBA<float>(p_rgb[i * 3], p_rgb[i * 3 + 1], p_rgb[i * 3 + 2], 1));
            for (const ItemsLayer& layer : p_layers) {
                if (!itemsAwayFromEdges(layer.m_coverage, x, y)) {
                    expected.ignore(x, y);
                    break;
                }
            }
        }
    }
    return expected;
}

// The layer's channel summed over its part of the window, in pixels.
double itemsSummedCoverage(const ItemsLayer& p_layer, const std::function<float(uint32_t, uint32_t, int)>& p_value)
{
    double sum = 0;
    for (uint32_t y = p_layer.m_y0; y < p_layer.m_y1; ++y) {
        for (uint32_t x = p_layer.m_x0; x < p_layer.m_x1; ++x) {
            if (p_layer.m_channel >= 0) {
                sum += p_value(x, y, p_layer.m_channel);
            } else {
                sum += (p_value(x, y, 0) + p_value(x, y, 1) + p_value(x, y, 2)) / 3.0;
            }
        }
    }
    return sum;
}

}  // namespace

class VulkanGuiItemPixels : public vek_test::DevicePixelsTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    void SetUp() override
    {
        DevicePixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_cache.reset(new GuiBoxBufferCache(16));
        m_cache->setGraphicsContext(m_context);
        m_resources = new GuiItemRenderResources2D(m_context);
    }

    void TearDown() override
    {
        if (m_resources != nullptr) {
            m_resources->release();
            m_resources = nullptr;
        }
        m_cache.reset();
        DevicePixelsTest::TearDown();
    }

    // One frame of the box (in the cache's region form when p_region, else
    // flattened), the check mark and the glyphs, against the reference.
    void drawItemsAndCompare(bool_t p_region)
    {
        const std::vector<ItemsLayer> layers = itemsLayers();
        const std::vector<float> rgb = itemsComposite(layers);
        const PixelPicture expected = itemsExpectedPicture(layers, rgb);

        GuiRenderCounters counters;
        IDrawingAttribute* fill = keep(m_resources->getColorAttribute(kItemsFill, &counters));
        IDrawingAttribute* border = keep(m_resources->getColorAttribute(kItemsBorder, &counters));
        IDrawingAttribute* white = keep(m_resources->getColorAttribute(kItemsWhite, &counters));
        IDevicePathBuffer* checkMark = keep(m_resources->getCheckMarkPathBuffer(&counters));
        ASSERT_NE(nullptr, fill) << pixelsLogText();
        ASSERT_NE(nullptr, border);
        ASSERT_NE(nullptr, white);
        ASSERT_NE(nullptr, checkMark) << pixelsLogText();
        std::vector<IDevicePathBuffer*> glyphs;
        for (const ItemsGlyph& glyph : kItemsGlyphs) {
            glyphs.push_back(keep(m_resources->getGlyphPathBuffer(glyph.m_glyph, glyph.m_selected, &counters)));
            ASSERT_NE(nullptr, glyphs.back()) << glyph.m_glyph << "\n" << pixelsLogText();
        }
        EXPECT_EQ(3u, counters.attributesCreated);
        EXPECT_EQ(4u, counters.pathBuffersCreated);

        const float iconScale = kItemsIconSide / 10.0f;
        const Matrix3x3<float> boxPlace = itemsPlace(kItemsBoxX, kItemsBoxY, 1.0f);
        const Matrix3x3<float> checkPlace = itemsPlace(kItemsCheckX, kItemsCheckY, iconScale);
        IDevicePathBuffer* boxFill = nullptr;
        IDevicePathBuffer* boxBorder = nullptr;
        ASSERT_TRUE(m_cache->getBoxBuffer(kItemsBoxSize, kItemsBoxRadii, kItemsBoxWidths, 0, p_region, boxPlace,
                                          &boxFill));
        keep(boxFill);
        ASSERT_TRUE(m_cache->getBoxBuffer(kItemsBoxSize, kItemsBoxRadii, kItemsBoxWidths, 1, p_region, boxPlace,
                                          &boxBorder));
        keep(boxBorder);
        ASSERT_NE(nullptr, boxFill) << pixelsLogText();
        ASSERT_NE(nullptr, boxBorder) << pixelsLogText();

        ASSERT_TRUE(renderLayer(kItemsBlack, [&](IGraphicsContext& p_context) {
            p_context.cmdDraw2DPathBuffer(boxFill, &boxPlace, nullptr, fill, nullptr);
            p_context.cmdDraw2DPathBuffer(boxBorder, &boxPlace, nullptr, border, nullptr);
            p_context.cmdDraw2DPathBuffer(checkMark, &checkPlace, nullptr, white, nullptr);
            for (size_t i = 0; i < glyphs.size(); ++i) {
                const Matrix3x3<float> place = itemsPlace(kItemsGlyphs[i].m_x, kItemsGlyphs[i].m_y, iconScale);
                p_context.cmdDraw2DPathBuffer(glyphs[i], &place, nullptr, white, nullptr);
            }
        }));
        EXPECT_TRUE(framesShow(expected));

        const PixelPicture shown = shownPicture();
        ASSERT_EQ(kItemsSize, shown.width());
        for (const ItemsLayer& layer : layers) {
            const double drawn = itemsSummedCoverage(layer, [&](uint32_t p_x, uint32_t p_y, int p_channel) {
                return float(shown.at(p_x, p_y)[p_channel]) / 255.0f;
            });
            const double reference = itemsSummedCoverage(layer, [&](uint32_t p_x, uint32_t p_y, int p_channel) {
                return rgb[(size_t(p_y) * kItemsSize + p_x) * 3 + size_t(p_channel)];
            });
            EXPECT_NEAR(reference, drawn, 0.03 * reference) << layer.m_name;
        }
    }

    std::unique_ptr<GuiBoxBufferCache> m_cache;
    GuiItemRenderResources2D* m_resources = nullptr;
};

TEST_P(VulkanGuiItemPixels, FlattenedBoxCheckMarkAndGlyphsMatchCairoAndLibrsvg)
{
    drawItemsAndCompare(0);
}

// The box as a region: an edge coverage taken from the screen derivatives
// of the box's distance field painted pixels outside the bounding rectangle,
// dimmed solid pixels near the corners and left a seam along the diagonal.
TEST_P(VulkanGuiItemPixels, RegionBoxCheckMarkAndGlyphsMatchCairoAndLibrsvg)
{
    drawItemsAndCompare(1);
}

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanGuiItemPixels, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_vulkan_pixels_gui_items

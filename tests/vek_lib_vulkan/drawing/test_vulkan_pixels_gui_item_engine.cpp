// A row of three cells (text, progress, check box) and a column header row
// drawn by the graphics engine on the Vulkan device, against a picture made
// from the resolved styles of the visuals the drawing set up: the boxes'
// backgrounds, the progress band, the header's column separators. Edges,
// corners, texts and glyphs are left out of the comparison; every other
// pixel (the black around the rows included) must match within 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_graphics/engines/vek_graphics_engine.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_project/elements2d/vek_item_element_2d.h"

namespace test_vulkan_pixels_gui_item_engine {

using namespace vek;
using vek_test::PixelPicture;

namespace {

constexpr uint32_t kEngineWidth = 200;
constexpr uint32_t kEngineHeight = 100;
const ColorRGBA<float> kEngineBlack(0, 0, 0, 1);

// p_color over p_under.
ColorRGBA<float> engineOver(const ColorRGBA<float>& p_color, const ColorRGBA<float>& p_under)
{
    const float a = p_color.a;
    return ColorRGBA<float>(p_color.r * a + p_under.r * (1 - a), p_color.g * a + p_under.g * (1 - a),
                            p_color.b * a + p_under.b * (1 - a), 1);
}

// The colour of the pixel whose centre is at (p_x, p_y) in p_picture.
ColorRGBA<float> engineAt(const PixelPicture& p_picture, float p_x, float p_y)
{
    const uint8_t* pixel = p_picture.at(uint32_t(p_x), uint32_t(p_y));
    return ColorRGBA<float>(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1);
}

// The expected picture and what it leaves out.
class EnginePicture {
public:
    EnginePicture() : m_picture(kEngineWidth, kEngineHeight, kEngineBlack) {}

    // p_rect (window pixels) filled with p_color over what is there; its
    // edges and corners (radius p_radius, border p_border) left out.
    void box(const Rect<float>& p_rect, const ColorRGBA<float>& p_color, float p_radius, float p_border)
    {
        const float inside = std::max(p_border, 0.0f) + 1.5f;
        const float corner = std::max(p_radius, 0.0f) + 2.0f;
        for (uint32_t y = 0; y < kEngineHeight; ++y) {
            for (uint32_t x = 0; x < kEngineWidth; ++x) {
                const float cx = float(x) + 0.5f;
                const float cy = float(y) + 0.5f;
                const float dx = std::min(cx - p_rect.x, p_rect.x + p_rect.width - cx);
                const float dy = std::min(cy - p_rect.y, p_rect.y + p_rect.height - cy);
                if (dx > 0 && dy > 0) {
                    m_picture.set(x, y, engineOver(p_color, engineAt(m_picture, cx, cy)));
                }
                const bool nearSide = std::fabs(dx) < inside && dy > -1.5f;
                const bool nearTopOrFoot = std::fabs(dy) < inside && dx > -1.5f;
                const bool nearCorner = dx > -1.5f && dy > -1.5f && dx < corner && dy < corner;
                if (nearSide || nearTopOrFoot || nearCorner) {
                    m_picture.ignore(x, y);
                }
            }
        }
    }

    // Left out: p_rect grown by 2 pixels.
    void leaveOut(const Rect<float>& p_rect)
    {
        for (uint32_t y = 0; y < kEngineHeight; ++y) {
            for (uint32_t x = 0; x < kEngineWidth; ++x) {
                const float cx = float(x) + 0.5f;
                const float cy = float(y) + 0.5f;
                if (cx > p_rect.x - 2 && cx < p_rect.x + p_rect.width + 2 && cy > p_rect.y - 2 &&
                    cy < p_rect.y + p_rect.height + 2) {
                    m_picture.ignore(x, y);
                }
            }
        }
    }

    PixelPicture m_picture;
};

Rect<float> engineMoved(const Rect<float>& p_rect, float p_x, float p_y)
{
    return Rect<float>(p_rect.x + p_x, p_rect.y + p_y, p_rect.width, p_rect.height);
}

}  // namespace

class VulkanGuiItemEnginePixels : public vek_test::DevicePixelsTest {
protected:
    VulkanGuiItemEnginePixels() { setWindowSize(kEngineWidth, kEngineHeight); }

    void SetUp() override
    {
        DevicePixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_engine = new GraphicsEngine();
        m_engine->setGraphicsContext(m_context);
    }

    void TearDown() override
    {
        if (m_engine != nullptr) {
            m_engine->release();
            m_engine = nullptr;
        }
        for (ItemElement2D<float>* item : m_items) {
            item->release();
        }
        m_items.clear();
        DevicePixelsTest::TearDown();
    }

    // An item of 180 x 24 at (10, p_y) with p_kind and three cells of 60.
    ItemElement2D<float>* newRow(float p_y, uint32_t p_kind)
    {
        ItemElement2D<float>* item = new ItemElement2D<float>();
        m_items.push_back(item);
        item->getElementReserved()->setEffectivelyVisible(1);
        item->getElementReserved()->setEffectivelyEnabled(1);
        Matrix3x3<float> matrix;
        matrix.setTranslation(Vector2<float>(10, p_y));
        item->getElement2DReserved()->setSolvedRenderMatrix(matrix);
        item->getElement2DReserved()->setSolvedDisplayScaling(1);
        item->getElement2DReserved()->setResourceRect(Rect<float>(0, 0, 180, 24));
        GuiItemStyleSet& data = *item->getMutableItemStyle();
        data.kind = p_kind;
        data.cellsVisible = 1;
        for (int i = 0; i < 3; ++i) {
            GuiItemCellData cell;
            cell.x = 60.0f * i;
            cell.width = 60;
            data.cells.pushBack(cell);
        }
        return item;
    }

    GraphicsEngine* m_engine = nullptr;
    std::vector<ItemElement2D<float>*> m_items;
};

TEST_P(VulkanGuiItemEnginePixels, RowCellsAndColumnHeaderMatchTheirStyles)
{
    ItemElement2D<float>* row = newRow(10, VEK_GUI_ITEM_ROW);
    GuiItemStyleSet& rowData = *row->getMutableItemStyle();
    rowData.cells.m_data[0].text = "Ab";
    rowData.cells.m_data[1].kind = kGuiCellKindProgress;
    rowData.cells.m_data[1].progress = 0.5f;
    rowData.cells.m_data[2].kind = kGuiCellKindCheckbox;
    rowData.cells.m_data[2].checked = 1;
    ItemElement2D<float>* header = newRow(44, VEK_GUI_ITEM_COLUMN_HEADER);
    GuiItemStyleSet& headerData = *header->getMutableItemStyle();
    headerData.cells.m_data[0].text = "Name";
    headerData.cells.m_data[1].text = "Done";
    headerData.cells.m_data[2].text = "On";

    ASSERT_TRUE(renderLayer(kEngineBlack, [&](IGraphicsContext&) {
        m_engine->drawItemElement2D(row, nullptr);
        m_engine->drawItemElement2D(header, nullptr);
    })) << pixelsLogText();

    const ColorRGBA<float>* palette = m_context->getThemePalette();
    EnginePicture expected;
    for (ItemElement2D<float>* item : {row, header}) {
        GuiItemVisual2D* visual = item->getItemVisual();
        const GuiItemStyle& style = visual->getStyleState()->getStyle();
        const float y = item == row ? 10.0f : 44.0f;
        const float border = std::max(std::max(style.borderWidth.left, style.borderWidth.right),
                                      std::max(style.borderWidth.top, style.borderWidth.bottom));
        const float radius = std::max(std::max(style.corners.topLeft, style.corners.topRight),
                                      std::max(style.corners.bottomLeft, style.corners.bottomRight));
        expected.box(Rect<float>(10, y, 180, 24), style.background.getColor(), radius, border);
        for (uint64_t cell = 0; cell < 3; ++cell) {
            GuiItemVisual2D* cellVisual = visual->getChild(cell);
            expected.leaveOut(engineMoved(cellVisual->getLayoutRect(kGuiItemRectCaption), 10 + 60.0f * cell, y));
        }
    }
    // The progress cell: its box 6 in from the cell and 5 from the row's
    // edges, its band in the fill colour.
    GuiItemVisual2D* progress = row->getItemVisual()->getChild(1);
    const GuiItemStyle& progressStyle = progress->getStyleState()->getStyle();
    EXPECT_TRUE(progressStyle.background.getColor() == palette[VEK_GUI_COLOR_TYPE_PROGRESS_BACKGROUND]);
    const float boxX = 10 + 60 + 6;
    const float boxY = 10 + 5;
    expected.box(Rect<float>(boxX, boxY, 48, 14), progressStyle.background.getColor(), 3, 0);
    expected.box(engineMoved(progress->getLayoutRect(kGuiItemRectBand), boxX, boxY),
                 palette[VEK_GUI_COLOR_TYPE_PROGRESS_FILL], 3, 0);
    // The check box: transparent, its mark left out.
    GuiItemVisual2D* check = row->getItemVisual()->getChild(2);
    expected.leaveOut(engineMoved(check->getLayoutRect(kGuiItemRectGlyph), 10 + 120 + 3, 10 + 3));
    expected.leaveOut(engineMoved(check->getLayoutRect(kGuiItemRectCheck), 10 + 120 + 3, 10 + 3));
    // The separators at the right of every header cell, 5 from the edges.
    for (int cell = 0; cell < 3; ++cell) {
        const float x = 10 + 60.0f * cell + 59;
        for (uint32_t py = 44 + 5; py < 44 + 19; ++py) {
            expected.m_picture.set(uint32_t(x), py,
                                   engineOver(palette[VEK_GUI_COLOR_TYPE_BORDER],
                                              engineAt(expected.m_picture, x + 0.5f, float(py) + 0.5f)));
        }
    }
    EXPECT_TRUE(framesShow(expected.m_picture, false));
}

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanGuiItemEnginePixels, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_vulkan_pixels_gui_item_engine

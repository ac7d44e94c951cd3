// The engine's drawing of GUI item elements on the recording device: which
// elements it keeps as drawn and when it lets them go, the state images it
// puts on the fill, the grid lines, column separators and sort arrows of a
// row, icon strip tiles, disabled rows, and tree guide lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_graphics/engines/vek_test_graphics_engine_2d_fixture.h"
#include "vek_graphics/engines/vek_test_item_drawing_fixture.h"

namespace test_gui_item_engine_drawing {

using namespace vek;
using namespace vek_test;

namespace {

GUID_t imageGUID(uint8_t p_byte)
{
    GUID_t guid{};
    reinterpret_cast<uint8_t*>(&guid)[0] = p_byte;
    reinterpret_cast<uint8_t*>(&guid)[15] = 0x5A;
    return guid;
}

bool sameRect(const Rect<float>& p_a, const Rect<float>& p_b)
{
    return std::fabs(p_a.x - p_b.x) < 1e-4f && std::fabs(p_a.y - p_b.y) < 1e-4f &&
           std::fabs(p_a.width - p_b.width) < 1e-4f && std::fabs(p_a.height - p_b.height) < 1e-4f;
}

std::vector<Rect<float>> rectsOf(const std::vector<ColoredDraw>& p_draws)
{
    std::vector<Rect<float>> rects;
    for (const ColoredDraw& draw : p_draws) {
        rects.push_back(draw.m_rect);
    }
    return rects;
}

::testing::AssertionResult sameRects(const std::vector<Rect<float>>& p_got, const std::vector<Rect<float>>& p_expected)
{
    if (p_got.size() != p_expected.size()) {
        return ::testing::AssertionFailure() << p_got.size() << " rectangles for " << p_expected.size();
    }
    for (size_t i = 0; i < p_got.size(); ++i) {
        if (!sameRect(p_got[i], p_expected[i])) {
            return ::testing::AssertionFailure()
                   << "rectangle " << i << " (" << p_got[i].x << ", " << p_got[i].y << ", " << p_got[i].width << ", "
                   << p_got[i].height << ") for (" << p_expected[i].x << ", " << p_expected[i].y << ", "
                   << p_expected[i].width << ", " << p_expected[i].height << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

bool isDrawn(GraphicsEngine* p_engine, IObject* p_element)
{
    auto it = p_engine->m_drawnItemElements.find(p_element);
    return it != p_engine->m_drawnItemElements.end() && it->m_second == 1;
}

}  // namespace

// An invisible element is not kept; one of scale 0 is kept and gets its
// item data but draws nothing; an element not drawn in the next iteration
// is let go, its visual emptied, and its reference given back.
TEST(GuiItemEngineDrawing, KeepsWhatItDrawsForOneIteration)
{
    ItemDrawingFixture f;
    IItemElement2D<float>* hidden = f.newItem(80, 20);
    hidden->getElementReserved()->setEffectivelyVisible(0);
    IItemElement2D<float>* flat = f.newItem(80, 20, 0.0f);
    flat->getMutableItemStyle()->text = "Flat";
    IItemElement2D<float>* shown = f.newItem(80, 20);
    f.addCell(*shown->getMutableItemStyle(), 0, 40);
    const uint32_t before = shown->getReferenceCount();

    f.frame([&] {
        f.m_engine->drawItemElement2D(hidden, nullptr);
        EXPECT_TRUE(f.m_device->m_calls.empty());
        f.m_engine->drawItemElement2D(flat, nullptr);
        EXPECT_TRUE(f.m_device->m_calls.empty());
        f.m_engine->drawItemElement2D(shown, nullptr);
    });
    EXPECT_FALSE(f.m_engine->m_drawnItemElements.contains(hidden));
    EXPECT_TRUE(isDrawn(f.m_engine, flat));
    EXPECT_TRUE(flat->getItemVisual()->hasCaptionData());
    EXPECT_EQ("Flat", std::string(flat->getItemVisual()->getCaptionData().text.getData()));
    EXPECT_TRUE(isDrawn(f.m_engine, shown));
    EXPECT_EQ(before + 1, shown->getReferenceCount());
    EXPECT_EQ(1u, shown->getItemVisual()->getChildCount());

    f.drawFrame(flat);
    EXPECT_TRUE(isDrawn(f.m_engine, flat));
    EXPECT_FALSE(f.m_engine->m_drawnItemElements.contains(shown));
    EXPECT_EQ(before, shown->getReferenceCount());
    EXPECT_EQ(0u, shown->getItemVisual()->getChildCount());

    // A new context lets every drawn element go; the box cache of 128
    // entries follows the context.
    EXPECT_EQ(128u, f.m_engine->m_guiBoxBufferCache->getCapacity());
    EXPECT_EQ(f.m_itemContext, f.m_engine->m_guiBoxBufferCache->getGraphicsContext());
    f.m_engine->setGraphicsContext(nullptr);
    EXPECT_EQ(0u, f.m_engine->m_drawnItemElements.getSize());
    EXPECT_EQ(nullptr, f.m_engine->m_guiBoxBufferCache->getGraphicsContext());
    EXPECT_EQ(before, flat->getReferenceCount());
}

// The item's state image falls back to the checked normal image, then to
// the normal one; a cell falls back to its own image 0.
TEST(GuiItemEngineDrawing, PutsTheStateImageOnTheFill)
{
    struct Case {
        const char* m_name;
        uint32_t m_state;
        std::vector<uint32_t> m_images;
        uint32_t m_expected;
    };
    const std::vector<Case> cases = {
        {"checked out of focus without its image", 0x03, {0, 5}, 5},
        {"checked out of focus without checked images", 0x03, {0}, 0},
        {"out of focus with its image", 0x02, {0, 1}, 1},
        {"mouse on without its image", 0x04, {0, 5}, 0},
        {"disabled with its image", 0x10, {0, 4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        ItemDrawingFixture f;
        IItemElement2D<float>* item = f.newItem(80, 20);
        IDrawingAttribute* fill = giveDrawingAttribute(f.addMaterial(), item, 0);
        GuiItemStyleSet& data = *item->getMutableItemStyle();
        data.state = c.m_state;
        for (uint32_t image : c.m_images) {
            data.icons[image] = ResourceID(imageGUID(static_cast<uint8_t>(image + 1)), 40 + image);
        }
        f.drawFrame(item);
        ASSERT_EQ(1u, fill->getTextureSlots().getSize());
        EXPECT_TRUE(fill->getTextureSlots().m_data[0].getGUID() == imageGUID(static_cast<uint8_t>(c.m_expected + 1)));
        ASSERT_EQ(1u, fill->getSubImageIDSlots().getSize());
        EXPECT_EQ(40 + c.m_expected, fill->getSubImageIDSlots().m_data[0]);
        ASSERT_FALSE(f.m_engine->m_associations.empty());
        EXPECT_EQ("item icon", f.m_engine->m_associations[0].m_name);
    }

    ItemDrawingFixture f;
    IItemElement2D<float>* row = f.newItem(80, 20);
    giveDrawingAttribute(f.addMaterial(), row, 0);
    GuiItemStyleSet& data = *row->getMutableItemStyle();
    data.state = 0x04;
    data.icons[2] = ResourceID(imageGUID(9), 0);
    GuiItemCellData& cell = f.addCell(data, 0, 60);
    cell.icons[0] = ResourceID(imageGUID(7), 3);
    f.drawFrame(row);
    ASSERT_EQ(1u, f.m_engine->m_associations.size());
    EXPECT_EQ("cell icon", f.m_engine->m_associations[0].m_name);
    EXPECT_TRUE(f.m_engine->m_associations[0].m_texture == imageGUID(7));
    // The material shows no image: no icon, the 16-unit slot still kept.
    const GuiItemCaptionData& caption = row->getItemVisual()->getChild(0)->getCaptionData();
    EXPECT_EQ(nullptr, caption.iconImage);
    EXPECT_TRUE(caption.reserveIcon);
    EXPECT_TRUE(sameRect(caption.iconSourceRect, Rect<float>(0, 0, 16, 16)));
}

// Grid lines for every cell, a cell of width 0 included, before any cell
// content, in the border colour at 60 % of its alpha.
TEST(GuiItemEngineDrawing, DrawsGridLinesOfEveryCell)
{
    ItemDrawingFixture f;
    IItemElement2D<float>* row = f.newItem(100, 20);
    GuiItemStyleSet& data = *row->getMutableItemStyle();
    data.cellSeparators = 1;
    f.addCell(data, 0, 50).text = "One";
    f.addCell(data, 50, 0).text = "Zero";
    f.addCell(data, 50, 30).text = "Two";
    f.drawFrame(row);

    EXPECT_TRUE(sameRects(rectsOf(f.m_device->m_rects),
                          {Rect<float>(49, 0, 1, 20), Rect<float>(0, 19, 50, 1), Rect<float>(49, 0, 1, 20),
                           Rect<float>(50, 19, 0, 1), Rect<float>(79, 0, 1, 20), Rect<float>(50, 19, 30, 1)}));
    const ColorRGBA<float> border = f.role(VEK_GUI_COLOR_TYPE_BORDER);
    for (const ColoredDraw& draw : f.m_device->m_rects) {
        EXPECT_FLOAT_EQ(border.r, draw.m_color.r);
        EXPECT_FLOAT_EQ(border.a * 0.6f, draw.m_color.a);
    }
    // Before the first clip of a cell.
    size_t rects = 0;
    for (const RecordedCall& call : f.m_device->m_calls) {
        const std::string name = call.m_name;
        if (name == "cmdDraw2DRect" && call.m_fill != nullptr && rects < 6) {
            ++rects;
        } else if (name == "cmdDraw2DSetClipRect" && sameRect(call.m_rect, Rect<float>(0, 0, 50, 20))) {
            EXPECT_EQ(6u, rects);
            break;
        }
    }
    // The zero-width cell has no content, so its visual is never set up.
    EXPECT_FALSE(row->getItemVisual()->getChild(1)->hasCaptionData());
    EXPECT_TRUE(row->getItemVisual()->getChild(2)->hasCaptionData());
}

// A column header: separators from y 5 to H - 5 at every cell's right edge,
// sort arrows UP for order 1 and DOWN for any other.
TEST(GuiItemEngineDrawing, DrawsColumnHeaderSeparatorsAndSortArrows)
{
    ItemDrawingFixture f;
    IItemElement2D<float>* header = f.newItem(150, 24);
    GuiItemStyleSet& data = *header->getMutableItemStyle();
    data.kind = VEK_GUI_ITEM_COLUMN_HEADER;
    f.addCell(data, 0, 50).sortOrder = 1;
    f.addCell(data, 50, 50).sortOrder = 2;
    f.addCell(data, 100, 50).sortOrder = 0;
    f.drawFrame(header);

    EXPECT_TRUE(sameRects(rectsOf(f.m_device->m_rects),
                          {Rect<float>(49, 5, 1, 14), Rect<float>(99, 5, 1, 14), Rect<float>(149, 5, 1, 14)}));
    const ColorRGBA<float> border = f.role(VEK_GUI_COLOR_TYPE_BORDER);
    EXPECT_FLOAT_EQ(border.a, f.m_device->m_rects[0].m_color.a);

    GuiItemVisual2D* visual = header->getItemVisual();
    const uint32_t glyphs[2] = {VEK_GUI_GLYPH_UP, VEK_GUI_GLYPH_DOWN};
    for (uint64_t cell = 0; cell < 2; ++cell) {
        ASSERT_EQ(1u, visual->getChild(cell)->getChildCount());
        const GuiItemCaptionData& arrow = visual->getChild(cell)->getChild(0)->getCaptionData();
        EXPECT_EQ(glyphs[cell], arrow.glyph);
        EXPECT_EQ(static_cast<uint32_t>(VEK_GUI_ITEM_TOGGLE), arrow.kind);
    }
    EXPECT_EQ(0u, visual->getChild(2)->getChildCount());
}

// An icon strip 100 wide: tiles of 24 for icons below 16 wide, of the icon
// width and 8 from 16 up, as many as fit and the cell has images.
TEST(GuiItemEngineDrawing, FitsIconStripTiles)
{
    struct Case {
        float m_iconWidth;
        uint32_t m_images;
        uint64_t m_shown;
        float m_tile;
    };
    const Case cases[] = {{16, 6, 4, 24}, {16, 3, 3, 24}, {40, 6, 2, 48}, {12, 6, 4, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "icons " << c.m_iconWidth << " wide, " << c.m_images << " images");
        ItemDrawingFixture f;
        IItemElement2D<float>* row = f.newItem(120, 30);
        GuiItemCellData& cell = f.addCell(*row->getMutableItemStyle(), 10, 100, kGuiCellKindIconStrip);
        cell.iconSize = RectSize<float>(c.m_iconWidth, c.m_iconWidth);
        for (uint32_t image = 0; image < c.m_images; ++image) {
            cell.images.pushBack(ResourceID(imageGUID(static_cast<uint8_t>(image + 1)), 0));
        }
        f.drawFrame(row);
        GuiItemVisual2D* strip = row->getItemVisual()->getChild(0);
        ASSERT_EQ(c.m_shown, strip->getChildCount());
        for (uint64_t icon = 0; icon < c.m_shown; ++icon) {
            const GuiItemCaptionData& caption = strip->getChild(icon)->getCaptionData();
            EXPECT_FLOAT_EQ(c.m_tile - 8, caption.iconSize.width);
            EXPECT_TRUE(caption.reserveIcon);
            EXPECT_TRUE(caption.centerCaption);
        }
        // Each tile is clipped to the whole cell.
        size_t cellClips = 0;
        for (const RecordedCall& call : f.m_device->m_calls) {
            cellClips += std::string(call.m_name) == "cmdDraw2DSetClipRect" &&
                         sameRect(call.m_rect, Rect<float>(10, 0, 100, 30));
        }
        EXPECT_EQ(c.m_shown, cellClips);
    }
}

// A disabled row disables every cell; a disabled cell shows the disabled
// text colour over its own custom one.
TEST(GuiItemEngineDrawing, DisablesTheCellsOfADisabledRow)
{
    ItemDrawingFixture f;
    IItemElement2D<float>* row = f.newItem(150, 24);
    GuiItemStyleSet& data = *row->getMutableItemStyle();
    f.addCell(data, 0, 50).text = "Text";
    f.addCell(data, 50, 50, kGuiCellKindProgress).progress = 0.5f;
    f.addCell(data, 100, 50, kGuiCellKindCheckbox).checked = 1;
    data.state = kGuiItemStateDisabled;
    f.drawFrame(row);
    for (uint64_t cell = 0; cell < 3; ++cell) {
        EXPECT_NE(0u, row->getItemVisual()->getChild(cell)->getStateFlags() & kGuiItemStateDisabled) << cell;
    }
    EXPECT_NE(0u, row->getItemVisual()->getChild(2)->getStateFlags() & kGuiItemStateSelected);

    data.state = 0;
    GuiItemCellData& own = data.cells.m_data[0];
    own.enabled = 0;
    own.customTextColor = 1;
    own.textColor = GuiColor(1.0f, 0.0f, 0.0f, 1.0f);
    f.drawFrame(row);
    GuiItemVisual2D* first = row->getItemVisual()->getChild(0);
    EXPECT_NE(0u, first->getStateFlags() & kGuiItemStateDisabled);
    EXPECT_EQ(0u, row->getItemVisual()->getChild(1)->getStateFlags() & kGuiItemStateDisabled);
    const ColorRGBA<float> disabled = f.role(VEK_GUI_COLOR_TYPE_BUTTON_DISABLED_TEXT);
    EXPECT_TRUE(first->getStyleState()->getStyle().foreground.getColor() == disabled);
}

// Tree lines at depth 3 with ancestor levels 0 and 2, one device pixel wide,
// in the tree text colour at 30 %; the connector stops one unit before the
// expander, or runs past it for a reserved one.
TEST(GuiItemEngineDrawing, DrawsTreeLines)
{
    ItemDrawingFixture f;
    IItemElement2D<float>* row = f.newItem(200, 20);
    GuiItemStyleSet& data = *row->getMutableItemStyle();
    data.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED;
    data.treeDepth = 3;
    data.treeLineLevels.pushBack(0);
    data.treeLineLevels.pushBack(2);
    data.indent = 40;
    f.drawFrame(row);
    const float connectorX =
        row->getItemVisual()->getLayoutRect(kGuiItemRectContent).x + data.indent + 0.5f * data.disclosureSize;
    EXPECT_TRUE(sameRects(rectsOf(f.m_device->m_rects),
                          {Rect<float>(connectorX - 36.5f, 0, 1, 20), Rect<float>(connectorX - 12.5f, 0, 1, 20)}));
    const ColorRGBA<float> tree = f.role(VEK_GUI_COLOR_TYPE_TREE_TEXT);
    EXPECT_FLOAT_EQ(tree.a * 0.3f, f.m_device->m_rects[0].m_color.a);

    struct Case {
        int32_t m_disclosure;
        float m_scale;
        bool m_fullHeight;
        std::vector<Rect<float>> m_expected;
    };
    // Expander size 10, connector at 50, a 20-unit row; at scale 0.5 a line
    // is two units (one device pixel at least).
    const std::vector<Case> cases = {
        {VEK_GUI_DISCLOSURE_COLLAPSED, 1, false, {Rect<float>(37.5f, 0, 1, 10.5f), Rect<float>(38.5f, 9.5f, 5.5f, 1)}},
        {VEK_GUI_DISCLOSURE_RESERVED, 1, false, {Rect<float>(37.5f, 0, 1, 10.5f), Rect<float>(38.5f, 9.5f, 18.5f, 1)}},
        {VEK_GUI_DISCLOSURE_EXPANDED, 0.5f, true, {Rect<float>(37, 0, 2, 20), Rect<float>(39, 9, 5, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "disclosure " << c.m_disclosure << " at scale " << c.m_scale);
        GuiItemStyleSet connector;
        connector.treeConnector = 1;
        connector.treeContinuesBelow = c.m_fullHeight;
        connector.disclosureSize = 10;
        f.frame([&] {
            GraphicsEngine::drawTreeLines(f.m_itemContext, connector, Rect<float>(0, 0, 200, 20), c.m_disclosure,
                                          &row->getElement2DReserved()->getSolvedRenderMatrix(), 50, c.m_scale);
        });
        EXPECT_TRUE(sameRects(rectsOf(f.m_device->m_rects), c.m_expected));
    }

    // The lower line runs from below the expander to the row's foot; pieces
    // outside the area are left out.
    GuiItemStyleSet lower;
    lower.treeChildLine = 1;
    lower.disclosureSize = 10;
    lower.treeDepth = 1;
    lower.treeLineLevels.pushBack(5);
    f.frame([&] {
        GraphicsEngine::drawTreeLines(f.m_itemContext, lower, Rect<float>(0, 0, 200, 20), 3,
                                      &row->getElement2DReserved()->getSolvedRenderMatrix(), 50, 1);
    });
    EXPECT_TRUE(sameRects(rectsOf(f.m_device->m_rects), {Rect<float>(49.5f, 16, 1, 4)}));
}

// A cell icon is a clone of the fill, kept by the cell's visual from frame
// to frame and given up with it when the row is no longer drawn.
TEST(GuiItemEngineDrawing, KeepsClonedCellIconsWithTheirVisual)
{
    ItemDrawingFixture f;
    IImageTexture2D* texture = f.addSizedTexture(8, 4);
    IItemElement2D<float>* row = f.newItem(80, 20);
    IDrawingAttribute* fill = giveDrawingAttribute(f.addSlotImageMaterial(), row, 0);
    GuiItemStyleSet& data = *row->getMutableItemStyle();
    GuiItemCellData& cell = f.addCell(data, 0, 60);
    cell.text = "Icon";
    cell.icons[0] = ResourceID(texture->getGUID(), 0);
    cell.iconColor = GuiColor(VEK_GUI_COLOR_TYPE_ACCENT);

    f.drawFrame(row);
    GuiItemVisual2D* cellVisual = row->getItemVisual()->getChild(0);
    IDrawingAttribute* icon = cellVisual->getCaptionData().iconImage;
    ASSERT_NE(nullptr, icon);
    EXPECT_NE(fill, icon);
    EXPECT_TRUE(sameRect(cellVisual->getCaptionData().iconSourceRect, Rect<float>(0, 0, 8, 4)));
    EXPECT_TRUE(icon->getTextureSlots().m_data[0].getGUID() == texture->getGUID());
    // The fill itself is left as it was.
    EXPECT_EQ(0u, fill->getTextureSlots().getSize());

    icon->addRef();
    const uint32_t held = icon->getReferenceCount();
    f.drawFrame(row);
    EXPECT_EQ(icon, cellVisual->getCaptionData().iconImage);
    EXPECT_EQ(held, icon->getReferenceCount());
    f.frame([] {});
    EXPECT_EQ(held - 1, icon->getReferenceCount());
    icon->release();
}

// Both instances lay out in units of the draw scale: the rectangle divided
// by it, the matrix scaled by it.
TEST(GuiItemEngineDrawing, DrawsBothInstancesInScaledUnits)
{
    ItemDrawingFixture f;
    IItemElement2D<double>* row = vek_createObject<IItemElement2D<double>>();
    ASSERT_NE(nullptr, row);
    f.m_items.push_back(row);
    row->getElementReserved()->setEffectivelyVisible(1);
    row->getElementReserved()->setEffectivelyEnabled(1);
    Matrix3x3<double> matrix;
    matrix.setTranslation(Vector2<double>(30, 40));
    row->getElement2DReserved()->setSolvedRenderMatrix(matrix);
    row->getElement2DReserved()->setSolvedDisplayScaling(2);
    row->getElement2DReserved()->setResourceRect(Rect<double>(0, 0, 200, 40));
    GuiItemStyleSet& data = *row->getMutableItemStyle();
    data.cellSeparators = 1;
    f.addCell(data, 0, 100);
    f.frame([&] { f.m_engine->drawItemElement2D(row, nullptr); });
    EXPECT_TRUE(sameRects(rectsOf(f.m_device->m_rects), {Rect<float>(99, 0, 1, 20), Rect<float>(0, 19, 100, 1)}));
    const Matrix3x3<float>& used = f.m_device->m_rects[0].m_matrix;
    EXPECT_FLOAT_EQ(2, used.v[0]);
    EXPECT_FLOAT_EQ(2, used.v[4]);
    EXPECT_FLOAT_EQ(30, used.v[6]);
    EXPECT_FLOAT_EQ(40, used.v[7]);
    EXPECT_TRUE(isDrawn(f.m_engine, row));
}

// The captions cells get: fitted texts cut with U+2026, check boxes
// centred without text whatever their alignment, a text cell's expander in
// its caption, any other kind's in a child of its own.
TEST(GuiItemEngineDrawing, GivesCellsTheirCaptions)
{
    ItemDrawingFixture f;
    IItemElement2D<float>* row = f.newItem(300, 24);
    GuiItemStyleSet& data = *row->getMutableItemStyle();
    f.addCell(data, 0, 60).text = "A rather long caption";
    GuiItemCellData& empty = f.addCell(data, 60, 40, kGuiCellKindCheckbox);
    empty.alignment = kGuiColumnAlignRight;
    GuiItemCellData& labelled = f.addCell(data, 100, 60, kGuiCellKindCheckbox);
    labelled.alignment = kGuiColumnAlignRight;
    labelled.text = "On";
    GuiItemCellData& tree = f.addCell(data, 160, 70);
    tree.text = "Leaf";
    tree.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED;
    tree.indent = 12;
    GuiItemCellData& bar = f.addCell(data, 230, 70, kGuiCellKindProgress);
    bar.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
    bar.progress = 0.25f;
    bar.indent = 4;
    f.drawFrame(row);

    GuiItemVisual2D* visual = row->getItemVisual();
    const std::string fitted = visual->getChild(0)->getCaptionData().text.getData();
    EXPECT_LT(fitted.size(), std::string("A rather long caption").size());
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ("\xE2\x80\xA6", fitted.substr(fitted.size() - 3));

    const GuiItemCaptionData& emptyCaption = visual->getChild(1)->getCaptionData();
    EXPECT_TRUE(emptyCaption.centerCaption);
    EXPECT_EQ(static_cast<uint32_t>(VEK_GUI_GLYPH_CHECK), emptyCaption.glyph);
    EXPECT_FALSE(visual->getChild(2)->getCaptionData().centerCaption);
    EXPECT_TRUE(visual->getChild(2)->getCaptionData().captionAtEnd);

    const GuiItemCaptionData& treeCaption = visual->getChild(3)->getCaptionData();
    EXPECT_EQ(static_cast<uint32_t>(VEK_GUI_DISCLOSURE_COLLAPSED), treeCaption.disclosure);
    EXPECT_FLOAT_EQ(12, treeCaption.indent);
    EXPECT_EQ(0u, visual->getChild(3)->getChildCount());

    GuiItemVisual2D* barVisual = visual->getChild(4);
    EXPECT_EQ(static_cast<uint32_t>(VEK_GUI_DISCLOSURE_NONE), barVisual->getCaptionData().disclosure);
    EXPECT_EQ(static_cast<uint32_t>(VEK_GUI_ITEM_PROGRESS), barVisual->getCaptionData().kind);
    EXPECT_FLOAT_EQ(0.25f, barVisual->getCaptionData().progress);
    ASSERT_EQ(2u, barVisual->getChildCount());
    EXPECT_EQ(static_cast<uint32_t>(VEK_GUI_DISCLOSURE_EXPANDED), barVisual->getChild(1)->getCaptionData().disclosure);
    EXPECT_FLOAT_EQ(4, barVisual->getChild(1)->getCaptionData().indent);
    EXPECT_FLOAT_EQ(0, barVisual->getCaptionData().indent);
}

}  // namespace test_gui_item_engine_drawing

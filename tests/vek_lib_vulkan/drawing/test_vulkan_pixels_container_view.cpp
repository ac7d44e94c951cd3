// A container view drawn and clicked as a program's list is: a tree of list
// items in ROWS with HIERARCHY under three 80 wide columns, laid out by the
// compositor, drawn by the illustrator and the graphics engine on the real
// device, and hit-tested at the points real pointer events on the window
// give. The expected picture comes from the style values (header band, row
// backgrounds); texts, expanders, tree lines and the check mark lie in
// rectangles the drawn items report and are left out, with the pixels
// within 2 of an edge. The actual pictures are written on a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/graphics_engines/vek_i_illustrator_engine.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/physics/vek_hit_test_event.h"
#include "vek_common/physics/vek_i_tester_engine.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_physics/engines/vek_test_hit_test_scenes.h"
#include "vek_physics/vek_physics_initialize.h"
#include "vek_project/elements2d/vek_gui_item_state_flags.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace test_vulkan_pixels_container_view {

using namespace vek;
using vek_test::PixelPicture;

namespace {

constexpr uint32_t kViewWidth = 240;
constexpr uint32_t kViewHeight = 200;
constexpr float kHeaderHeight = 30;
constexpr float kRowHeight = 20;
constexpr float kColumnWidth = 80;
const ColorRGBA<float> kClear(0.1f, 0.1f, 0.3f, 1.0f);
const ColorRGBA<float> kRowWhite(1, 1, 1, 1);
const ColorRGBA<float> kRowSelected(153 / 255.0f, 201 / 255.0f, 239 / 255.0f, 1);

// The last button press the window reported.
struct PressRecord {
    int m_presses = 0;
    int32_t m_x = -1;
    int32_t m_y = -1;
};
PressRecord s_press;

void recordPress(IWindow* p_window, uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x, int32_t p_y)
{
    (void)p_window;
    (void)p_middle;
    (void)p_right;
    if (p_left != 0) {
        ++s_press.m_presses;
        s_press.m_x = p_x;
        s_press.m_y = p_y;
    }
}

// The expected picture, filled and left out by rectangles in window pixels.
class ViewPicture {
public:
    ViewPicture() : m_picture(kViewWidth, kViewHeight, kClear) {}

    // p_rect filled with p_color; the pixels within 2 of its edges left out.
    void fill(const Rect<float>& p_rect, const ColorRGBA<float>& p_color)
    {
        each([&](uint32_t p_x, uint32_t p_y, float p_cx, float p_cy) {
            const float dx = std::min(p_cx - p_rect.x, p_rect.x + p_rect.width - p_cx);
            const float dy = std::min(p_cy - p_rect.y, p_rect.y + p_rect.height - p_cy);
            if (dx > 2 && dy > 2) {
                m_picture.set(p_x, p_y, p_color);
            } else if (dx > -2 && dy > -2) {
                m_picture.ignore(p_x, p_y);
            }
        });
    }

    // Left out: p_rect grown by 2 pixels.
    void leaveOut(const Rect<float>& p_rect)
    {
        if (!(p_rect.width > 0) || !(p_rect.height > 0)) {
            return;
        }
        each([&](uint32_t p_x, uint32_t p_y, float p_cx, float p_cy) {
            if (p_cx > p_rect.x - 2 && p_cx < p_rect.x + p_rect.width + 2 && p_cy > p_rect.y - 2 &&
                p_cy < p_rect.y + p_rect.height + 2) {
                m_picture.ignore(p_x, p_y);
            }
        });
    }

    PixelPicture m_picture;

private:
    template <class F>
    void each(const F& p_visit)
    {
        for (uint32_t y = 0; y < kViewHeight; ++y) {
            for (uint32_t x = 0; x < kViewWidth; ++x) {
                p_visit(x, y, float(x) + 0.5f, float(y) + 0.5f);
            }
        }
    }
};

Rect<float> movedBy(const Rect<float>& p_rect, float p_x, float p_y)
{
    return Rect<float>(p_rect.x + p_x, p_rect.y + p_y, p_rect.width, p_rect.height);
}

// The pixels of p_picture within p_rect that stand out from p_background
// (a channel off by more than 64).
int inkedPixels(const PixelPicture& p_picture, const Rect<float>& p_rect, const ColorRGBA<float>& p_background)
{
    const int background[3] = {vek_test::pixelByte(p_background.r), vek_test::pixelByte(p_background.g),
                               vek_test::pixelByte(p_background.b)};
    int inked = 0;
    for (uint32_t y = 0; y < kViewHeight; ++y) {
        for (uint32_t x = 0; x < kViewWidth; ++x) {
            const float cx = float(x) + 0.5f;
            const float cy = float(y) + 0.5f;
            if (cx < p_rect.x || cx > p_rect.x + p_rect.width || cy < p_rect.y || cy > p_rect.y + p_rect.height) {
                continue;
            }
            const uint8_t* pixel = p_picture.at(x, y);
            bool off = false;
            for (int c = 0; c < 3; ++c) {
                off = off || std::abs(int(pixel[c]) - background[c]) > 64;
            }
            inked += off ? 1 : 0;
        }
    }
    return inked;
}

typedef vek_test::TestCellListItem<float> ListItem;

}  // namespace

class VulkanContainerViewPixels : public vek_test::DevicePixelsTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    VulkanContainerViewPixels() { setWindowSize(kViewWidth, kViewHeight); }

    void SetUp() override
    {
        s_press = PressRecord();
        DevicePixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ApplicationData* data = m_x11->get();
        data->m_engineInitialize = &engineInitialize;
        ASSERT_EQ(1, data->engineInitialize()) << pixelsLogText();
        data->m_physicsInitialize = &physicsInitialize;
        ASSERT_EQ(1, data->physicsInitialize()) << pixelsLogText();
        m_layout.reset(new vek_test::CompositorFixture<float>());
        m_layout->m_engine->setGraphicsContext(m_context);
        m_layout->m_engine->setViewport(Rect<double>(0, 0, kViewWidth, kViewHeight));
        m_illustrator = vek_createObject<IIllustratorEngine>();
        m_illustrator->setGraphicsContext(m_context);
        m_illustrator->setResourcesHandler(m_layout->m_handler);
        m_illustrator->setCurrentScene(m_layout->m_canvas);
        m_tester = vek_createObject<ITesterEngine>();
        ASSERT_NE(nullptr, m_tester);
        m_tester->setResourcesHandler(m_layout->m_handler);
        m_tester->setCurrentScene(m_layout->m_canvas);
        buildView();
    }

    void TearDown() override
    {
        if (m_x11 != nullptr && m_x11->m_window != nullptr) {
            m_x11->m_window->setMouseButtonDownCallback(nullptr);
        }
        if (m_tester != nullptr) {
            m_tester->release();
        }
        if (m_illustrator != nullptr) {
            m_illustrator->release();
        }
        m_layout.reset();
        DevicePixelsTest::TearDown();
    }

    // The view at (0, 0, 240, 200) with its items container, columns
    // "name", "size" and "done", and six top-level rows: the second
    // selected, the fourth opened with two children, the sixth closed with
    // one; row 0 has a checked box in "done".
    void buildView()
    {
        vek_test::CompositorFixture<float>& layout = *m_layout;
        m_view = layout.addBox<IContainerViewElement2D<float>>(layout.root(), "view",
                                                              Rect<float>(0, 0, kViewWidth, kViewHeight));
        IElement2D<float>* items = layout.addBox(m_view, "ContainerViewElement2DItemsContainer",
                                                 Rect<float>(0, 0, kViewWidth, kViewHeight));
        items->setClipContent(1);
        m_view->setViewMode(VEK_VIEW_MODE_ROWS);
        m_view->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
        for (const char* name : {"name", "size", "done"}) {
            IViewColumn<float>* column = vek_createObject<IViewColumn<float>>();
            column->setName(String(name));
            column->setWidth(kColumnWidth);
            EXPECT_EQ(1, m_view->getMutableColumns(0)->pushBack(column));
            column->release();
        }
        // The row template: a ROW item taking its disclosure from the item.
        IItemElement2D<float>* content = vek_createObject<IItemElement2D<float>>();
        content->setName(String("rowContent"));
        content->getMutableItemStyle()->kind = VEK_GUI_ITEM_ROW;
        // It fills the instance the view places.
        ExtRect<float> filling;
        filling.widthAnchor = VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH;
        filling.heightAnchor = VEK_SIZE_HEIGHT_ANCHOR_PARENT_HEIGHT;
        content->setBoundary(filling);
        vek_test::giveHitTest(content, "ClientContainer", 1);
        m_template = layout.addTemplateOf<ITemplate2D<float>>(content);
        content->release();
        VariableDescriptor* descriptor = new VariableDescriptor(VEK_VARIABLE_UINT32, VEK_VARIABLE_CATEGORY_SCALAR, 0);
        descriptor->setName(String("Disclosure"));
        descriptor->addPropagationPath(String("Disclosure"));
        EXPECT_EQ(1, m_template->insertVariableDescriptor(descriptor));
        descriptor->release();

        for (int index = 0; index < 6; ++index) {
            const std::string name = "row " + std::to_string(index);
            m_rows.push_back(newRow(name.c_str(), std::to_string(index * 10).c_str()));
            EXPECT_EQ(1, m_view->getMutableViewItems(0)->pushBack(m_rows.back()));
            m_rows.back()->release();
        }
        m_rows[1]->setSelectedAspectFeature(String("Check"));
        m_children.push_back(adoptChild(m_rows[3], newRow("child a", "1")));
        m_children.push_back(adoptChild(m_rows[3], newRow("child b", "2")));
        m_rows[3]->setOpened(1);
        m_children.push_back(adoptChild(m_rows[5], newRow("child c", "3")));
        setDisclosure(m_rows[3], VEK_GUI_DISCLOSURE_EXPANDED);
        setDisclosure(m_rows[5], VEK_GUI_DISCLOSURE_COLLAPSED);

        ListItem* done = new ListItem("yes");
        ViewCellData checkbox;
        checkbox.kind = VEK_VIEW_CELL_KIND_CHECKBOX;
        checkbox.checked = 1;
        checkbox.showText = 0;
        done->setCellData(checkbox);
        EXPECT_EQ(1, m_rows[0]->getMutableCells(0)->pushBack(String("done"), done, nullptr));
        done->release();
    }

    // A list item (count 1) of the row template, 20 high and as wide as the
    // columns, with p_size in "size".
    ListItem* newRow(const char* p_name, const char* p_size)
    {
        ListItem* row = new ListItem(p_name);
        row->setName(String(p_name));
        row->setColumn(String("name"));
        // Bound as a relocation leaves it: the item takes the template's
        // variables.
        ObjectGUIDReference reference;
        reference.setObject(m_template, m_template->getGUID());
        row->setAspectTemplate(reference);
        ObjectGUIDReference& held = row->getAspectTemplate();
        held.setObject(m_template, m_template->getGUID());
        held.setGUIDSet(0);
        ItemBoundary<float> boundary;
        boundary.fixedSize = RectSize<float>(0, kRowHeight);
        boundary.fitColumnWidth = 1;
        row->setItemBoundary(boundary);
        setDisclosure(row, VEK_GUI_DISCLOSURE_NONE);
        ListItem* size = new ListItem(p_size);
        EXPECT_EQ(1, row->getMutableCells(0)->pushBack(String("size"), size, nullptr));
        size->release();
        return row;
    }

    static ListItem* adoptChild(ListItem* p_parent, ListItem* p_child)
    {
        EXPECT_EQ(1, p_parent->pushBack(p_child));
        p_child->release();
        return p_child;
    }

    static void setDisclosure(ListItem* p_row, uint32_t p_disclosure)
    {
        EXPECT_EQ(1, p_row->setAspectVariableValue(String("Disclosure"),
                                                   vek_createVariableValueUInt32(String("Disclosure"), p_disclosure)));
    }

    // The program's frame: the compositor's iteration, then the
    // illustrator's layer, drawn and presented.
    ::testing::AssertionResult frame()
    {
        if (!m_layout->frame()) {
            return ::testing::AssertionFailure() << "the compositor refused the frame";
        }
        return renderIterationLayer(kClear, m_illustrator, "illustrator",
                                    [this] { return m_illustrator->renderCanvasIntoLayer(16000000); });
    }

    uint64_t elementCount()
    {
        IHashMapOfObjects<GUID_t>* elements = m_view->getUnfoldedElements(0);
        return elements != nullptr ? elements->getCount() : 0;
    }

    // The instance element showing p_item, or null.
    IInstanceElement2D<float>* elementOf(IViewItem<float>* p_item)
    {
        IHashMapOfObjects<GUID_t>* elements = m_view->getUnfoldedElements(0);
        if (elements == nullptr) {
            return nullptr;
        }
        for (IHashMapOfObjects<GUID_t>::iterator it = elements->begin(); it != elements->end(); ++it) {
            IInstanceElement2D<float>* instance = dynamic_cast<IInstanceElement2D<float>*>(it->m_second);
            if (instance != nullptr && instance->getInstanceElement2DReserved()->getBoundViewItem(0) == p_item) {
                return instance;
            }
        }
        return nullptr;
    }

    // The item element an instance shows, or null.
    static IItemElement2D<float>* itemElementOf(IInstanceElement2D<float>* p_instance)
    {
        return p_instance != nullptr ? dynamic_cast<IItemElement2D<float>*>(p_instance->getUnfoldedAspect())
                                     : nullptr;
    }

    // The rows in screen order.
    std::vector<ListItem*> shownRows(bool p_lastOpened) const
    {
        std::vector<ListItem*> rows = {m_rows[0], m_rows[1], m_rows[2], m_rows[3], m_children[0],
                                       m_children[1], m_rows[4], m_rows[5]};
        if (p_lastOpened) {
            rows.push_back(m_children[2]);
        }
        return rows;
    }

    // The header band and the rows from p_first on, row k at
    // 30 + 20 (k - p_first) - p_shift, each filled with its background,
    // its cells' captions, the expander and tree-line band of the own
    // column, and its check mark left out. The items container clips the
    // rows to y 30 and below.
    ::testing::AssertionResult expectedPicture(const std::vector<ListItem*>& p_rows, size_t p_first, float p_shift,
                                               ViewPicture& p_expected)
    {
        const ColorRGBA<float>* palette = m_context->getThemePalette();
        for (size_t index = p_first; index < p_rows.size(); ++index) {
            const float y = kHeaderHeight + kRowHeight * float(index) - p_shift;
            IInstanceElement2D<float>* instance = elementOf(p_rows[index]);
            IItemElement2D<float>* row = itemElementOf(instance);
            if (row == nullptr) {
                return ::testing::AssertionFailure() << "no item element for " << p_rows[index]->getName().getData();
            }
            const Rect<float> band(0, std::max(y, kHeaderHeight), float(kViewWidth),
                                   y + kRowHeight - std::max(y, kHeaderHeight));
            if (band.height <= 0) {
                continue;
            }
            p_expected.fill(band, p_rows[index] == m_rows[1] ? kRowSelected : kRowWhite);
            const GuiItemStyleSet& style = *row->getItemStyle();
            Array<GuiItemCellData>& cells = const_cast<Array<GuiItemCellData>&>(style.cells);
            GuiItemVisual2D* visual = row->getItemVisual();
            for (size_t cell = 0; cell < cells.getSize(); ++cell) {
                const GuiItemCellData& data = cells.getData()[cell];
                GuiItemVisual2D* cellVisual = visual != nullptr ? visual->getChild(cell) : nullptr;
                // The caption from the cell's corner, the check box's glyph
                // and mark from its box 3 in.
                if (cellVisual != nullptr) {
                    p_expected.leaveOut(movedBy(cellVisual->getLayoutRect(kGuiItemRectCaption), data.x, y));
                    for (uint32_t part : {kGuiItemRectGlyph, kGuiItemRectCheck}) {
                        p_expected.leaveOut(movedBy(cellVisual->getLayoutRect(part), data.x + 3, y + 3));
                    }
                }
                // Tree lines and the expander lie in front of the caption.
                if (data.disclosure != 0 || data.indent > 0) {
                    p_expected.leaveOut(Rect<float>(data.x, y, data.indent + style.disclosureSize + 6, kRowHeight));
                }
            }
            p_expected.leaveOut(movedBy(
                vek_getGuiItemDisclosureRect(style, RectSize<float>(float(kViewWidth), kRowHeight), 0), 0, y));
        }
        // The header, over the rows it covers, its bottom border and its
        // column separators and captions left out.
        p_expected.fill(Rect<float>(0, 0, float(kViewWidth), kHeaderHeight - 1), palette[3]);
        p_expected.leaveOut(Rect<float>(0, kHeaderHeight - 1, float(kViewWidth), 1));
        for (int column = 1; column <= 3; ++column) {
            p_expected.leaveOut(Rect<float>(kColumnWidth * float(column) - 1, 0, 1, kHeaderHeight));
        }
        IItemElement2D<float>* header =
            dynamic_cast<IItemElement2D<float>*>(m_view->findByNameAndIndex(String("ContainerColumnsHeader"), 0, 0));
        if (header == nullptr || header->getItemVisual() == nullptr) {
            return ::testing::AssertionFailure() << "no columns header drawn";
        }
        Array<GuiItemCellData>& headerCells = const_cast<Array<GuiItemCellData>&>(header->getItemStyle()->cells);
        for (size_t cell = 0; cell < headerCells.getSize(); ++cell) {
            GuiItemVisual2D* cellVisual = header->getItemVisual()->getChild(cell);
            if (cellVisual != nullptr) {
                p_expected.leaveOut(
                    movedBy(cellVisual->getLayoutRect(kGuiItemRectCaption), headerCells.getData()[cell].x, 0));
            }
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsPicture(const ViewPicture& p_expected)
    {
        const PixelPicture captured = capturedPicture();
        const PixelPicture window = settledWindowPicture(captured);
        ::testing::AssertionResult capture = vek_test::picturesMatch(captured, p_expected.m_picture, "capture", false);
        if (!capture) {
            return capture;
        }
        return vek_test::picturesMatch(window, p_expected.m_picture, "window", false);
    }

    // A press of the left button at (p_x, p_y) of the window through XTest;
    // where the window reported it.
    bool pressAt(int p_x, int p_y, Vector2<float>& p_reported)
    {
        m_x11->m_window->setMouseButtonDownCallback(&recordPress);
        const int presses = s_press.m_presses;
        m_x11->pointerAt(p_x, p_y);
        m_x11->button(1, true);
        const bool pressed = m_x11->pumpUntil([&] { return s_press.m_presses > presses; });
        m_x11->button(1, false);
        m_x11->pump(20);
        p_reported = Vector2<float>(float(s_press.m_x), float(s_press.m_y));
        return pressed;
    }

    // "element string" of the tester engine's event at p_point, "-" when
    // none; p_parent gets the event parent.
    std::string eventAt(const Vector2<float>& p_point, IElement2D<float>** p_element = nullptr,
                        IElement** p_parent = nullptr)
    {
        HitTestEvent* event = m_tester->performHitTestToSceneFloat(p_point);
        if (event == nullptr) {
            return "-";
        }
        if (p_element != nullptr) {
            *p_element = dynamic_cast<IElement2D<float>*>(event->getElement());
        }
        if (p_parent != nullptr) {
            *p_parent = event->getEventParent();
        }
        const std::string text = vek_test::nameOf(event->getElement()) + " " + event->getEventString().getData();
        event->destroy();
        return text;
    }

    std::unique_ptr<vek_test::CompositorFixture<float>> m_layout;
    IIllustratorEngine* m_illustrator = nullptr;
    ITesterEngine* m_tester = nullptr;
    IContainerViewElement2D<float>* m_view = nullptr;
    ITemplate2D<float>* m_template = nullptr;
    // Held by the view's list and their parents.
    std::vector<ListItem*> m_rows;
    std::vector<ListItem*> m_children;
};

// Eight rows under the header, one element each, the second selected; then
// scrolled by one and a half rows: the first row's element gone, the others
// kept and 30 pixels higher.
TEST_P(VulkanContainerViewPixels, RowsUnderTheHeaderAndScrolled)
{
    ASSERT_TRUE(frame());
    EXPECT_EQ(8u, elementCount());
    const std::vector<ListItem*> rows = shownRows(false);
    ViewPicture first;
    ASSERT_TRUE(expectedPicture(rows, 0, 0, first));
    EXPECT_TRUE(showsPicture(first));
    // The check box of row 0 is in "done", checked.
    IItemElement2D<float>* top = itemElementOf(elementOf(m_rows[0]));
    ASSERT_NE(nullptr, top);
    Array<GuiItemCellData>& cells = const_cast<Array<GuiItemCellData>&>(top->getItemStyle()->cells);
    ASSERT_EQ(3u, cells.getSize());
    EXPECT_EQ(uint32_t(kGuiCellKindCheckbox), cells.getData()[2].kind);
    EXPECT_EQ(1, cells.getData()[2].checked);
    // What the comparison leaves out is drawn: the expanders of the fourth
    // and the sixth row, the checked box of row 0.
    const PixelPicture shown = capturedPicture();
    for (size_t index : {size_t(3), size_t(7)}) {
        SCOPED_TRACE(rows[index]->getName().getData());
        IInstanceElement2D<float>* instance = elementOf(rows[index]);
        IItemElement2D<float>* row = itemElementOf(instance);
        ASSERT_NE(nullptr, row);
        const uint32_t flags = vek_computeGuiItemStateFlags<float>(row, instance, row->getItemStyle()->state);
        const Rect<float> expander =
            vek_getGuiItemDisclosureRect(*row->getItemStyle(), RectSize<float>(float(kViewWidth), kRowHeight), flags);
        EXPECT_GE(inkedPixels(shown, movedBy(expander, 0, kHeaderHeight + kRowHeight * float(index)), kRowWhite), 3);
    }
    ASSERT_NE(nullptr, top->getItemVisual());
    GuiItemVisual2D* check = top->getItemVisual()->getChild(2);
    ASSERT_NE(nullptr, check);
    EXPECT_GE(inkedPixels(shown, movedBy(check->getLayoutRect(kGuiItemRectGlyph), cells.getData()[2].x + 3,
                                         kHeaderHeight + 3),
                          kRowWhite),
              3);
    std::vector<IInstanceElement2D<float>*> before;
    for (ListItem* row : rows) {
        before.push_back(elementOf(row));
    }

    m_view->setOffsetPosition(Vector2<float>(0, 30));
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(7u, elementCount());
    EXPECT_EQ(nullptr, elementOf(m_rows[0]));
    for (size_t index = 1; index < rows.size(); ++index) {
        EXPECT_EQ(before[index], elementOf(rows[index])) << rows[index]->getName().getData();
    }
    ViewPicture scrolled;
    ASSERT_TRUE(expectedPicture(rows, 1, 30, scrolled));
    EXPECT_TRUE(showsPicture(scrolled));
}

// Real presses on the window, hit-tested where the window reports them: the
// header's column edge resizes, a click on the sixth row's expander opens
// or closes it, and once opened its child is drawn in a ninth row.
TEST_P(VulkanContainerViewPixels, PressesOnTheHeaderEdgeAndTheExpander)
{
    ASSERT_TRUE(frame());
    ASSERT_EQ(8u, elementCount());
    Vector2<float> reported;
    ASSERT_TRUE(pressAt(80, 15, reported)) << "the window reported no press";
    EXPECT_EQ(Vector2<float>(80, 15), reported);
    EXPECT_EQ("ContainerColumnsHeader ColumnResize", eventAt(reported));
    EXPECT_EQ("ContainerColumnsHeader ColumnResize", eventAt(Vector2<float>(84, 15)));
    EXPECT_EQ("ContainerColumnsHeader ColumnsHeader", eventAt(Vector2<float>(85, 15)));

    IInstanceElement2D<float>* instance = elementOf(m_rows[5]);
    IItemElement2D<float>* row = itemElementOf(instance);
    ASSERT_NE(nullptr, row);
    const float rowTop = kHeaderHeight + kRowHeight * 7;
    const uint32_t flags =
        vek_computeGuiItemStateFlags<float>(row, instance, row->getItemStyle()->state);
    const Rect<float> expander =
        vek_getGuiItemDisclosureRect(*row->getItemStyle(), RectSize<float>(float(kViewWidth), kRowHeight), flags);
    ASSERT_GT(expander.width, 0) << "the sixth row shows no expander";
    const int x = int(expander.x + expander.width / 2);
    const int y = int(rowTop + expander.y + expander.height / 2);
    ASSERT_TRUE(pressAt(x, y, reported)) << "the window reported no press";
    IElement2D<float>* hit = nullptr;
    IElement* parent = nullptr;
    EXPECT_EQ("rowContent TreeItemOpenOrClose", eventAt(reported, &hit, &parent));
    EXPECT_EQ(static_cast<IElement2D<float>*>(row), hit);
    IInstanceElement2D<float>* owner = dynamic_cast<IInstanceElement2D<float>*>(parent);
    ASSERT_NE(nullptr, owner);
    EXPECT_EQ(static_cast<IViewItem<float>*>(m_rows[5]), owner->getInstanceElement2DReserved()->getBoundViewItem(0));

    m_rows[5]->setOpened(1);
    setDisclosure(m_rows[5], VEK_GUI_DISCLOSURE_EXPANDED);
    ASSERT_TRUE(frame());
    EXPECT_EQ(9u, elementCount());
    ASSERT_NE(nullptr, elementOf(m_children[2]));
    ViewPicture opened;
    ASSERT_TRUE(expectedPicture(shownRows(true), 0, 0, opened));
    EXPECT_TRUE(showsPicture(opened));
}

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanContainerViewPixels, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_vulkan_pixels_container_view

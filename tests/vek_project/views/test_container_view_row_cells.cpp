// The cells of a container view's row, both number types: the own column,
// the columns in the visible range (both edges included), the sources of
// the cells (the item, its cell items, nothing), what a shown list item
// gives a cell, the tree indentation and disclosure of the own column, and
// the rows left alone or drawn as one item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_project/views/vek_test_container_view_screen.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace test_container_view_row_cells {

using namespace vek;
using namespace vek_test;

namespace {

// A row instance showing an item element (shared, not molded) and a view
// whose header is shown over the laid-out columns the test adds.
template <typename T>
struct RowCellsScreen : ContainerViewScreen<T> {
    RowCellsScreen()
        : m_row(newElementOf<IInstanceElement2D<T>>("row")), m_itemElement(newElementOf<IItemElement2D<T>>("cells"))
    {
        m_row->setMoldedAspect(0);
        m_row->setUnfoldedAspect(m_itemElement);
        m_itemElement->release();
        this->m_view->m_columnsHeaderShown = 1;
    }
    ~RowCellsScreen() { m_row->release(); }
    RowCellsScreen(const RowCellsScreen&) = delete;
    RowCellsScreen& operator=(const RowCellsScreen&) = delete;

    void addEntry(const char* p_name, float p_x, float p_width, uint32_t p_index = 0)
    {
        GuiColumnLayoutEntry entry;
        entry.name = String(p_name);
        entry.x = p_x;
        entry.width = p_width;
        entry.columnIndex = p_index;
        entry.alignment = kGuiColumnAlignRight;
        this->m_view->m_columnLayout.entries.pushBack(entry);
    }
    void addColumn(const char* p_name)
    {
        IViewColumn<T>* column = newViewColumn<T>();
        column->setName(String(p_name));
        appendHeld(this->m_view->getMutableColumns(0), column);
    }

    GuiItemStyleSet& rec() { return *m_itemElement->getMutableItemStyle(); }
    void build(IViewItem<T>* p_item, T p_width = T(1000)) { this->m_view->buildRowCells(p_item, m_row, p_width); }

    // "name:text" per cell.
    std::vector<std::string> cellTexts()
    {
        std::vector<std::string> texts;
        Array<GuiItemCellData>& cells = rec().cells;
        for (size_t index = 0; index < cells.getSize(); ++index) {
            texts.push_back(std::string(cells.getData()[index].name.getData()) + ":" +
                            cells.getData()[index].text.getData());
        }
        return texts;
    }
    const GuiItemCellData& cell(size_t p_index) { return rec().cells.getData()[p_index]; }

    IInstanceElement2D<T>* m_row;
    IItemElement2D<T>* m_itemElement;
};

// A list item held by the test (release it) or by a cell map.
template <typename T>
TestCellListItem<T>* newListItem(const char* p_text)
{
    return new TestCellListItem<T>(p_text);
}

// p_cell (count 0) under p_column in p_item's cell map, which holds it.
template <typename T>
void addCell(IViewItem<T>* p_item, const char* p_column, IObject* p_cell)
{
    EXPECT_EQ(1, p_item->getMutableCells(0)->pushBack(String(p_column), p_cell, nullptr));
    p_cell->release();
}

template <typename T>
class ContainerViewRowCellsTest : public testing::Test {};

typedef testing::Types<float, double> RowCellsTypes;
TYPED_TEST_SUITE(ContainerViewRowCellsTest, RowCellsTypes);

}  // namespace

// The item shows itself in its own column; an empty column name takes the
// first view column's, even an empty one.
TYPED_TEST(ContainerViewRowCellsTest, TheOwnColumnDefaultsToTheFirstViewColumn)
{
    typedef TypeParam T;
    struct OwnCase {
        const char* m_name;
        const char* m_itemColumn;
        std::vector<const char*> m_columns;
        std::vector<std::string> m_cells;
    };
    const std::vector<OwnCase> cases = {
        {"its own column", "Size", {"Name", "Size"}, {"Name:", "Size:item"}},
        {"the first view column", "", {"Name", "Size"}, {"Name:item", "Size:"}},
        {"the first one even when unnamed", "", {"", "Name"}, {"Name:", "Size:"}},
        {"no view columns", "", {}, {"Name:", "Size:"}},
    };
    for (const OwnCase& item : cases) {
        SCOPED_TRACE(item.m_name);
        RowCellsScreen<T> screen;
        // Entries of other kinds are passed over.
        appendHeld(screen.m_view->getMutableColumns(0), newViewItem<T>("not a column"));
        for (const char* column : item.m_columns) {
            screen.addColumn(column);
        }
        screen.addEntry("Name", 0, 100, 0);
        screen.addEntry("Size", 100, 100, 1);
        TestCellListItem<T>* row = newListItem<T>("item");
        row->setColumn(String(item.m_itemColumn));
        screen.build(row);
        EXPECT_EQ(item.m_cells, screen.cellTexts());
        row->release();
    }
}

// A column is in view unless it ends before the scroll offset or starts
// after offset + width: both edges themselves are in view.
TYPED_TEST(ContainerViewRowCellsTest, TheVisibleRangeIncludesBothEdges)
{
    typedef TypeParam T;
    struct RangeCase {
        T m_offset;
        T m_width;
        std::vector<std::string> m_cells;
    };
    const std::vector<RangeCase> cases = {
        {100, 100, {"A:", "B:", "C:"}},
        // Compared in single precision: in the double instance too this
        // offset is 100.
        {T(100.000000001), 100, {"A:", "B:", "C:"}},
        {T(100.5), 100, {"B:", "C:"}},
        {100, T(99.5), {"A:", "B:"}},
        {250, 10, {"C:"}},
        {T(250.5), 10, {}},
    };
    for (const RangeCase& item : cases) {
        SCOPED_TRACE(std::to_string(double(item.m_offset)) + " " + std::to_string(double(item.m_width)));
        RowCellsScreen<T> screen;
        screen.addEntry("A", 0, 100, 0);
        screen.addEntry("B", 100, 100, 1);
        screen.addEntry("C", 200, 50, 2);
        screen.m_view->setOffsetPosition(Vector2<T>(item.m_offset, 0));
        IViewItem<T>* row = newViewItem<T>("row");
        screen.build(row, item.m_width);
        EXPECT_EQ(item.m_cells, screen.cellTexts());
        for (size_t index = 0; index < screen.rec().cells.getSize(); ++index) {
            // The geometry is the column's, in the row's own coordinates.
            const GuiItemCellData& cell = screen.cell(index);
            EXPECT_EQ(cell.name == String("A") ? 0.0f : cell.name == String("B") ? 100.0f : 200.0f, cell.x);
            EXPECT_EQ(kGuiColumnAlignRight, cell.alignment);
        }
        row->release();
    }
}

// Shown list items fill their cells: the item in its own column, cell
// items in theirs. Hidden or invisible cell items, plain view items,
// entries of other kinds and missing ones leave only the geometry.
TYPED_TEST(ContainerViewRowCellsTest, ShownListItemsFillTheirCells)
{
    typedef TypeParam T;
    RowCellsScreen<T> screen;
    screen.addColumn("Name");
    const char* const names[] = {"Name", "Hidden", "Invisible", "Done", "Plain", "Other", "Missing"};
    for (uint32_t index = 0; index < 7; ++index) {
        screen.addEntry(names[index], float(index) * 10, 10, index);
    }

    TestCellListItem<T>* row = newListItem<T>("item");
    row->setEnabled(0);
    row->m_font.size = 23;
    row->m_customFont = 1;
    row->m_textColor = GuiColor(0.25f, 0.5f, 0.75f, 1.0f);
    row->m_customTextColor = 1;
    row->m_iconSize.width = T(12.5);
    row->m_iconSize.height = T(14);
    row->m_iconColor = GuiColor(0.5f, 0.5f, 0.5f, 0.5f);
    vek_generateGUID(row->m_icons[9].m_guid);
    row->m_icons[9].m_subDataID = 7;
    ViewCellData data;
    data.kind = VEK_VIEW_CELL_KIND_PROGRESS;
    data.progress = 0.5f;
    data.glyph = VEK_GUI_GLYPH_NONE;
    ResourceID image;
    vek_generateGUID(image.m_guid);
    data.images.pushBack(image);
    GUID_t widgetTemplate;
    vek_generateGUID(widgetTemplate);
    data.widgetTemplate.setGUID(widgetTemplate);
    row->setCellData(data);

    TestCellListItem<T>* hidden = newListItem<T>("hidden");
    hidden->setHidden(1);
    addCell<T>(row, "Hidden", hidden);
    TestCellListItem<T>* invisible = newListItem<T>("invisible");
    invisible->setVisible(0);
    addCell<T>(row, "Invisible", invisible);
    TestCellListItem<T>* done = newListItem<T>("yes");
    ViewCellData checkbox;
    checkbox.kind = VEK_VIEW_CELL_KIND_CHECKBOX;
    checkbox.checked = 1;
    checkbox.showText = 0;
    done->setCellData(checkbox);
    addCell<T>(row, "Done", done);
    addCell<T>(row, "Plain", newViewItem<T>("plain"));
    addCell<T>(row, "Other", newViewColumn<T>());

    screen.build(row);
    EXPECT_EQ((std::vector<std::string>{"Name:item", "Hidden:", "Invisible:", "Done:", "Plain:", "Other:",
                                        "Missing:"}),
              screen.cellTexts());
    ASSERT_EQ(7u, screen.rec().cells.getSize());

    const GuiItemCellData& own = screen.cell(0);
    EXPECT_EQ(uint32_t(VEK_VIEW_CELL_KIND_PROGRESS), own.kind);
    EXPECT_EQ(0.5f, own.progress);
    ASSERT_EQ(1u, own.images.getSize());
    EXPECT_EQ(image.m_guid, const_cast<Array<ResourceID>&>(own.images).getData()[0].m_guid);
    EXPECT_EQ(widgetTemplate, own.widgetTemplate.getGUID());
    EXPECT_EQ(23.0f, own.font.size);
    EXPECT_EQ(1, own.customFont);
    EXPECT_EQ(row->m_textColor, own.textColor);
    EXPECT_EQ(1, own.customTextColor);
    EXPECT_EQ(0, own.enabled);
    EXPECT_EQ(12.5f, own.iconSize.width);
    EXPECT_EQ(14.0f, own.iconSize.height);
    EXPECT_EQ(row->m_iconColor, own.iconColor);
    EXPECT_EQ(row->m_icons[9].m_guid, own.icons[9].m_guid);
    EXPECT_EQ(7u, own.icons[9].m_subDataID);

    // The checkbox with its text switched off.
    const GuiItemCellData& checked = screen.cell(3);
    EXPECT_EQ(uint32_t(VEK_VIEW_CELL_KIND_CHECKBOX), checked.kind);
    EXPECT_EQ(1, checked.checked);
    EXPECT_EQ(0, checked.showText);

    // The geometry-only cells keep the defaults.
    const GuiItemCellData defaults;
    for (size_t index : {1u, 2u, 4u, 5u, 6u}) {
        SCOPED_TRACE(names[index]);
        const GuiItemCellData& cell = screen.cell(index);
        EXPECT_EQ(defaults.kind, cell.kind);
        EXPECT_EQ(defaults.showText, cell.showText);
        EXPECT_EQ(defaults.enabled, cell.enabled);
        EXPECT_EQ(defaults.font.size, cell.font.size);
        EXPECT_EQ(defaults.customFont, cell.customFont);
        EXPECT_EQ(0u, cell.images.getSize());
        EXPECT_EQ(float(index) * 10, cell.x);
        EXPECT_EQ(10.0f, cell.width);
        EXPECT_EQ(uint32_t(index), cell.columnIndex);
    }
    row->release();
}

// In INDENTATION and HIERARCHY the own column is indented by level and
// shows the row's disclosure, EXPANDED for an item the query keeps open;
// other columns and the other modes get neither.
TYPED_TEST(ContainerViewRowCellsTest, TheOwnColumnCarriesTheTreeIndentAndDisclosure)
{
    typedef TypeParam T;
    struct TreeCase {
        TreeViewModeEnum m_mode;
        bool m_expanded;
        float m_indent;
        uint32_t m_disclosure;
    };
    const std::vector<TreeCase> cases = {
        {VEK_TREE_VIEW_MODE_HIERARCHY, false, 28, VEK_GUI_DISCLOSURE_COLLAPSED},
        {VEK_TREE_VIEW_MODE_HIERARCHY, true, 28, VEK_GUI_DISCLOSURE_EXPANDED},
        {VEK_TREE_VIEW_MODE_INDENTATION, false, 44, VEK_GUI_DISCLOSURE_COLLAPSED},
        {VEK_TREE_VIEW_MODE_INDENTATION, true, 44, VEK_GUI_DISCLOSURE_EXPANDED},
        {VEK_TREE_VIEW_MODE_EXPLORER, true, 0, VEK_GUI_DISCLOSURE_NONE},
        {VEK_TREE_VIEW_MODE_NONE, true, 0, VEK_GUI_DISCLOSURE_NONE},
    };
    for (const TreeCase& item : cases) {
        SCOPED_TRACE(std::to_string(int(item.m_mode)) + (item.m_expanded ? " expanded" : ""));
        RowCellsScreen<T> screen;
        screen.addColumn("Name");
        screen.addEntry("Name", 0, 100, 0);
        screen.addEntry("Size", 100, 100, 1);
        screen.m_view->setTreeViewMode(item.m_mode);
        screen.rec().disclosure = VEK_GUI_DISCLOSURE_COLLAPSED;
        TestCellListItem<T>* row = newListItem<T>("item");
        row->setLevel(2);
        addCell<T>(row, "Size", newListItem<T>("size"));
        if (item.m_expanded) {
            screen.m_view->m_expandedViewItems.insert(row, 1);
        }
        screen.build(row);
        ASSERT_EQ(2u, screen.rec().cells.getSize());
        EXPECT_EQ(item.m_indent, screen.cell(0).indent);
        EXPECT_EQ(item.m_disclosure, screen.cell(0).disclosure);
        EXPECT_EQ(0.0f, screen.cell(1).indent);
        EXPECT_EQ(0u, screen.cell(1).disclosure);
        row->release();
    }
}

// The record takes the header state: without a shown header the row is
// drawn as one item and its old cells go; the separator flag is the table
// widget's. An element that shows no item element is left alone.
TYPED_TEST(ContainerViewRowCellsTest, TheRecordFollowsTheHeaderState)
{
    typedef TypeParam T;
    struct StateCase {
        bool_t m_shown;
        bool_t m_separators;
        size_t m_cells;
    };
    for (const StateCase& item : std::vector<StateCase>{{0, 1, 0}, {1, 1, 1}, {1, 0, 1}}) {
        SCOPED_TRACE(std::to_string(item.m_shown) + std::to_string(item.m_separators));
        RowCellsScreen<T> screen;
        screen.addEntry("Name", 0, 100, 0);
        screen.rec().cells.pushBack(GuiItemCellData());
        screen.rec().cells.pushBack(GuiItemCellData());
        screen.m_view->m_columnsHeaderShown = item.m_shown;
        screen.m_view->m_tableWidgetFlag = item.m_separators;
        IViewItem<T>* row = newViewItem<T>("row");
        screen.build(row);
        EXPECT_EQ(item.m_shown, screen.rec().cellsVisible);
        EXPECT_EQ(item.m_separators, screen.rec().cellSeparators);
        EXPECT_EQ(item.m_cells, screen.rec().cells.getSize());

        // The item element handed in itself, and an instance showing a
        // plain element: nothing changes.
        screen.m_view->buildRowCells(row, screen.m_itemElement, T(1000));
        EXPECT_EQ(item.m_cells, screen.rec().cells.getSize());
        IInstanceElement2D<T>* plain = newElementOf<IInstanceElement2D<T>>("plain");
        IElement2D<T>* content = newElementOf<IElement2D<T>>("content");
        plain->setMoldedAspect(0);
        plain->setUnfoldedAspect(content);
        content->release();
        screen.m_view->buildRowCells(row, plain, T(1000));
        screen.m_view->buildRowCells(row, nullptr, T(1000));
        plain->release();
        row->release();
    }
}

}  // namespace test_container_view_row_cells

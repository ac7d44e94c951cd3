// The columns header of a container view of both number types in a canvas:
// its height from the font, the columns it asks for, its cells within the
// visible range with their sort state and what a list column lends them,
// the band element made once with its hit-test attribute, hidden outside
// ROWS, the items container moved below it, and the separator flag of the
// outermost table widget above the view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/physics/vek_i_hit_test_attribute.h"
#include "vek_physics/vek_physics_initialize.h"
#include "vek_project/views/vek_test_container_view_screen.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace test_container_view_header {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kHeaderName = "ContainerColumnsHeader";

// The screen with the physics module started too (the header's hit-test
// attribute is made by its class GUID).
template <typename T>
struct HeaderScreen : ContainerViewScreen<T> {
    HeaderScreen()
    {
        ApplicationData* data = vek_getApplicationData();
        data->m_physicsInitialize = &physicsInitialize;
        EXPECT_EQ(1, data->physicsInitialize());
    }

    // A new column of the view (the list holds it).
    IViewColumn<T>* addColumn(const char* p_name, T p_width = T(100))
    {
        return addColumnTo(this->m_view, new ViewColumn<T>(), p_name, p_width);
    }
    static IViewColumn<T>* addColumnTo(ContainerViewElement2D<T>* p_view, IViewColumn<T>* p_column,
                                       const char* p_name, T p_width)
    {
        p_column->setName(String(p_name));
        p_column->setWidth(p_width);
        appendHeld(p_view->getMutableColumns(0), p_column);
        return p_column;
    }

    T update() { return this->m_view->updateColumnsHeader(Rect<T>(0, 0, 200, 100), this->m_itemsContainer); }

    IItemElement2D<T>* header() { return headerOf(this->m_view); }
    static IItemElement2D<T>* headerOf(IElement* p_view)
    {
        return dynamic_cast<IItemElement2D<T>*>(p_view->findByNameAndIndex(String(kHeaderName), 0, 0));
    }

    // "name@x/width#index" of each header cell.
    std::vector<std::string> cellTexts()
    {
        std::vector<std::string> texts;
        IItemElement2D<T>* element = header();
        if (element == nullptr) {
            return texts;
        }
        const Array<GuiItemCellData>& cells = element->getItemStyle()->cells;
        for (size_t index = 0; index < cells.getSize(); ++index) {
            const GuiItemCellData& cell = const_cast<Array<GuiItemCellData>&>(cells).getData()[index];
            texts.push_back(std::string(cell.name.getData()) + "@" + std::to_string(int(cell.x)) + "/" +
                            std::to_string(int(cell.width)) + "#" + std::to_string(cell.columnIndex));
        }
        return texts;
    }

    // The header cell of column p_name; null when none.
    const GuiItemCellData* cellOf(const char* p_name)
    {
        IItemElement2D<T>* element = header();
        if (element == nullptr) {
            return nullptr;
        }
        Array<GuiItemCellData>& cells = element->getMutableItemStyle()->cells;
        for (size_t index = 0; index < cells.getSize(); ++index) {
            if (cells.getData()[index].name == String(p_name)) {
                return &cells.getData()[index];
            }
        }
        return nullptr;
    }

    // The children of the view named like the header.
    size_t headerCount()
    {
        size_t count = 0;
        IListOfObjects* children = this->m_view->getNodes();
        for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            IElement* child = dynamic_cast<IElement*>(*it);
            count += child != nullptr && child->getName() == String(kHeaderName) ? 1 : 0;
        }
        return count;
    }

};

template <typename T>
class ContainerViewHeaderTest : public testing::Test {};

typedef testing::Types<float, double> HeaderTypes;
TYPED_TEST_SUITE(ContainerViewHeaderTest, HeaderTypes);

}  // namespace

// The band is max(30, font size + 14) high; the items container moves down
// to it and is laid out again; the band spans the view's width with the
// fixed header look and the rows' font.
TYPED_TEST(ContainerViewHeaderTest, HeightFollowsTheFontAndMovesTheItemsContainer)
{
    typedef TypeParam T;
    struct HeightCase {
        float m_fontSize;
        T m_height;
    };
    for (const HeightCase& item : std::vector<HeightCase>{{10, 30}, {16, 30}, {16.5f, 30.5}, {20, 34}}) {
        SCOPED_TRACE(item.m_fontSize);
        HeaderScreen<T> screen;
        screen.addColumn("Name");
        FontDescription font = screen.m_view->getItemTextFont();
        font.size = item.m_fontSize;
        screen.m_view->setItemTextFont(font);
        screen.m_itemsContainer->setTransformUpdated(1);

        EXPECT_EQ(item.m_height, screen.update());
        EXPECT_EQ(item.m_height, T(screen.m_itemsContainer->getBoundary().y));
        EXPECT_EQ(0, screen.m_itemsContainer->isTransformUpdated());

        IItemElement2D<T>* header = screen.header();
        ASSERT_NE(nullptr, header);
        const ExtRect<T>& band = header->getBoundary();
        EXPECT_EQ(Rect<T>(0, 0, 0, item.m_height), static_cast<const Rect<T>&>(band));
        EXPECT_EQ(VEK_SIZE_WIDTH_ANCHOR_RIGHT, band.widthAnchor);
        EXPECT_EQ(0, band.xAnchor + band.yAnchor + band.heightAnchor);
        // Packed members, read by value.
        EXPECT_EQ(T(65536), T(band.maxWidth));
        EXPECT_EQ(T(65536), T(band.maxHeight));
        EXPECT_EQ(0, header->isStretchToBoundary());

        const GuiItemStyleSet& style = *header->getItemStyle();
        EXPECT_EQ(uint32_t(VEK_GUI_ITEM_COLUMN_HEADER), style.kind);
        EXPECT_EQ(1, style.cellsVisible);
        EXPECT_EQ(0, style.reserveIcon);
        EXPECT_EQ(VEK_GUI_COLOR_TYPE_WINDOW_HEADER, style.styles.base.background.type);
        EXPECT_EQ(VEK_GUI_COLOR_TYPE_WINDOW_TITLE, style.styles.base.foreground.type);
        EXPECT_EQ(VEK_GUI_COLOR_TYPE_BORDER, style.styles.base.borderColor.type);
        EXPECT_EQ(vek_setFloat4(0, 0, 0, 1), style.styles.base.borderWidth);
        EXPECT_EQ(vek_setFloat4(0, 0, 0, 0), style.styles.base.padding);
        EXPECT_EQ(item.m_fontSize, style.styles.base.font.size);
        EXPECT_EQ(0u, style.styles.selected.mask | style.styles.inactive.mask | style.styles.hover.mask |
                          style.styles.pressed.mask);
    }
}

// Named columns show the header; the visible ones among them are laid out,
// each with its position in the whole list (entries of other kinds count).
TYPED_TEST(ContainerViewHeaderTest, NamedColumnsShowTheHeaderAndVisibleOnesAreLaidOut)
{
    typedef TypeParam T;
    struct RequestCase {
        const char* m_name;
        std::function<void(HeaderScreen<T>&)> m_setUp;
        bool_t m_shown;
        std::vector<std::string> m_cells;
    };
    const std::vector<RequestCase> cases = {
        {"no columns", [](HeaderScreen<T>&) {}, 0, {}},
        {"an empty name", [](HeaderScreen<T>& p_screen) { p_screen.addColumn(""); }, 0, {}},
        {"a hidden named column",
         [](HeaderScreen<T>& p_screen) { p_screen.addColumn("A")->setHidden(1); }, 1, {}},
        {"an invisible named column",
         [](HeaderScreen<T>& p_screen) { p_screen.addColumn("A")->setVisible(0); }, 1, {}},
        {"other entries count for the index",
         [](HeaderScreen<T>& p_screen) {
             appendHeld(p_screen.m_view->getMutableColumns(0), newViewItem<T>("item"));
             p_screen.addColumn("");
             p_screen.addColumn("B", T(60));
             p_screen.addColumn("C", T(40))->setHidden(1);
             p_screen.addColumn("D", T(50));
         },
         1, {"B@0/60#2", "D@60/50#4"}},
    };
    for (const RequestCase& item : cases) {
        SCOPED_TRACE(item.m_name);
        HeaderScreen<T> screen;
        item.m_setUp(screen);
        const T height = screen.update();
        EXPECT_EQ(item.m_shown, screen.m_view->m_columnsHeaderShown);
        EXPECT_EQ(item.m_shown ? T(30) : T(0), height);
        EXPECT_EQ(item.m_cells.size(), screen.m_view->m_columnLayout.entries.getSize());
        EXPECT_EQ(item.m_cells, screen.cellTexts());
        // Nothing is made for a header that is not shown.
        EXPECT_EQ(item.m_shown ? 1u : 0u, screen.headerCount());
        if (screen.header() != nullptr) {
            EXPECT_EQ(0, screen.header()->isHidden(1));
        }
    }
}

// A cell for each column that reaches into [0, rect width] after the left
// margin and the horizontal scroll: both edges count as in view.
TYPED_TEST(ContainerViewHeaderTest, CellsCoverTheColumnsInView)
{
    typedef TypeParam T;
    struct ScrollCase {
        T m_marginLeft;
        T m_offsetX;
        std::vector<std::string> m_cells;
    };
    const std::vector<ScrollCase> cases = {
        {0, 0, {"A@0/100#0", "B@100/100#1", "C@200/50#2"}},
        {T(0.5), 0, {"A@0/100#0", "B@100/100#1"}},
        {0, 100, {"A@-100/100#0", "B@0/100#1", "C@100/50#2"}},
        {10, 110, {"A@-100/100#0", "B@0/100#1", "C@100/50#2"}},
        {10, 111, {"B@-1/100#1", "C@99/50#2"}},
        {0, 250, {"C@-50/50#2"}},
        {0, T(250.5), {}},
    };
    for (const ScrollCase& item : cases) {
        SCOPED_TRACE(std::to_string(double(item.m_marginLeft)) + " " + std::to_string(double(item.m_offsetX)));
        HeaderScreen<T> screen;
        screen.addColumn("A");
        screen.addColumn("B");
        screen.addColumn("C", T(50));
        screen.m_view->setMarginLeft(item.m_marginLeft);
        screen.m_view->setOffsetPosition(Vector2<T>(item.m_offsetX, 0));
        screen.update();
        EXPECT_EQ(item.m_cells, screen.cellTexts());
    }
}

// The sort order of the last query goes to its column's cell only when that
// column is sortable; the first column of a name decides.
TYPED_TEST(ContainerViewHeaderTest, SortOrderOnlyOnASortableSortColumn)
{
    typedef TypeParam T;
    struct SortCase {
        const char* m_sortColumn;
        uint32_t m_nameOrder;
        uint32_t m_sizeOrder;
    };
    for (const SortCase& item : std::vector<SortCase>{{"Name", 2, 0}, {"Size", 0, 0}, {"", 0, 0}}) {
        SCOPED_TRACE(item.m_sortColumn);
        HeaderScreen<T> screen;
        screen.addColumn("Name")->setSortable(1);
        screen.addColumn("Size")->setSortable(0);
        screen.m_view->m_sortColumnName = String(item.m_sortColumn);
        screen.m_view->m_sortOrder = 2;
        screen.update();
        const GuiItemCellData* name = screen.cellOf("Name");
        const GuiItemCellData* size = screen.cellOf("Size");
        ASSERT_NE(nullptr, name);
        ASSERT_NE(nullptr, size);
        EXPECT_EQ(1, name->sortable);
        EXPECT_EQ(0, size->sortable);
        EXPECT_EQ(item.m_nameOrder, name->sortOrder);
        EXPECT_EQ(item.m_sizeOrder, size->sortOrder);
        EXPECT_EQ(String("Name"), name->text);
        EXPECT_EQ(1, name->resizable);
    }
}

// A list column lends its caption (when it has one), font, text colour
// (custom unless it is the list text role), icon size, colour and images.
TYPED_TEST(ContainerViewHeaderTest, AListColumnLendsItsLook)
{
    typedef TypeParam T;
    struct LendCase {
        const char* m_caption;
        int32_t m_colorType;
        const char* m_text;
        bool_t m_customTextColor;
    };
    for (const LendCase& item :
         std::vector<LendCase>{{"Caption", 0, "Caption", 1}, {"", VEK_GUI_COLOR_TYPE_LIST_TEXT, "Name", 0}}) {
        SCOPED_TRACE(item.m_caption);
        HeaderScreen<T> screen;
        TestListColumn<T>* column = new TestListColumn<T>();
        column->m_text = String(item.m_caption);
        column->m_font.size = 23;
        column->m_textColor = GuiColor(0.25f, 0.5f, 0.75f, 1.0f);
        column->m_textColor.type = item.m_colorType;
        column->m_iconSize.width = T(12);
        column->m_iconSize.height = T(14);
        column->m_iconColor = GuiColor(0.5f, 0.5f, 0.5f, 0.5f);
        vek_generateGUID(column->m_icons[9].m_guid);
        column->m_icons[9].m_subDataID = 7;
        HeaderScreen<T>::addColumnTo(screen.m_view, column, "Name", T(100));
        screen.update();

        const GuiItemCellData* cell = screen.cellOf("Name");
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(String(item.m_text), cell->text);
        EXPECT_EQ(23.0f, cell->font.size);
        EXPECT_EQ(1, cell->customFont);
        EXPECT_EQ(column->m_textColor, cell->textColor);
        EXPECT_EQ(item.m_customTextColor, cell->customTextColor);
        EXPECT_EQ(12.0f, cell->iconSize.width);
        EXPECT_EQ(14.0f, cell->iconSize.height);
        EXPECT_EQ(column->m_iconColor, cell->iconColor);
        EXPECT_EQ(column->m_icons[9].m_guid, cell->icons[9].m_guid);
        EXPECT_EQ(7u, cell->icons[9].m_subDataID);
    }
}

// Over passes of the compositor the band is made once; leaving ROWS hides
// it, asks for a new layout once and puts the items container back at the
// top; coming back shows the same band again.
TYPED_TEST(ContainerViewHeaderTest, MadeOnceHiddenOutsideRowsAndShownAgain)
{
    typedef TypeParam T;
    HeaderScreen<T> screen;
    screen.addColumn("Name");
    T height = -1;
    const auto pass = [&height](ScreenContainerView<T>& p_view) {
        height = p_view.updateColumnsHeader(p_view.m_area, p_view.m_container);
    };
    ASSERT_TRUE(screen.runInPass(pass));
    EXPECT_EQ(T(30), height);
    EXPECT_EQ(1, screen.m_view->m_layoutDirty);
    IItemElement2D<T>* header = screen.header();
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(1, header->getDrawOrderRank());

    screen.m_view->m_layoutDirty = 0;
    ASSERT_TRUE(screen.runInPass(pass));
    EXPECT_EQ(header, screen.header());
    EXPECT_EQ(1u, screen.headerCount());
    EXPECT_EQ(0, screen.m_view->m_layoutDirty);

    screen.m_view->setViewMode(VEK_VIEW_MODE_ICONS);
    screen.m_view->m_layoutDirty = 0;
    ASSERT_TRUE(screen.runInPass(pass));
    EXPECT_EQ(T(0), height);
    EXPECT_EQ(1, header->isHidden(1));
    EXPECT_EQ(1, screen.m_view->m_layoutDirty);
    EXPECT_EQ(T(0), T(screen.m_itemsContainer->getBoundary().y));
    EXPECT_EQ(0u, screen.m_view->m_columnLayout.entries.getSize());

    screen.m_view->setViewMode(VEK_VIEW_MODE_ROWS);
    ASSERT_TRUE(screen.runInPass(pass));
    EXPECT_EQ(T(30), height);
    EXPECT_EQ(0, header->isHidden(1));
    EXPECT_EQ(header, screen.header());
    EXPECT_EQ(1u, screen.headerCount());
    EXPECT_EQ(T(30), T(screen.m_itemsContainer->getBoundary().y));
}

// The band's hit-test attribute (physics slot 0) sends "ColumnsHeader" as
// many levels up as the first list view above the view, else to the root.
TYPED_TEST(ContainerViewHeaderTest, HitTestAttributeCountsUpToTheListView)
{
    typedef TypeParam T;
    HeaderScreen<T> screen;
    const auto attributeOf = [](IItemElement2D<T>* p_header) {
        return p_header != nullptr ? dynamic_cast<IHitTestAttribute*>(p_header->getPhysicsAttribute(0)) : nullptr;
    };

    // In the canvas: the view, then the root.
    screen.addColumn("Name");
    screen.update();
    IHitTestAttribute* attribute = attributeOf(screen.header());
    ASSERT_NE(nullptr, attribute);
    EXPECT_EQ(String("ColumnsHeader"), attribute->getEventString());
    EXPECT_EQ(2u, attribute->getEventParent());

    // A view under an element under a list view, itself under a table.
    struct ChainCase {
        const char* m_name;
        bool m_listView;
        uint32_t m_eventParent;
    };
    for (const ChainCase& item : std::vector<ChainCase>{{"a list view", true, 3}, {"no list view", false, 2}}) {
        SCOPED_TRACE(item.m_name);
        ScreenContainerView<T>* view = new ScreenContainerView<T>();
        IElement2D<T>* middle = newElementOf<IElement2D<T>>("middle");
        TestListViewWidget<T>* widget = new TestListViewWidget<T>();
        view->setParent(middle);
        if (item.m_listView) {
            middle->setParent(widget);
        }
        HeaderScreen<T>::addColumnTo(view, new ViewColumn<T>(), "Name", T(100));
        view->updateColumnsHeader(Rect<T>(0, 0, 200, 100), nullptr);
        IHitTestAttribute* chained = attributeOf(HeaderScreen<T>::headerOf(view));
        ASSERT_NE(nullptr, chained);
        EXPECT_EQ(item.m_eventParent, chained->getEventParent());
        view->release();
        middle->release();
        widget->release();
    }
}

// The separator flag is the outermost table widget's among 64 ancestors.
TYPED_TEST(ContainerViewHeaderTest, SeparatorFlagOfTheOutermostTableWidget)
{
    typedef TypeParam T;
    struct TableCase {
        const char* m_name;
        uint32_t m_plainAncestors;
        std::vector<bool_t> m_tables;  // inner first
        bool_t m_flag;
    };
    const std::vector<TableCase> cases = {
        {"none", 1, {}, 0},
        {"one table", 0, {1}, 1},
        {"the outer one wins", 0, {0, 1}, 1},
        {"the outer one wins when clear", 2, {1, 0}, 0},
        {"the 64th ancestor", 63, {1}, 1},
        {"the 65th ancestor", 64, {1}, 0},
    };
    for (const TableCase& item : cases) {
        SCOPED_TRACE(item.m_name);
        ContainerViewScreen<T> screen;
        ScreenContainerView<T>* view = new ScreenContainerView<T>();
        std::vector<IObject*> held;
        ITreeNodeListOfObjects* last = view;
        const auto link = [&last](ITreeNodeListOfObjects* p_parent) {
            if (TestTableWidget<T>* table = dynamic_cast<TestTableWidget<T>*>(last)) {
                table->m_parent = p_parent;
            } else {
                last->setParent(p_parent);
            }
            last = p_parent;
        };
        for (uint32_t index = 0; index < item.m_plainAncestors; ++index) {
            IElement2D<T>* element = newElementOf<IElement2D<T>>("plain");
            held.push_back(element);
            link(element);
        }
        for (bool_t separators : item.m_tables) {
            TestTableWidget<T>* table = new TestTableWidget<T>();
            table->m_separators = separators;
            held.push_back(table);
            link(table);
        }
        view->m_tableWidgetFlag = !item.m_flag;
        view->updateColumnsHeader(Rect<T>(0, 0, 200, 100), nullptr);
        EXPECT_EQ(item.m_flag, view->m_tableWidgetFlag);
        view->release();
        for (IObject* object : held) {
            object->release();
        }
    }
}

}  // namespace test_container_view_header

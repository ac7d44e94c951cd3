// The hosts of a container view row's widget cells, both number types: one
// "__CellHost" instance per WIDGET cell, kept while its cell stays, removed
// when it goes; its template, binding, place over the column and the
// update-reference call; the hosted widget's place, binding and state (a
// button's checked state, a combo box's and a text box's text).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/gui_items/vek_gui_item_cell_data.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace test_container_view_cell_hosts {

using namespace vek;
using namespace vek_test;

namespace {

template <typename T>
class ContainerViewCellHostsTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

typedef testing::Types<float, double> CellHostsTypes;
TYPED_TEST_SUITE(ContainerViewCellHostsTest, CellHostsTypes);

template <typename T>
class CellHostsAccess : public ContainerViewElement2D<T> {
public:
    typedef ContainerViewElement2D<T> View;

    static void update(View* p_view, IViewItem<T>* p_item, IInstanceElement2D<T>* p_instance, IObject* p_context,
                       ContainerViewUpdateReferenceCallback<T> p_callback)
    {
        (p_view->*(&CellHostsAccess::updateCellHosts))(p_item, p_instance, p_context, p_callback);
    }
};

// One update-reference call: the context, the host and its parent.
template <typename T>
struct ReferenceCall {
    IObject* m_context;
    IElement2D<T>* m_host;
    IElement2D<T>* m_parent;
};

template <typename T>
std::vector<ReferenceCall<T>>& referenceCalls()
{
    static std::vector<ReferenceCall<T>> s_calls;
    return s_calls;
}

// Stands in for the compositor: records the call and, as resolving the
// template would, shows the template object (a widget in these tests)
// in the host.
template <typename T>
void recordReference(IObject* p_context, IElement2D<T>* p_element, IElement2D<T>* p_parent)
{
    referenceCalls<T>().push_back({p_context, p_element, p_parent});
    IInstanceElement2D<T>* host = dynamic_cast<IInstanceElement2D<T>*>(p_element);
    ASSERT_NE(nullptr, host);
    IElement2D<T>* shown = dynamic_cast<IElement2D<T>*>(host->getReference().getObject());
    if (host->getUnfoldedAspect() != shown) {
        host->setMoldedAspect(0);
        host->setUnfoldedAspect(shown);
    }
}

// A row instance showing an item element whose cells the test sets, in a
// view whose first column is "name", and a list item shown in it.
template <typename T>
struct CellHostsRow {
    typedef CellHostsAccess<T> Access;

    CellHostsRow()
        : m_view(newContainerView<T>()), m_row(vek_createObject<IInstanceElement2D<T>>()),
          m_element(vek_createObject<IItemElement2D<T>>()), m_item(new TestListItem<T>("item text"))
    {
        referenceCalls<T>().clear();
        IViewColumn<T>* column = newViewColumn<T>();
        column->setName(String("name"));
        appendHeld(m_view->getMutableColumns(0), column);
        m_row->setMoldedAspect(0);
        m_row->setUnfoldedAspect(m_element.get());
        set().cellsVisible = 1;
    }

    GuiItemStyleSet& set() { return *m_element->getMutableItemStyle(); }
    // A cell of p_kind in column p_name (index p_index) at x p_x, p_width wide,
    // hosting p_widget (its own GUID standing for a template's).
    GuiItemCellData& addCell(const char* p_name, uint32_t p_index, uint32_t p_kind, IObject* p_widget = nullptr,
                             float p_x = 0.0f, float p_width = 80.0f)
    {
        GuiItemCellData cell;
        cell.name = String(p_name);
        cell.columnIndex = p_index;
        cell.kind = p_kind;
        cell.x = p_x;
        cell.width = p_width;
        set().cells.pushBack(cell);
        // Set on the stored cell: a copied reference keeps the GUID only.
        GuiItemCellData& stored = set().cells.getData()[set().cells.getSize() - 1];
        if (p_widget != nullptr) {
            stored.widgetTemplate.setObject(p_widget, p_widget->getGUID());
        }
        return stored;
    }
    void update(IViewItem<T>* p_item = nullptr)
    {
        Access::update(m_view.get(), p_item != nullptr ? p_item : m_item.get(), m_row.get(), m_view.get(),
                       &recordReference<T>);
    }
    // "name/index" of each child of the item element.
    std::vector<std::string> children()
    {
        std::vector<std::string> names;
        IListOfObjects* nodes = m_element->getNodes();
        if (nodes == nullptr) {
            return names;
        }
        for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
            IElement2D<T>* child = dynamic_cast<IElement2D<T>*>(*it);
            names.push_back(child == nullptr ? "other"
                                             : std::string(child->getName().getData()) + "/" +
                                                   std::to_string(child->getIndex()));
        }
        return names;
    }
    IInstanceElement2D<T>* host(uint32_t p_index)
    {
        return dynamic_cast<IInstanceElement2D<T>*>(m_element->findByNameAndIndex(String("__CellHost"), p_index, 0));
    }

    Owned<ContainerViewElement2D<T>> m_view;
    Owned<IInstanceElement2D<T>> m_row;
    Owned<IItemElement2D<T>> m_element;
    Owned<TestListItem<T>> m_item;
};

template <typename T>
IViewItem<T>* boundItemOf(IInstanceElement2D<T>* p_instance)
{
    return p_instance->getInstanceElement2DReserved()->getBoundViewItem(0);
}

// Read by value, from a copy of the bytes: the rectangles are packed.
template <typename T>
void expectBoundary(IElement2D<T>* p_element, const Rect<T>& p_rect, uint8_t p_widthAnchor, uint8_t p_heightAnchor)
{
    alignas(ExtRect<T>) unsigned char bytes[sizeof(ExtRect<T>)];
    std::memcpy(bytes, static_cast<const void*>(&p_element->getBoundary()), sizeof(bytes));
    const ExtRect<T>& boundary = *reinterpret_cast<const ExtRect<T>*>(bytes);
    const T x = boundary.x, y = boundary.y, width = boundary.width, height = boundary.height;
    const T minWidth = boundary.minWidth, maxWidth = boundary.maxWidth;
    const T minHeight = boundary.minHeight, maxHeight = boundary.maxHeight;
    const T expectedX = p_rect.x, expectedY = p_rect.y;
    const T expectedWidth = p_rect.width, expectedHeight = p_rect.height;
    EXPECT_EQ(expectedX, x);
    EXPECT_EQ(expectedY, y);
    EXPECT_EQ(expectedWidth, width);
    EXPECT_EQ(expectedHeight, height);
    EXPECT_EQ(0, int(boundary.xAnchor));
    EXPECT_EQ(0, int(boundary.yAnchor));
    EXPECT_EQ(int(p_widthAnchor), int(boundary.widthAnchor));
    EXPECT_EQ(int(p_heightAnchor), int(boundary.heightAnchor));
    EXPECT_EQ(T(0), minWidth);
    EXPECT_EQ(T(65536), maxWidth);
    EXPECT_EQ(T(0), minHeight);
    EXPECT_EQ(T(65536), maxHeight);
}

}  // namespace

// A WIDGET cell gets a host named and indexed by its column, placed over
// it, bound to the item and resolved; the widget fills the host. The host
// is found again on the next call, and goes when its cell turns TEXT.
TYPED_TEST(ContainerViewCellHostsTest, AWidgetCellKeepsOneHostWhileItLasts)
{
    typedef TypeParam T;
    CellHostsRow<T> row;
    Owned<TestButtonWidget<T>> button(new TestButtonWidget<T>());
    row.addCell("name", 0, kGuiCellKindText);
    row.addCell("done", 2, kGuiCellKindWidget, button.get(), 160.0f, 80.0f);
    row.update();

    ASSERT_EQ(std::vector<std::string>{"__CellHost/2"}, row.children());
    IInstanceElement2D<T>* host = row.host(2);
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(0, host->isStretchToBoundary());
    EXPECT_EQ(1, host->isClipContent());
    EXPECT_EQ(button->getGUID(), host->getReference().getGUID());
    EXPECT_EQ(row.m_item.get(), boundItemOf(host));
    expectBoundary<T>(host, Rect<T>(163, 3, 74, -6), VEK_SIZE_WIDTH_ANCHOR_WIDTH,
                   VEK_SIZE_HEIGHT_ANCHOR_BOTTOM);
    ASSERT_EQ(1u, referenceCalls<T>().size());
    EXPECT_EQ(row.m_view.get(), referenceCalls<T>()[0].m_context);
    EXPECT_EQ(host, referenceCalls<T>()[0].m_host);
    EXPECT_EQ(row.m_element.get(), referenceCalls<T>()[0].m_parent);
    EXPECT_EQ(static_cast<IObject*>(button.get()), host->getReference().getObject());
    ASSERT_EQ(button.get(), host->getUnfoldedAspect());
    EXPECT_EQ(0, button->isStretchToBoundary());
    expectBoundary<T>(button.get(), Rect<T>(0, 0, 0, 0), VEK_SIZE_WIDTH_ANCHOR_RIGHT,
                   VEK_SIZE_HEIGHT_ANCHOR_BOTTOM);
    EXPECT_EQ(row.m_item.get(), boundItemOf<T>(button.get()));

    // The same host again; a set template reference is resolved every call.
    row.update();
    EXPECT_EQ(std::vector<std::string>{"__CellHost/2"}, row.children());
    EXPECT_EQ(host, row.host(2));
    EXPECT_EQ(2u, referenceCalls<T>().size());

    // The cell turns TEXT: the host goes, the widget's binding with it.
    row.set().cells.getData()[1].kind = kGuiCellKindText;
    row.update();
    EXPECT_EQ(std::vector<std::string>{}, row.children());
    EXPECT_EQ(2u, referenceCalls<T>().size());
}

// Stale hosts go, whatever else the row holds stays; a row drawn as one
// item keeps no hosts.
TYPED_TEST(ContainerViewCellHostsTest, HostsWithoutTheirWidgetCellAreRemoved)
{
    typedef TypeParam T;
    CellHostsRow<T> row;
    auto addChild = [&](IElement2D<T>* p_child, const char* p_name, uint32_t p_index) {
        p_child->setName(String(p_name));
        p_child->setIndex(p_index);
        EXPECT_EQ(1, row.m_element->pushBack(p_child));
        p_child->release();
    };
    addChild(vek_createObject<IInstanceElement2D<T>>(), "__CellHost", 1);
    addChild(vek_createObject<IInstanceElement2D<T>>(), "__CellHost", 4);
    addChild(vek_createObject<IInstanceElement2D<T>>(), "label", 1);
    // Of the host's name but no instance: it would hide the real host.
    addChild(vek_createObject<IElement2D<T>>(), "__CellHost", 3);
    IInstanceElement2D<T>* kept = row.host(4);
    row.addCell("size", 1, kGuiCellKindText);
    row.addCell("done", 3, kGuiCellKindWidget);
    row.addCell("more", 4, kGuiCellKindWidget);
    row.update();
    EXPECT_EQ((std::vector<std::string>{"__CellHost/4", "label/1", "__CellHost/3"}), row.children());
    EXPECT_EQ(kept, row.host(4));
    EXPECT_NE(nullptr, row.host(3));
    // Without a template no reference is set: the calls are those of the
    // new host and of the kept one, which had no item bound.
    EXPECT_EQ(2u, referenceCalls<T>().size());

    row.set().cellsVisible = 0;
    row.update();
    EXPECT_EQ((std::vector<std::string>{"__CellHost/4", "label/1", "__CellHost/3"}), row.children());
    row.set().cells.clear();
    row.update();
    EXPECT_EQ(std::vector<std::string>{"label/1"}, row.children());
}

// The host's item: the row's in its own column (the item's, else the
// first view column), the cell map's view item under the column's name,
// else the row's.
TYPED_TEST(ContainerViewCellHostsTest, TheHostIsBoundToTheCellsItem)
{
    typedef TypeParam T;
    struct BindCase {
        const char* m_name;
        const char* m_itemColumn;
        const char* m_cellColumn;
        const char* m_mapEntry;  // "item", "other" or none
        bool m_boundToCell;
    };
    const std::vector<BindCase> cases = {
        {"the first view column is the item's own", "", "name", "item", false},
        {"the item's own column", "size", "size", "item", false},
        {"another column's cell item", "", "size", "item", true},
        {"no cell item under the column", "", "size", nullptr, false},
        {"a cell that is no view item", "", "size", "other", false},
    };
    for (const BindCase& cell : cases) {
        SCOPED_TRACE(cell.m_name);
        CellHostsRow<T> row;
        row.m_item->setColumn(String(cell.m_itemColumn));
        if (cell.m_mapEntry != nullptr) {
            IObject* entry = std::string(cell.m_mapEntry) == "item" ? static_cast<IObject*>(newViewItem<T>("entry"))
                                                                    : static_cast<IObject*>(newViewColumn<T>());
            EXPECT_EQ(1, row.m_item->getMutableCells(0)->pushBack(String("size"), entry, nullptr));
            entry->release();
        }
        Owned<TestButtonWidget<T>> button(new TestButtonWidget<T>());
        row.addCell(cell.m_cellColumn, 1, kGuiCellKindWidget, button.get());
        row.update();
        IInstanceElement2D<T>* host = row.host(1);
        ASSERT_NE(nullptr, host);
        IViewItem<T>* bound = boundItemOf(host);
        ASSERT_NE(nullptr, bound);
        if (cell.m_boundToCell) {
            EXPECT_NE(row.m_item.get(), bound);
            EXPECT_EQ(std::string("entry"), bound->getName().getData());
        } else {
            EXPECT_EQ(row.m_item.get(), bound);
        }
        EXPECT_EQ(bound, boundItemOf<T>(button.get()));
    }
}

// The host sits 3 in from its column, right of a disclosure sign and its
// gap when the column shows one, never narrower than 0; it takes the
// cell's enabled flag.
TYPED_TEST(ContainerViewCellHostsTest, TheHostIsPlacedOverItsColumn)
{
    typedef TypeParam T;
    struct PlaceCase {
        const char* m_name;
        uint32_t m_disclosure;
        float m_indent;
        float m_x;
        float m_width;
        bool m_enabled;
        Rect<T> m_expected;
    };
    // Disclosure size 9.
    const std::vector<PlaceCase> cases = {
        {"no disclosure", 0, 28.0f, 80.0f, 80.0f, true, Rect<T>(83, 3, 74, -6)},
        {"a disclosure shifts by indent, sign and gap", VEK_GUI_DISCLOSURE_COLLAPSED, 28.0f, 0.0f, 80.0f, false,
         Rect<T>(46, 3, 31, -6)},
        {"too narrow a column", VEK_GUI_DISCLOSURE_EXPANDED, 28.0f, 0.0f, 40.0f, true, Rect<T>(46, 3, 0, -6)},
        {"a column narrower than the insets", 0, 0.0f, 10.0f, 4.0f, true, Rect<T>(13, 3, 0, -6)},
    };
    for (const PlaceCase& cell : cases) {
        SCOPED_TRACE(cell.m_name);
        CellHostsRow<T> row;
        row.set().disclosureSize = 9.0f;
        GuiItemCellData& data = row.addCell("name", 0, kGuiCellKindWidget, nullptr, cell.m_x, cell.m_width);
        data.disclosure = cell.m_disclosure;
        data.indent = cell.m_indent;
        data.enabled = cell.m_enabled;
        row.update();
        IInstanceElement2D<T>* host = row.host(0);
        ASSERT_NE(nullptr, host);
        expectBoundary<T>(host, cell.m_expected, VEK_SIZE_WIDTH_ANCHOR_WIDTH,
                       VEK_SIZE_HEIGHT_ANCHOR_BOTTOM);
        EXPECT_EQ(cell.m_enabled, host->isEnabled() != 0);
    }
}

// A new template GUID replaces the host's reference and is resolved; the
// widget it shows is then set up from the cell.
TYPED_TEST(ContainerViewCellHostsTest, ANewTemplateReplacesTheReference)
{
    typedef TypeParam T;
    CellHostsRow<T> row;
    Owned<TestButtonWidget<T>> first(new TestButtonWidget<T>());
    Owned<TestButtonWidget<T>> second(new TestButtonWidget<T>());
    row.addCell("name", 0, kGuiCellKindWidget, first.get());
    row.update();
    IInstanceElement2D<T>* host = row.host(0);
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(first.get(), host->getUnfoldedAspect());

    row.set().cells.getData()[0].checked = 1;
    row.set().cells.getData()[0].widgetTemplate.setObject(second.get(), second->getGUID());
    referenceCalls<T>().clear();
    row.update();
    EXPECT_EQ(host, row.host(0));
    EXPECT_EQ(second->getGUID(), host->getReference().getGUID());
    EXPECT_EQ(second.get(), host->getReference().getObject());
    ASSERT_EQ(1u, referenceCalls<T>().size());
    EXPECT_EQ(host, referenceCalls<T>()[0].m_host);
    EXPECT_EQ(second.get(), host->getUnfoldedAspect());
    EXPECT_EQ(1, second->m_checked);
    EXPECT_EQ(row.m_item.get(), boundItemOf<T>(second.get()));
}

// When the host changed (new, rebound or a new template) a button takes the
// cell's checked state and a combo box the list item's text; otherwise
// only a widget asking for a refresh is touched, and then only a text box,
// whose text is set when it has none or another.
TYPED_TEST(ContainerViewCellHostsTest, TheHostedWidgetTakesItsStateFromTheCell)
{
    typedef TypeParam T;
    {
        SCOPED_TRACE("button");
        CellHostsRow<T> row;
        Owned<TestButtonWidget<T>> button(new TestButtonWidget<T>());
        row.addCell("name", 0, kGuiCellKindWidget, button.get()).checked = 1;
        row.update();
        EXPECT_EQ(1, button->m_checked);
        EXPECT_EQ(1, button->m_checkedSets);
        // Unchanged, with or without a refresh: the state stays the button's.
        row.set().cells.getData()[0].checked = 0;
        row.update();
        button->m_refresh = 1;
        row.update();
        EXPECT_EQ(1, button->m_checkedSets);
        // Bound to another item: changed.
        Owned<TestListItem<T>> other(new TestListItem<T>("other"));
        row.update(other.get());
        EXPECT_EQ(0, button->m_checked);
        EXPECT_EQ(2, button->m_checkedSets);
    }
    {
        SCOPED_TRACE("combo box");
        CellHostsRow<T> row;
        Owned<TestComboBoxWidget<T>> comboBox(new TestComboBoxWidget<T>());
        row.addCell("name", 0, kGuiCellKindWidget, comboBox.get());
        row.update();
        EXPECT_EQ(std::string("item text"), comboBox->m_text.getData());
        EXPECT_EQ(1, comboBox->m_textSets);
        comboBox->m_refresh = 1;
        row.update();
        EXPECT_EQ(1, comboBox->m_textSets);
        // A plain view item has no text to give.
        Owned<IViewItem<T>> plain(newViewItem<T>("plain"));
        row.update(plain.get());
        EXPECT_EQ(1, comboBox->m_textSets);
    }
    {
        SCOPED_TRACE("text box");
        CellHostsRow<T> row;
        Owned<TestTextBoxWidget<T>> textBox(new TestTextBoxWidget<T>());
        row.addCell("name", 0, kGuiCellKindWidget, textBox.get());
        row.update();
        EXPECT_EQ(std::string("item text"), textBox->m_text.getData());
        EXPECT_EQ(1, textBox->m_textSets);
        // The same text is not set again, even on a refresh.
        textBox->m_refresh = 1;
        row.update();
        EXPECT_EQ(1, textBox->m_textSets);
        // Another text is replaced on a refresh only.
        textBox->m_text = String("typed");
        textBox->m_refresh = 0;
        row.update();
        EXPECT_EQ(std::string("typed"), textBox->m_text.getData());
        textBox->m_refresh = 1;
        row.update();
        EXPECT_EQ(std::string("item text"), textBox->m_text.getData());
        EXPECT_EQ(2, textBox->m_textSets);
    }
}

// Rows the operation does not serve are left alone.
TYPED_TEST(ContainerViewCellHostsTest, RowsWithoutAnItemElementAreLeftAlone)
{
    typedef TypeParam T;
    CellHostsRow<T> row;
    row.addCell("name", 0, kGuiCellKindWidget);
    Owned<IElement2D<T>> plain(vek_createObject<IElement2D<T>>());
    row.m_row->setUnfoldedAspect(plain.get());
    row.update();
    EXPECT_EQ(nullptr, plain->getNodes());
    row.m_row->setUnfoldedAspect(nullptr);
    row.update();
    CellHostsAccess<T>::update(row.m_view.get(), row.m_item.get(), nullptr, nullptr, &recordReference<T>);
    EXPECT_EQ(0u, referenceCalls<T>().size());
    EXPECT_EQ(std::vector<std::string>{}, row.children());
}

}  // namespace test_container_view_cell_hosts

// Stand-ins for the GUI module's list view, list items and menu items, as a
// container view meets them: a list view with a query, a state pointer,
// optional comparison and filter functions and their context; list and menu
// items that are real view items with a text. Their other GUI operations
// answer zero.
#ifndef VEK_TEST_LIST_VIEW_WIDGETS_H
#define VEK_TEST_LIST_VIEW_WIDGETS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <type_traits>

#include "vek_common/gui_widgets/vek_i_button_widget.h"
#include "vek_common/gui_widgets/vek_i_combo_box_widget.h"
#include "vek_common/gui_widgets/vek_i_list_column_2d.h"
#include "vek_common/gui_widgets/vek_i_list_item.h"
#include "vek_common/gui_widgets/vek_i_list_view_widget.h"
#include "vek_common/gui_widgets/vek_i_menu_item.h"
#include "vek_common/gui_widgets/vek_i_table_widget.h"
#include "vek_common/gui_widgets/vek_i_text_box_widget.h"
#include "vek_common/gui_widgets/vek_test_gui_widget_doubles.h"
#include "vek_project/instances/vek_instance_element_2d.h"
#include "vek_project/views/vek_view_column.h"
#include "vek_project/views/vek_view_item.h"

namespace vek_test {

// The zero answer of a GUI operation the tests do not use: a default
// object for a reference result.
template <typename R>
R zeroGuiAnswer()
{
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_reference_v<R>) {
        static std::remove_cv_t<std::remove_reference_t<R>> s_value;
        return s_value;
    } else {
        return R();
    }
}

}  // namespace vek_test

// An operation the item doubles inherit from the view item.
#define VEK_TEST_VIEW_ITEM_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override { return vek::ViewItem<T>::p_name p_args; }
// A GUI operation the doubles answer with zero.
#define VEK_TEST_GUI_ZERO_OPERATION(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override                                   \
    {                                                                       \
        (void)std::forward_as_tuple p_args;                                 \
        return ::vek_test::zeroGuiAnswer<p_ret>();                          \
    }

namespace vek_test {

// Every operation of a list item, over a real view item.
template <typename T>
class ListItemOperations : public vek::ViewItem<T>, public virtual vek::IListItem<T> {
public:
    VEK_I_LIST_ITEM_REDECLARED_OPERATIONS(VEK_TEST_VIEW_ITEM_FORWARD)
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(VEK_TEST_VIEW_ITEM_FORWARD)
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(VEK_TEST_VIEW_ITEM_FORWARD)
    VEK_I_WIDGET_ITEM_OPERATIONS(VEK_TEST_GUI_ZERO_OPERATION)
    VEK_I_LIST_ITEM_OPERATIONS(VEK_TEST_GUI_ZERO_OPERATION)
};

// A view item that is a list item with a text (count 0 when made).
template <typename T>
class TestListItem : public ListItemOperations<T> {
public:
    explicit TestListItem(const char* p_text = "") : m_text(p_text) {}

    const vek::String& getText() const override { return m_text; }
    // As a view item's text changes would: the item's signals are raised.
    void setText(const char* p_text)
    {
        m_text = vek::String(p_text);
        this->m_layoutChangeSignals.raise();
    }

    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return isGuiClass(p_classGUID) || vek::ViewItem<T>::findClassGUID(p_classGUID);
    }

protected:
    // The GUI classes the item answers to beyond the view item's.
    virtual bool isGuiClass(const GUID_t& p_classGUID) const
    {
        return p_classGUID == vek::IListItem<T>::getClassGUIDStatic() ||
               p_classGUID == vek::IWidgetItem<T>::getClassGUIDStatic();
    }

private:
    vek::String m_text;
};

// A list item that is also a menu item.
template <typename T>
class TestMenuItem : public TestListItem<T>, public virtual vek::IMenuItem<T> {
public:
    using TestListItem<T>::TestListItem;

#define VEK_TEST_LIST_ITEM_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override { return TestListItem<T>::p_name p_args; }
    VEK_I_MENU_ITEM_REDECLARED_OPERATIONS(VEK_TEST_LIST_ITEM_FORWARD)
#undef VEK_TEST_LIST_ITEM_FORWARD
    VEK_I_TREE_ITEM_OPERATIONS(VEK_TEST_GUI_ZERO_OPERATION)
    VEK_I_MENU_ITEM_OPERATIONS(VEK_TEST_GUI_ZERO_OPERATION)

protected:
    bool isGuiClass(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == vek::IMenuItem<T>::getClassGUIDStatic() ||
               p_classGUID == vek::ITreeItem<T>::getClassGUIDStatic() || TestListItem<T>::isGuiClass(p_classGUID);
    }
};

// A list view answering the query the test sets; the element under it finds
// it as its parent. It has no parent of its own.
template <typename T>
class TestListViewWidget : public vek_test_gui_widgets::RecordingListViewWidget<T> {
public:
    const vek::ListViewQuery* getViewQuery() const override { return &m_query; }
    const void* getViewQueryState() const override { return m_state; }
    vek::ListViewCompareFunction<T> getCompareFunction() const override { return m_compare; }
    vek::ListViewFilterFunction<T> getFilterFunction() const override { return m_filter; }
    void* getFunctionContext(bool_t p_filter) const override
    {
        (void)p_filter;
        return m_context;
    }
    vek::ITreeNodeListOfObjects* getParent(uint32_t p_level) override
    {
        (void)p_level;
        return nullptr;
    }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == vek::IListViewWidget<T>::getClassGUIDStatic() ||
               p_classGUID == vek::IWidget<T>::getClassGUIDStatic();
    }

    vek::ListViewQuery m_query;
    const void* m_state = nullptr;
    vek::ListViewCompareFunction<T> m_compare = nullptr;
    vek::ListViewFilterFunction<T> m_filter = nullptr;
    void* m_context = nullptr;
};

// A list item that also answers the look of its cell: font, text colour,
// the two custom flags, icon size, icon colour and the ten state images.
template <typename T>
class TestCellListItem : public TestListItem<T> {
public:
    using TestListItem<T>::TestListItem;

    const vek::FontDescription& getFont() const override { return m_font; }
    const vek::GuiColor& getTextColor() const override { return m_textColor; }
    bool_t isCustomFont() const override { return m_customFont; }
    bool_t isCustomTextColor() const override { return m_customTextColor; }
    const vek::RectSize<T>& getIconSize() const override { return m_iconSize; }
    const vek::GuiColor& getIconColor() const override { return m_iconColor; }
    vek::ResourceID getIconImage(uint32_t p_state) const override
    {
        return p_state < 10 ? m_icons[p_state] : vek::ResourceID();
    }

    vek::FontDescription m_font;
    vek::GuiColor m_textColor;
    bool_t m_customFont = 0;
    bool_t m_customTextColor = 0;
    vek::RectSize<T> m_iconSize;
    vek::GuiColor m_iconColor;
    vek::ResourceID m_icons[10];
};

// A table widget answering the separator flag the test sets, below the
// parent the test sets (no reference held; getParent adds one).
template <typename T>
class TestTableWidget : public vek_test_gui_widgets::RecordingTableWidget<T> {
public:
    bool_t hasSeparators() const override { return m_separators; }
    vek::ITreeNodeListOfObjects* getParent(uint32_t p_level) override
    {
        if (p_level == 0 || m_parent == nullptr) {
            return nullptr;
        }
        if (p_level > 1) {
            return m_parent->getParent(p_level - 1);
        }
        m_parent->addRef();
        return m_parent;
    }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == vek::ITableWidget<T>::getClassGUIDStatic() ||
               p_classGUID == vek::IListViewWidget<T>::getClassGUIDStatic() ||
               p_classGUID == vek::IWidget<T>::getClassGUIDStatic();
    }

    bool_t m_separators = 0;
    vek::ITreeNodeListOfObjects* m_parent = nullptr;
};

// Every operation of a list column, over a real view column.
template <typename T>
class ListColumnOperations : public vek::ViewColumn<T>, public virtual vek::IListColumn2D<T> {
public:
#define VEK_TEST_VIEW_COLUMN_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override { return vek::ViewColumn<T>::p_name p_args; }
    VEK_I_WIDGET_COLUMN_2D_REDECLARED_OPERATIONS(VEK_TEST_VIEW_COLUMN_FORWARD)
#undef VEK_TEST_VIEW_COLUMN_FORWARD
    VEK_I_WIDGET_COLUMN_2D_OPERATIONS(VEK_TEST_GUI_ZERO_OPERATION)
    VEK_I_LIST_COLUMN_2D_OPERATIONS(VEK_TEST_GUI_ZERO_OPERATION)
};

// A list column with the caption, font, colours, icon size and images the
// test sets.
template <typename T>
class TestListColumn : public ListColumnOperations<T> {
public:
    const vek::String& getText() const override { return m_text; }
    const vek::FontDescription& getFont() const override { return m_font; }
    const vek::GuiColor& getTextColor() const override { return m_textColor; }
    const vek::RectSize<T>& getIconSize() const override { return m_iconSize; }
    const vek::GuiColor& getIconColor() const override { return m_iconColor; }
    vek::ResourceID getIconImage(uint32_t p_state) const override
    {
        return p_state < 10 ? m_icons[p_state] : vek::ResourceID();
    }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == vek::IListColumn2D<T>::getClassGUIDStatic() ||
               p_classGUID == vek::IWidgetColumn2D<T>::getClassGUIDStatic() ||
               vek::ViewColumn<T>::findClassGUID(p_classGUID);
    }

    vek::String m_text;
    vek::FontDescription m_font;
    vek::GuiColor m_textColor;
    vek::RectSize<T> m_iconSize;
    vek::GuiColor m_iconColor;
    vek::ResourceID m_icons[10];
};

// The widgets a container view hosts in its widget cells, over real 2D
// instance elements: a button with a checked state, a
// combo box and a text box with a text. Each counts the setter calls and
// answers the refresh query with m_refresh; the rest of the GUI module's
// operations answer zero.
#define VEK_TEST_INSTANCE_ELEMENT_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override { return vek::InstanceElement2D<T>::p_name p_args; }
#define VEK_TEST_WIDGET_OPERATIONS(p_stem, p_list)                                                     \
    template <typename T>                                                                           \
    class p_stem##Operations : public vek::InstanceElement2D<T>, public virtual vek::I##p_stem<T> { \
    public:                                                                                         \
        VEK_I_WIDGET_REDECLARED_OPERATIONS(VEK_TEST_INSTANCE_ELEMENT_FORWARD)                      \
        VEK_I_WIDGET_OPERATIONS(VEK_TEST_GUI_ZERO_OPERATION)                                        \
        VEK_I_##p_list##_OPERATIONS(VEK_TEST_GUI_ZERO_OPERATION)                                    \
    };

VEK_TEST_WIDGET_OPERATIONS(ButtonWidget, BUTTON_WIDGET)
VEK_TEST_WIDGET_OPERATIONS(ComboBoxWidget, COMBO_BOX_WIDGET)
VEK_TEST_WIDGET_OPERATIONS(TextBoxWidget, TEXT_BOX_WIDGET)
#undef VEK_TEST_WIDGET_OPERATIONS

// A widget double over P, the operations of widget interface I.
template <typename P, template <typename> class I, typename T>
class WidgetDouble : public P {
public:
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == I<T>::getClassGUIDStatic() || p_classGUID == vek::IWidget<T>::getClassGUIDStatic() ||
               vek::InstanceElement2D<T>::findClassGUID(p_classGUID);
    }
    bool_t needsRefresh() const override { return m_refresh; }
    bool_t m_refresh = 0;
};

template <typename T>
class TestButtonWidget : public WidgetDouble<ButtonWidgetOperations<T>, vek::IButtonWidget, T> {
public:
    bool_t isChecked() const override { return m_checked; }
    void setChecked(bool_t p_checked) override
    {
        m_checked = p_checked;
        ++m_checkedSets;
    }
    bool_t m_checked = 0;
    int m_checkedSets = 0;
};

template <typename T>
class TestComboBoxWidget : public WidgetDouble<ComboBoxWidgetOperations<T>, vek::IComboBoxWidget, T> {
public:
    void setText(const vek::String& p_text) override
    {
        m_text = p_text;
        ++m_textSets;
    }
    vek::String m_text;
    int m_textSets = 0;
};

// Without a text until one is set or m_hasText is raised.
template <typename T>
class TestTextBoxWidget : public WidgetDouble<TextBoxWidgetOperations<T>, vek::ITextBoxWidget, T> {
public:
    const vek::String* getText() const override { return m_hasText ? &m_text : nullptr; }
    void setText(const vek::String& p_text) override
    {
        m_text = p_text;
        m_hasText = 1;
        ++m_textSets;
    }
    vek::String m_text;
    bool_t m_hasText = 0;
    int m_textSets = 0;
};

}  // namespace vek_test

#endif

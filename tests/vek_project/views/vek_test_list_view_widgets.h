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

#include "vek_common/gui_widgets/vek_i_list_item.h"
#include "vek_common/gui_widgets/vek_i_list_view_widget.h"
#include "vek_common/gui_widgets/vek_i_menu_item.h"
#include "vek_common/gui_widgets/vek_test_gui_widget_doubles.h"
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

}  // namespace vek_test

#endif

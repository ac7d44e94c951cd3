// What a list view shows of its items: the sort and filter settings, and
// the types of the comparison and filter functions it applies.
#ifndef VEK_COMMON_GUI_WIDGETS_VEK_LIST_VIEW_QUERY_H
#define VEK_COMMON_GUI_WIDGETS_VEK_LIST_VIEW_QUERY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

template <typename T>
class IViewItem;

class ListViewQuery {
public:
    String m_sortColumn;
    String m_filterColumn;
    String m_filterText;
    uint32_t m_sortOrder = 0;
    bool_t m_caseSensitive = 0;
};

// Negative, zero or positive as the first item sorts before, with or after
// the second under the sort column.
template <typename T>
using ListViewCompareFunction = int (*)(IViewItem<T>* p_first, IViewItem<T>* p_second, const String* p_sortColumn,
                                        void* p_context);

// Whether the item passes the filter text.
template <typename T>
using ListViewFilterFunction = bool_t (*)(IViewItem<T>* p_item, const String* p_filterText, void* p_context);

}  // namespace vek

#endif

// The order of the list-view query's rows: the list view's own comparison,
// or the rows' sort values, in a stable merge sort.
#include "vek_project/views/vek_container_view_element_2d.h"

#include <cstring>

namespace vek {

template <typename T>
int ContainerViewElement2D<T>::compareQueryRows(uint64_t p_first, uint64_t p_second,
                                                IListViewWidget<T>* p_widget) const
{
    // The array offers no const access to its elements.
    const QueryRow* rows = const_cast<Array<QueryRow>&>(m_queryRows).getData();
    const QueryRow& first = rows[p_first];
    const QueryRow& second = rows[p_second];
    int order = 0;
    const ListViewCompareFunction<T> compare = p_widget != nullptr ? p_widget->getCompareFunction() : nullptr;
    if (compare != nullptr) {
        const int result = compare(first.item, second.item, &m_sortColumnName, p_widget->getFunctionContext(0));
        order = result < 0 ? -1 : (result > 0 ? 1 : 0);
    } else if (first.sortKind != second.sortKind) {
        // No value, then texts, then numbers.
        order = first.sortKind < second.sortKind ? -1 : 1;
    } else if (first.sortKind == 2) {
        // Unordered numbers compare equal.
        order = first.sortNumber < second.sortNumber ? -1 : (first.sortNumber > second.sortNumber ? 1 : 0);
    } else {
        const size_t firstLength = first.sortText.getLength();
        const size_t secondLength = second.sortText.getLength();
        const size_t common = firstLength < secondLength ? firstLength : secondLength;
        const int bytes = common != 0 ? std::memcmp(first.sortText.getData(), second.sortText.getData(), common) : 0;
        if (bytes != 0) {
            order = bytes < 0 ? -1 : 1;
        } else if (firstLength != secondLength) {
            order = firstLength < secondLength ? -1 : 1;
        }
    }
    return m_sortOrder == 2 ? -order : order;
}

// Bottom-up: runs of width 1, 2, 4 ... are merged pairwise through one
// temporary array while the width is below the count, so the last pass
// merges the whole array. The left run wins ties, which keeps equal rows in
// their order.
template <typename T>
void ContainerViewElement2D<T>::sortQueryRows(Array<uint64_t>& p_indices, IListViewWidget<T>* p_widget)
{
    const size_t count = p_indices.getSize();
    if (count < 2) {
        return;
    }
    Array<uint64_t> merged;
    merged.resize(count);
    if (merged.getSize() != count) {
        return;
    }
    uint64_t* source = p_indices.getData();
    uint64_t* target = merged.getData();
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t left = 0; left < count; left += 2 * width) {
            const size_t middle = left + width < count ? left + width : count;
            const size_t right = middle + width < count ? middle + width : count;
            size_t from = left;
            size_t to = middle;
            size_t out = left;
            while (from < middle && to < right) {
                if (compareQueryRows(source[from], source[to], p_widget) <= 0) {
                    target[out++] = source[from++];
                } else {
                    target[out++] = source[to++];
                }
            }
            while (from < middle) {
                target[out++] = source[from++];
            }
            while (to < right) {
                target[out++] = source[to++];
            }
        }
        std::memcpy(source, target, count * sizeof(uint64_t));
    }
}

#define VEK_CONTAINER_VIEW_QUERY_SORT_INSTANCES(T)                                                              \
    template int ContainerViewElement2D<T>::compareQueryRows(uint64_t, uint64_t, IListViewWidget<T>*) const;    \
    template void ContainerViewElement2D<T>::sortQueryRows(Array<uint64_t>&, IListViewWidget<T>*);
VEK_CONTAINER_VIEW_QUERY_SORT_INSTANCES(float)
VEK_CONTAINER_VIEW_QUERY_SORT_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_QUERY_SORT_INSTANCES

}  // namespace vek

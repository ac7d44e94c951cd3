// The plain pointer arrays of a container view: the items, item lists and
// cell maps the query has taken hold of, the lists whose changes the unfolding
// watches, and the working arrays of the on-screen pass and the cell hosts.
// The arrays only carry pointer bits; the references and signal
// registrations of the watched entries are taken and given up here.
#ifndef VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_POINTER_ARRAYS_H
#define VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_POINTER_ARRAYS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Appends p_object to p_array; only once the entry is recorded does it take a
// reference on the object and register p_signal with the object's private
// part (an item's layout signals, a list's or map's change signals). An
// append the array refuses (external storage, no memory) leaves neither
// reference nor registration behind. False for a null object or a refused
// append.
template <typename T>
bool_t vek_appendWatched(Array<IViewItem<T>*>& p_array, IViewItem<T>* p_item, ObjectChangeSignal* p_signal);
bool_t vek_appendWatched(Array<IListOfObjects*>& p_array, IListOfObjects* p_list, ObjectChangeSignal* p_signal);
bool_t vek_appendWatched(Array<IHashMapOfObjects<String>*>& p_array, IHashMapOfObjects<String>* p_map,
                         ObjectChangeSignal* p_signal);

// For each entry in order: withdraws p_signal from the entry's private part,
// then releases the entry. The array then returns to its constructed state
// (no storage, owned, power-of-two growth, default allocator).
template <typename T>
void vek_releaseWatched(Array<IViewItem<T>*>& p_array, ObjectChangeSignal* p_signal);
void vek_releaseWatched(Array<IListOfObjects*>& p_array, ObjectChangeSignal* p_signal);
void vek_releaseWatched(Array<IHashMapOfObjects<String>*>& p_array, ObjectChangeSignal* p_signal);

// Gives up the entries of p_previous once p_current watches again what it
// still needs: withdraws p_signal from each entry p_current does not hold,
// then releases every entry in order. p_previous then returns to its
// constructed state.
template <typename T>
void vek_settleWatched(Array<IViewItem<T>*>& p_previous, const Array<IViewItem<T>*>& p_current,
                       ObjectChangeSignal* p_signal);
void vek_settleWatched(Array<IListOfObjects*>& p_previous, const Array<IListOfObjects*>& p_current,
                       ObjectChangeSignal* p_signal);
void vek_settleWatched(Array<IHashMapOfObjects<String>*>& p_previous,
                       const Array<IHashMapOfObjects<String>*>& p_current, ObjectChangeSignal* p_signal);

// Compiled once, in vek_container_view_pointer_arrays.cpp.
#define VEK_CONTAINER_VIEW_POINTER_ARRAYS(T, p_extern) \
    p_extern template class Array<IViewItem<T>*>;      \
    p_extern template class Array<IElement2D<T>*>;
VEK_CONTAINER_VIEW_POINTER_ARRAYS(float, extern)
VEK_CONTAINER_VIEW_POINTER_ARRAYS(double, extern)
extern template class Array<IListOfObjects*>;
extern template class Array<IHashMapOfObjects<String>*>;

}  // namespace vek

#endif

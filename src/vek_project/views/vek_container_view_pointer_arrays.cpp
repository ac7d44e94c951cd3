// The watched entries of the container view's pointer arrays.
#include "vek_project/views/vek_container_view_pointer_arrays.h"

#include <algorithm>

namespace vek {

namespace {

// Signal registration with each kind of entry's private part; an entry
// without one is held but not watched.
template <typename T>
void registerWatchSignal(IViewItem<T>* p_item, ObjectChangeSignal* p_signal)
{
    // For an item, overload resolution prefers this template to the generic C* one below, since
    // IViewItem<T>* is the more specialised parameter. Lists and maps fall to the generic one and
    // register through addChangeSignal instead.
    if (ViewItemReserved<T>* reserved = p_item->getViewItemReserved()) {
        reserved->addLayoutChangeSignal(p_signal);
    }
}

template <typename T>
void withdrawWatchSignal(IViewItem<T>* p_item, ObjectChangeSignal* p_signal)
{
    if (ViewItemReserved<T>* reserved = p_item->getViewItemReserved()) {
        reserved->removeLayoutChangeSignal(p_signal);
    }
}

template <typename C>
void registerWatchSignal(C* p_container, ObjectChangeSignal* p_signal)
{
    if (auto* reserved = p_container->getReserved()) {
        reserved->addChangeSignal(p_signal);
    }
}

// Has to undo what the matching registerWatchSignal did, through the same private part and the
// same kind of signal, so change the two together.
template <typename C>
void withdrawWatchSignal(C* p_container, ObjectChangeSignal* p_signal)
{
    if (auto* reserved = p_container->getReserved()) {
        reserved->removeChangeSignal(p_signal);
    }
}

template <typename P>
bool_t appendWatchedPointer(Array<P*>& p_array, P* p_object, ObjectChangeSignal* p_signal)
{
    if (p_object == nullptr) {
        return 0;
    }
    // The append is judged by its effect on the size: with 3 entries before, anything but 4
    // afterwards counts as refused, and the function leaves before touching the object.
    const size_t size = p_array.getSize();
    p_array.pushBack(p_object);
    if (p_array.getSize() != size + 1) {
        return 0;
    }
    registerWatchSignal(p_object, p_signal);
    p_object->addRef();
    return 1;
}

template <typename P>
void releaseWatchedPointers(Array<P*>& p_array, ObjectChangeSignal* p_signal)
{
    P** entries = p_array.getData();
    const size_t count = p_array.getSize();
    for (size_t index = 0; index < count; ++index) {
        // Null entries are passed over. The signal is withdrawn first because release may drop the
        // last reference, after which the entry can no longer be used.
        if (P* entry = entries[index]) {
            withdrawWatchSignal(entry, p_signal);
            entry->release();
        }
    }
    p_array.clear();
}

// Hands the watch over without unregistering the survivors. With previous {A, B, C} and current
// {C, A}, only B loses the signal, while all three lose the reference held for the previous array.
// A and C live on through the references taken when they were appended to p_current, so that array
// must be filled before this call.
template <typename P>
void settleWatchedPointers(Array<P*>& p_previous, const Array<P*>& p_current, ObjectChangeSignal* p_signal)
{
    P** entries = p_previous.getData();
    const size_t count = p_previous.getSize();
    P* const* current = const_cast<Array<P*>&>(p_current).getData();
    const size_t currentCount = p_current.getSize();
    // The counts are compared first, so std::equal never reads past the end of the current
    // entries. Matching sequences leave nothing to withdraw and need no sorted copy.
    const bool_t same = count == currentCount && std::equal(entries, entries + count, current);
    Array<P*> sorted;
    if (!same) {
        // Binary search needs ordered entries, and p_current has to keep its own order, so a copy
        // of the bare pointers is sorted; it takes no references.
        sorted.pushBack(current, currentCount);
        std::sort(sorted.getData(), sorted.getData() + sorted.getSize());
    }
    for (size_t index = 0; index < count; ++index) {
        P* entry = entries[index];
        if (entry == nullptr) {
            continue;
        }
        if (!same && !std::binary_search(sorted.getData(), sorted.getData() + sorted.getSize(), entry)) {
            withdrawWatchSignal(entry, p_signal);
        }
        // Runs for survivors too: each append took its own reference, so an object in both arrays
        // carries one for each.
        entry->release();
    }
    p_previous.clear();
}

}  // namespace

template <typename T>
void vek_settleWatched(Array<IViewItem<T>*>& p_previous, const Array<IViewItem<T>*>& p_current,
                       ObjectChangeSignal* p_signal)
{
    settleWatchedPointers(p_previous, p_current, p_signal);
}

void vek_settleWatched(Array<IListOfObjects*>& p_previous, const Array<IListOfObjects*>& p_current,
                       ObjectChangeSignal* p_signal)
{
    settleWatchedPointers(p_previous, p_current, p_signal);
}

void vek_settleWatched(Array<IHashMapOfObjects<String>*>& p_previous,
                       const Array<IHashMapOfObjects<String>*>& p_current, ObjectChangeSignal* p_signal)
{
    settleWatchedPointers(p_previous, p_current, p_signal);
}

template <typename T>
bool_t vek_appendWatched(Array<IViewItem<T>*>& p_array, IViewItem<T>* p_item, ObjectChangeSignal* p_signal)
{
    return appendWatchedPointer(p_array, p_item, p_signal);
}

bool_t vek_appendWatched(Array<IListOfObjects*>& p_array, IListOfObjects* p_list, ObjectChangeSignal* p_signal)
{
    return appendWatchedPointer(p_array, p_list, p_signal);
}

bool_t vek_appendWatched(Array<IHashMapOfObjects<String>*>& p_array, IHashMapOfObjects<String>* p_map,
                         ObjectChangeSignal* p_signal)
{
    return appendWatchedPointer(p_array, p_map, p_signal);
}

template <typename T>
void vek_releaseWatched(Array<IViewItem<T>*>& p_array, ObjectChangeSignal* p_signal)
{
    releaseWatchedPointers(p_array, p_signal);
}

void vek_releaseWatched(Array<IListOfObjects*>& p_array, ObjectChangeSignal* p_signal)
{
    releaseWatchedPointers(p_array, p_signal);
}

void vek_releaseWatched(Array<IHashMapOfObjects<String>*>& p_array, ObjectChangeSignal* p_signal)
{
    releaseWatchedPointers(p_array, p_signal);
}

// Only the item overloads are templates that need instantiating; the list and map overloads are
// ordinary functions.
#define VEK_DEFINE_WATCHED_FUNCTIONS(T)                                                                           \
    template bool_t vek_appendWatched<T>(Array<IViewItem<T>*>&, IViewItem<T>*, ObjectChangeSignal*);             \
    template void vek_releaseWatched<T>(Array<IViewItem<T>*>&, ObjectChangeSignal*);                        \
    template void vek_settleWatched<T>(Array<IViewItem<T>*>&, const Array<IViewItem<T>*>&, ObjectChangeSignal*);
VEK_DEFINE_WATCHED_FUNCTIONS(float)
VEK_DEFINE_WATCHED_FUNCTIONS(double)

VEK_CONTAINER_VIEW_POINTER_ARRAYS(float, )
VEK_CONTAINER_VIEW_POINTER_ARRAYS(double, )
template class Array<IListOfObjects*>;
// The collection pointer types do not depend on T, so they stand outside the per-type macro.
template class Array<IHashMapOfObjects<String>*>;

}  // namespace vek

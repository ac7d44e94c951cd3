// A doubly linked sequence of objects; values may be null. The list reports
// every change through its changed flag.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_LIST_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_LIST_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IListOfObjects, in order (vek_operation_lists.h).
#define VEK_I_LIST_OF_OBJECTS_OPERATIONS(X)                                                                           \
    /* Empties this list, then appends the source's values head to tail:                                              \
       clones when p_deep is set, else the values themselves with a reference                                         \
       added. A copy from the list itself changes nothing. */                                                         \
    X(void, copy, (const IListOfObjects* p_src, bool_t p_deep), (p_src, p_deep), )                                    \
    X(iterator, begin, (), (), )                                                                                      \
    X(const_iterator, begin, (), (), const)                                                                           \
    X(iterator, end, (), (), )                                                                                        \
    X(const_iterator, end, (), (), const)                                                                             \
    X(bool_t, isEmpty, (), (), const)                                                                                 \
    /* Counted by walking the list. */                                                                                \
    X(uint64_t, getCount, (), (), const)                                                                              \
    /* The first and last values; null when the list is empty. No reference                                           \
       is added. */                                                                                                   \
    X(IObject*, front, (), (), )                                                                                      \
    X(IObject*, front, (), (), const)                                                                                 \
    X(IObject*, back, (), (), )                                                                                       \
    X(IObject*, back, (), (), const)                                                                                  \
    X(bool_t, pushFront, (IObject* p_value), (p_value), )                                                             \
    /* Removes the first node without releasing its value; an empty list logs                                         \
       a warning. */                                                                                                  \
    X(void, popFront, (), (), )                                                                                       \
    X(bool_t, pushBack, (IObject* p_value), (p_value), )                                                              \
    X(void, popBack, (), (), )                                                                                        \
    /* Before the position, or after it with p_after; at the end, appends. */                                         \
    X(void, insert, (const iterator& p_position, bool_t p_after, IObject* p_value), (p_position, p_after, p_value), ) \
    /* Releases the value at the position and removes its node; the position                                          \
       keeps naming the freed node. At the end: a warning, nothing removed. */                                        \
    X(void, remove, (iterator& p_position), (p_position), )                                                           \
    /* Removes from p_first up to and including p_last, releasing each value;                                         \
       a p_last at the end removes the rest (with one warning). */                                                    \
    X(void, remove, (iterator& p_first, iterator& p_last), (p_first, p_last), )                                       \
    /* Exchanges the values with another ListOfObjects; change signals and                                            \
       the Object parts stay. */                                                                                      \
    X(void, swap, (IListOfObjects* p_other), (p_other), )                                                             \
    /* The first node holding this very pointer, or the end. */                                                       \
    X(iterator, find, (IObject* p_value), (p_value), )                                                                \
    X(const_iterator, find, (IObject* p_value), (p_value), const)                                                     \
    X(uint64_t, countOf, (IObject* p_value), (p_value), const)                                                        \
    X(ListOfObjectsReserved*, getReserved, (), (), )

namespace vek {

class ObjectChangeSignal;

// The list's steps and the registration of change signals.
class ListOfObjectsPartSteps : public SerializableContainerPartSteps {
public:
    // Registers a signal with one reference of the list (a null or already
    // registered signal is ignored), or withdraws it and gives that
    // reference up (an unknown signal is ignored).
    virtual void addChangeSignal(ObjectChangeSignal* p_signal) = 0;
    virtual void removeChangeSignal(ObjectChangeSignal* p_signal) = 0;
};

VEK_DECLARE_PRIVATE_PART(ListOfObjectsReserved, ListOfObjects, ListOfObjectsPartSteps)

// The list holds one reference to every non-null value: storing a value
// (pushFront, pushBack, insert, a shallow copy) adds one, and a value that
// leaves through remove or clear is released. popFront and popBack hand the
// list's reference to the caller, who reads the value with front or back
// first. Every changing operation sets the changed flag through setChanged
// (so a derived class's version runs).
//
// Positions are those of List<IObject*>: {list, node (null past the end),
// node before it}. A position of another list is refused with a warning.
//
// Other names met for the same operations:
//   front / back    getFirst / getLast
//   countOf         getCount (with a value)
//   getReserved     getListOfObjectsReserved
class IListOfObjects : public virtual IObject {
public:
    typedef List<IObject*>::iterator iterator;
    typedef List<IObject*>::const_iterator const_iterator;

    static const GUID_t& getClassGUIDStatic() { return VEK_LIST_OF_OBJECTS_CLASS_GUID; }
    // "ListOfObjects", one String for the whole process (vek_collection_class_names.cpp).
    static const String& getClassNameStatic();

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_LIST_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IListOfObjects* vek_createObject<vek::IListOfObjects>()
{
    return vek_createCoreObjectFromSlot<vek::IListOfObjects>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_LIST_OF_OBJECTS, "ListOfObjects");
}

#endif

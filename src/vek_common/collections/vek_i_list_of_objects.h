// A doubly linked sequence of objects; entries may be null.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_LIST_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_LIST_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"

#include <cstdint>

namespace vek {

class ListOfObjectsReserved;

// The list holds one reference to every non-null entry: an object that
// enters (pushFront, pushBack, insert, a shallow copy) gets one, an entry
// that leaves through remove or clear is released. popFront and popBack
// hand the list's reference to the caller. Every change sets the list
// changed.
//
// Other names met for the same operations:
//   getReserved    getListOfObjectsReserved
class IListOfObjects : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_LIST_OF_OBJECTS_CLASS_GUID; }

    typedef List<IObject*>::iterator iterator;
    typedef List<IObject*>::const_iterator const_iterator;

    using IObject::copy;
    using IObject::getReserved;

    // Empties this list, then appends the source's entries in order: clones
    // when p_deep is set, else the entries themselves with a reference added.
    virtual void copy(const IListOfObjects* p_src, bool_t p_deep) = 0;
    virtual iterator begin() = 0;
    virtual const_iterator begin() const = 0;
    virtual iterator end() = 0;
    virtual const_iterator end() const = 0;
    virtual bool_t isEmpty() const = 0;
    // Counted by walking the list.
    virtual uint64_t getCount() const = 0;
    // Null when the list is empty.
    virtual IObject* front() = 0;
    virtual IObject* front() const = 0;
    virtual IObject* back() = 0;
    virtual IObject* back() const = 0;
    virtual bool_t pushFront(IObject* p_object) = 0;
    virtual void popFront() = 0;
    virtual bool_t pushBack(IObject* p_object) = 0;
    virtual void popBack() = 0;
    // Before the position, or after it with p_after.
    virtual void insert(iterator& p_position, bool_t p_after, IObject* p_object) = 0;
    virtual void remove(iterator& p_position) = 0;
    // From p_first to p_last, both included.
    virtual void remove(iterator& p_first, iterator& p_last) = 0;
    virtual void swap(IListOfObjects* p_other) = 0;
    // The first entry holding that pointer, or end().
    virtual iterator find(IObject* p_object) = 0;
    virtual const_iterator find(IObject* p_object) const = 0;
    virtual uint64_t countOf(IObject* p_object) const = 0;

    virtual ListOfObjectsReserved* getReserved() = 0;
};

}  // namespace vek

template <>
inline vek::IListOfObjects* vek_createObject<vek::IListOfObjects>()
{
    return vek_createCoreObjectFromSlot<vek::IListOfObjects>(vek::VEK_CORE_SLOT_LIST_OF_OBJECTS, "ListOfObjects");
}

#endif

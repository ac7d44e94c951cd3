// An ordered, index-addressed sequence of objects; entries may be null.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_ARRAY_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_ARRAY_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IArrayOfObjects, in order (vek_operation_lists.h).
#define VEK_I_ARRAY_OF_OBJECTS_OPERATIONS(X)                                             \
    /* Empties this array, then appends the source's entries in order: clones            \
       when p_deep is set, else the entries themselves with a reference added.           \
       A copy from the array itself changes nothing. */                                  \
    X(void, copy, (const IArrayOfObjects* p_src, bool_t p_deep), (p_src, p_deep), )      \
    /* Stores p_object at p_position, growing the array with null entries up             \
       to it (at most 16777216 past the end). A null stored at the last index            \
       trims the array to its last non-null entry. */                                    \
    X(void, replace, (uint32_t p_position, IObject* p_object), (p_position, p_object), ) \
    /* The entry, or null past the end; no reference is added. */                        \
    X(IObject*, get, (uint32_t p_index), (p_index), const)                               \
    X(void, pushBack, (IObject* p_object), (p_object), )                                 \
    /* Removes the last min(p_count, size) entries without releasing them;               \
       they go to p_out in index order when it is not null. */                           \
    X(void, popBack, (IObject** p_out, uint64_t p_count), (p_out, p_count), )            \
    /* The first entry; null while the array has no storage. */                          \
    X(IObject**, getData, (), (), )                                                      \
    X(uint64_t, getSize, (), (), const)                                                  \
    X(uint64_t, getCapacity, (), (), const)                                              \
    X(ArrayOfObjectsReserved*, getReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ArrayOfObjectsReserved, ArrayOfObjects, SerializableContainerPartSteps)

// The array holds one reference to every non-null entry: storing an object
// (replace, pushBack, a shallow copy) adds one, and an entry that leaves
// through replace or clear is released. popBack hands the references of the
// entries it removes to the caller.
//
// Other names met for the same operations:
//   getReserved    getArrayOfObjectsReserved
class IArrayOfObjects : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ARRAY_OF_OBJECTS_CLASS_GUID; }
    // "ArrayOfObjects", one String for the whole process (vek_collection_class_names.cpp).
    static const String& getClassNameStatic();

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_ARRAY_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IArrayOfObjects* vek_createObject<vek::IArrayOfObjects>()
{
    return vek_createCoreObjectFromSlot<vek::IArrayOfObjects>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_ARRAY_OF_OBJECTS, "ArrayOfObjects");
}

#endif

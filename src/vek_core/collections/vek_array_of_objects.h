// ArrayOfObjects: an index-addressed sequence of objects that copies, clears
// and stores its entries ("guid", then "objects") and passes the GUID walks
// on to them.
#ifndef VEK_CORE_COLLECTIONS_VEK_ARRAY_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_ARRAY_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_core/collections/vek_container_part_reserved.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

#include <cstdint>

namespace vek {

class ArrayOfObjects;

// The private part: its hooks run the owner's steps; the wrappers reach it as
// ArrayOfObjectsReserved. release_This releases and removes every entry (the
// Object part stays); copy_This appends the source's entries.
class ArrayOfObjectsCoreReserved final
    : public SerializableContainerPartReserved<ArrayOfObjects, IArrayOfObjects,
                                               ArrayOfObjectsReserved> {
public:
    using SerializableContainerPartReserved::SerializableContainerPartReserved;
};

// Entries live in m_array, owned and growable with the power-of-two policy
// and the default allocator, restored by every clear. The array keeps no
// changed flag of its own and no change signals.
class ArrayOfObjects : public Object, public virtual IArrayOfObjects {
public:
    ArrayOfObjects();
    ~ArrayOfObjects() override;

    VEK_OBJECT_IDENTITY(ArrayOfObjects)
    VEK_OBJECT_CLEARING(ArrayOfObjects)
    VEK_OBJECT_SERIALIZING(ArrayOfObjects)

    // A deep copy (copy with p_deep set) and a new array filled by one.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;

    // The Object part first, then every non-null entry in index order.
    void collectResourceGUIDReferences(bool_t p_recursive,
                                       HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    // IArrayOfObjects.
    using Object::copy;
    using Object::getReserved;
    void copy(const IArrayOfObjects* p_src, bool_t p_deep) override;
    void replace(uint32_t p_position, IObject* p_object) override;
    IObject* get(uint32_t p_index) const override;
    void pushBack(IObject* p_object) override;
    void popBack(IObject** p_out, uint64_t p_count) override;
    IObject** getData() override;
    uint64_t getSize() const override;
    uint64_t getCapacity() const override;
    ArrayOfObjectsReserved* getReserved() override;

    // Appends the source's entries (the Object part copied first); the
    // source must be an ArrayOfObjects or a wrapper of one.
    void copy_Backwards(const IArrayOfObjects* p_src, bool_t p_deep);

protected:
    Array<IObject*> m_array;
    ArrayOfObjectsCoreReserved* m_arrayOfObjectsReserved;
};

}  // namespace vek

#endif

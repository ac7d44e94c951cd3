// An object stored compressed: the compressed bytes of the object's complete
// stored form. Its compression descriptor is the object's attached object
// (getAttachedObject / setAttachedObject), stored as "compressionInfo".
#ifndef VEK_COMMON_STORAGE_VEK_I_COMPRESSED_OBJECT_H
#define VEK_COMMON_STORAGE_VEK_I_COMPRESSED_OBJECT_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of ICompressedObject, in order (vek_operation_lists.h).
#define VEK_I_COMPRESSED_OBJECT_OPERATIONS(X)                                \
    X(const Array<uint8_t>&, getCompressedData, (), (), const)               \
    /* For filling the bytes in place. */                                    \
    X(Array<uint8_t>&, getMutableCompressedData, (), (), )                   \
    /* Empties the array, then copies the given bytes (left empty when the   \
       array cannot grow to them). */                                        \
    X(void, setCompressedData, (const Array<uint8_t>& p_bytes), (p_bytes), ) \
    X(CompressedObjectReserved*, getCompressedObjectReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(CompressedObjectReserved, CompressedObject, SerializablePartSteps)

class ICompressedObject : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_COMPRESSED_OBJECT_CLASS_GUID; }

    VEK_I_COMPRESSED_OBJECT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ICompressedObject* vek_createObject<vek::ICompressedObject>()
{
    return vek_createCoreObjectFromSlot<vek::ICompressedObject>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_COMPRESSED_OBJECT,
                                                                "CompressedObject");
}

#endif

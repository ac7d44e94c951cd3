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

#include <cstdint>

namespace vek {

class CompressedObjectReserved;

class ICompressedObject : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_COMPRESSED_OBJECT_CLASS_GUID; }

    virtual const Array<uint8_t>& getCompressedData() const = 0;
    // For filling the bytes in place.
    virtual Array<uint8_t>& getMutableCompressedData() = 0;
    // Empties the array, then copies the given bytes (left empty when the
    // array cannot grow to them).
    virtual void setCompressedData(const Array<uint8_t>& p_bytes) = 0;

    virtual CompressedObjectReserved* getCompressedObjectReserved() = 0;
};

}  // namespace vek

template <>
inline vek::ICompressedObject* vek_createObject<vek::ICompressedObject>()
{
    return vek_createCoreObjectFromSlot<vek::ICompressedObject>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_COMPRESSED_OBJECT,
                                                                "CompressedObject");
}

#endif

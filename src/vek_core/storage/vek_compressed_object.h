// CompressedObject: an object stored compressed. It holds the compressed
// bytes of the object's complete stored form ("compressedData"); its
// compression descriptor is its attached object ("compressionInfo").
#ifndef VEK_CORE_STORAGE_VEK_COMPRESSED_OBJECT_H
#define VEK_CORE_STORAGE_VEK_COMPRESSED_OBJECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/storage/vek_i_compressed_object.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/object/vek_object.h"

#include <cstdint>

namespace vek {

class CompressedObject;

class CompressedObjectCoreReserved final
    : public SerializableObjectPartReserved<CompressedObject, CompressedObjectReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Reading does not clear first: "compressionInfo" replaces the attached
// descriptor only when the stream has one. A copy gets a clone of the
// source's descriptor.
class CompressedObject : public Object, public virtual ICompressedObject {
public:
    CompressedObject();
    ~CompressedObject() override;

    VEK_OBJECT_IDENTITY(CompressedObject)
    VEK_OBJECT_CLEARING(CompressedObject)
    VEK_OBJECT_COPYING(CompressedObject)
    VEK_OBJECT_SERIALIZING(CompressedObject)

    // ICompressedObject.
    const Array<uint8_t>& getCompressedData() const override;
    Array<uint8_t>& getMutableCompressedData() override;
    void setCompressedData(const Array<uint8_t>& p_bytes) override;
    CompressedObjectReserved* getCompressedObjectReserved() override;

protected:
    Array<uint8_t> m_compressedData;
    CompressedObjectReserved* m_compressedObjectReserved;
};

}  // namespace vek

#endif

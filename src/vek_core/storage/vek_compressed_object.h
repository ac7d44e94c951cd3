// CompressedObject: an object stored compressed. It holds the compressed
// bytes of the object's complete stored form ("compressedData"); its
// compression descriptor is its attached object ("compressionInfo").
#ifndef VEK_CORE_STORAGE_VEK_COMPRESSED_OBJECT_H
#define VEK_CORE_STORAGE_VEK_COMPRESSED_OBJECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/storage/vek_i_compressed_object.h"
#include "vek_core/object/vek_object.h"

#include <cstdint>

namespace vek {

class CompressedObject;

// The private part: runs CompressedObject's own steps on its object.
class CompressedObjectReserved {
public:
    // Asserts that there is an object.
    explicit CompressedObjectReserved(CompressedObject* p_object);
    virtual ~CompressedObjectReserved();
    CompressedObjectReserved(const CompressedObjectReserved&) = delete;
    CompressedObjectReserved& operator=(const CompressedObjectReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    virtual void copy_This(const IObject* p_src);
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
    virtual void destroy();

    CompressedObject* m_object;
};

// Reading does not clear first: "compressionInfo" replaces the attached
// descriptor only when the stream has one. A copy gets a clone of the
// source's descriptor.
class CompressedObject : public Object, public virtual ICompressedObject {
public:
    CompressedObject();
    ~CompressedObject() override;

    // IObject.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    // ICompressedObject.
    const Array<uint8_t>& getCompressedData() const override;
    Array<uint8_t>& getMutableCompressedData() override;
    void setCompressedData(const Array<uint8_t>& p_bytes) override;
    CompressedObjectReserved* getCompressedObjectReserved() override;

    // CompressedObject's steps.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const CompressedObject* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    Array<uint8_t> m_compressedData;
    CompressedObjectReserved* m_compressedObjectReserved;
};

}  // namespace vek

#endif

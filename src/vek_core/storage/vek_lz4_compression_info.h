// Lz4CompressionInfo: the LZ4 descriptor, with an "acceleration" that is
// stored but not handed to the compression.
#ifndef VEK_CORE_STORAGE_VEK_LZ4_COMPRESSION_INFO_H
#define VEK_CORE_STORAGE_VEK_LZ4_COMPRESSION_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_core/storage/vek_compression_info.h"

#include <cstdint>

namespace vek {

class Lz4CompressionInfo;

// The private part: runs Lz4CompressionInfo's own steps on its object.
class Lz4CompressionInfoReserved {
public:
    // Asserts that there is an object.
    explicit Lz4CompressionInfoReserved(Lz4CompressionInfo* p_object);
    virtual ~Lz4CompressionInfoReserved();
    Lz4CompressionInfoReserved(const Lz4CompressionInfoReserved&) = delete;
    Lz4CompressionInfoReserved& operator=(const Lz4CompressionInfoReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    virtual void copy_This(const IObject* p_src);
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
    virtual void destroy();

    Lz4CompressionInfo* m_object;
};

// Reading clears first.
class Lz4CompressionInfo : public CompressionInfo, public virtual ILz4CompressionInfo {
public:
    Lz4CompressionInfo();
    ~Lz4CompressionInfo() override;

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

    // ILz4CompressionInfo.
    uint32_t getAcceleration() const override;
    void setAcceleration(uint32_t p_acceleration) override;
    Lz4CompressionInfoReserved* getLz4CompressionInfoReserved() override;

    // Lz4CompressionInfo's steps.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const Lz4CompressionInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    uint32_t m_acceleration;
    Lz4CompressionInfoReserved* m_lz4CompressionInfoReserved;
};

}  // namespace vek

#endif

// CompressionInfo: a compression descriptor, a DataFormatInfo whose format
// name selects the compression method, with the uncompressed byte count
// ("decompressSize").
#ifndef VEK_CORE_STORAGE_VEK_COMPRESSION_INFO_H
#define VEK_CORE_STORAGE_VEK_COMPRESSION_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_core/storage/vek_data_format_info.h"

#include <cstdint>

namespace vek {

class CompressionInfo;

// The private part: runs CompressionInfo's own steps on its object.
class CompressionInfoReserved {
public:
    // Asserts that there is an object.
    explicit CompressionInfoReserved(CompressionInfo* p_object);
    virtual ~CompressionInfoReserved();
    CompressionInfoReserved(const CompressionInfoReserved&) = delete;
    CompressionInfoReserved& operator=(const CompressionInfoReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    virtual void copy_This(const IObject* p_src);
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
    virtual void destroy();

    CompressionInfo* m_object;
};

// Reading clears first.
class CompressionInfo : public DataFormatInfo, public virtual ICompressionInfo {
public:
    CompressionInfo();
    ~CompressionInfo() override;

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

    // ICompressionInfo.
    uint64_t getDecompressSize() const override;
    void setDecompressSize(uint64_t p_size) override;
    CompressionInfoReserved* getCompressionInfoReserved() override;

    // CompressionInfo's steps.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const CompressionInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    uint64_t m_decompressSize;
    CompressionInfoReserved* m_compressionInfoReserved;
};

}  // namespace vek

#endif

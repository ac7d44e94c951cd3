// ZipCompressionInfo: the zip descriptor, with a "level" that is stored
// but not handed to the compression.
#ifndef VEK_CORE_STORAGE_VEK_ZIP_COMPRESSION_INFO_H
#define VEK_CORE_STORAGE_VEK_ZIP_COMPRESSION_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_zip_compression_info.h"
#include "vek_core/storage/vek_compression_info.h"

#include <cstdint>

namespace vek {

class ZipCompressionInfo;

// The private part: runs ZipCompressionInfo's own steps on its object.
class ZipCompressionInfoReserved {
public:
    // Asserts that there is an object.
    explicit ZipCompressionInfoReserved(ZipCompressionInfo* p_object);
    virtual ~ZipCompressionInfoReserved();
    ZipCompressionInfoReserved(const ZipCompressionInfoReserved&) = delete;
    ZipCompressionInfoReserved& operator=(const ZipCompressionInfoReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    virtual void copy_This(const IObject* p_src);
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
    virtual void destroy();

    ZipCompressionInfo* m_object;
};

// Reading clears first.
class ZipCompressionInfo : public CompressionInfo, public virtual IZipCompressionInfo {
public:
    ZipCompressionInfo();
    ~ZipCompressionInfo() override;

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

    // IZipCompressionInfo.
    uint32_t getLevel() const override;
    void setLevel(uint32_t p_level) override;
    ZipCompressionInfoReserved* getZipCompressionInfoReserved() override;

    // ZipCompressionInfo's steps.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const ZipCompressionInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    uint32_t m_level;
    ZipCompressionInfoReserved* m_zipCompressionInfoReserved;
};

}  // namespace vek

#endif

// ZipCompressionInfo: the zip descriptor, with a "level" that is stored
// but not handed to the compression.
#ifndef VEK_CORE_STORAGE_VEK_ZIP_COMPRESSION_INFO_H
#define VEK_CORE_STORAGE_VEK_ZIP_COMPRESSION_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_zip_compression_info.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/storage/vek_compression_info.h"

#include <cstdint>

namespace vek {

class ZipCompressionInfo;

class ZipCompressionInfoCoreReserved final
    : public SerializableObjectPartReserved<ZipCompressionInfo, ZipCompressionInfoReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Reading clears first.
class ZipCompressionInfo : public CompressionInfo, public virtual IZipCompressionInfo {
public:
    ZipCompressionInfo();
    ~ZipCompressionInfo() override;

    VEK_OBJECT_IDENTITY(ZipCompressionInfo)
    VEK_OBJECT_CLEARING(ZipCompressionInfo)
    VEK_OBJECT_COPYING(ZipCompressionInfo)
    VEK_OBJECT_SERIALIZING(ZipCompressionInfo)

    // IZipCompressionInfo.
    uint32_t getLevel() const override;
    void setLevel(uint32_t p_level) override;
    ZipCompressionInfoReserved* getZipCompressionInfoReserved() override;

protected:
    uint32_t m_level;
    ZipCompressionInfoReserved* m_zipCompressionInfoReserved;
};

}  // namespace vek

#endif

// CompressionInfo: a compression descriptor, a DataFormatInfo whose format
// name selects the compression method, with the uncompressed byte count
// ("decompressSize").
#ifndef VEK_CORE_STORAGE_VEK_COMPRESSION_INFO_H
#define VEK_CORE_STORAGE_VEK_COMPRESSION_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/storage/vek_data_format_info.h"

#include <cstdint>

namespace vek {

class CompressionInfo;

class CompressionInfoCoreReserved final
    : public SerializableObjectPartReserved<CompressionInfo, CompressionInfoReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Reading clears first.
class CompressionInfo : public DataFormatInfo, public virtual ICompressionInfo {
public:
    CompressionInfo();
    ~CompressionInfo() override;

    VEK_OBJECT_IDENTITY(CompressionInfo)
    VEK_OBJECT_CLEARING(CompressionInfo)
    VEK_OBJECT_COPYING(CompressionInfo)
    VEK_OBJECT_SERIALIZING(CompressionInfo)

    // ICompressionInfo.
    uint64_t getDecompressSize() const override;
    void setDecompressSize(uint64_t p_size) override;
    CompressionInfoReserved* getCompressionInfoReserved() override;

protected:
    uint64_t m_decompressSize;
    CompressionInfoReserved* m_compressionInfoReserved;
};

}  // namespace vek

#endif

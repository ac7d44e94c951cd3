// Lz4CompressionInfo: the LZ4 descriptor, with an "acceleration" that is
// stored but not handed to the compression.
#ifndef VEK_CORE_STORAGE_VEK_LZ4_COMPRESSION_INFO_H
#define VEK_CORE_STORAGE_VEK_LZ4_COMPRESSION_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/storage/vek_compression_info.h"

#include <cstdint>

namespace vek {

class Lz4CompressionInfo;

class Lz4CompressionInfoCoreReserved final
    : public SerializableObjectPartReserved<Lz4CompressionInfo, Lz4CompressionInfoReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Reading clears first.
class Lz4CompressionInfo : public CompressionInfo, public virtual ILz4CompressionInfo {
public:
    Lz4CompressionInfo();
    ~Lz4CompressionInfo() override;

    VEK_OBJECT_IDENTITY(Lz4CompressionInfo)
    VEK_OBJECT_CLEARING(Lz4CompressionInfo)
    VEK_OBJECT_COPYING(Lz4CompressionInfo)
    VEK_OBJECT_SERIALIZING(Lz4CompressionInfo)

    // ILz4CompressionInfo.
    uint32_t getAcceleration() const override;
    void setAcceleration(uint32_t p_acceleration) override;
    Lz4CompressionInfoReserved* getLz4CompressionInfoReserved() override;

protected:
    uint32_t m_acceleration;
    Lz4CompressionInfoReserved* m_lz4CompressionInfoReserved;
};

}  // namespace vek

#endif

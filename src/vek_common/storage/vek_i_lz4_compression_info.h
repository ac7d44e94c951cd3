// The LZ4 compression descriptor. The acceleration is kept and stored but
// the registered "lz4" method always runs at the library's default.
#ifndef VEK_COMMON_STORAGE_VEK_I_LZ4_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_LZ4_COMPRESSION_INFO_H

#include "vek_common/storage/vek_i_compression_info.h"

#include <cstdint>

namespace vek {

class Lz4CompressionInfoReserved;

class ILz4CompressionInfo : public virtual ICompressionInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_LZ4_COMPRESSION_INFO_CLASS_GUID; }

    virtual uint32_t getAcceleration() const = 0;
    virtual void setAcceleration(uint32_t p_acceleration) = 0;

    virtual Lz4CompressionInfoReserved* getLz4CompressionInfoReserved() = 0;
};

}  // namespace vek

template <>
inline vek::ILz4CompressionInfo* vek_createObject<vek::ILz4CompressionInfo>()
{
    return vek_createCoreObjectFromSlot<vek::ILz4CompressionInfo>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_LZ4_COMPRESSION_INFO,
                                                                  "Lz4CompressionInfo");
}

#endif

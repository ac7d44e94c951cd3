// The LZ4 compression descriptor. The acceleration is kept and stored but
// the registered "lz4" method always runs at the library's default.
#ifndef VEK_COMMON_STORAGE_VEK_I_LZ4_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_LZ4_COMPRESSION_INFO_H

#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/storage/vek_i_compression_info.h"

#include <cstdint>

// The operations of ILz4CompressionInfo after ICompressionInfo's, in order
// (vek_operation_lists.h).
#define VEK_I_LZ4_COMPRESSION_INFO_OPERATIONS(X)                            \
    X(uint32_t, getAcceleration, (), (), const)                             \
    X(void, setAcceleration, (uint32_t p_acceleration), (p_acceleration), ) \
    X(Lz4CompressionInfoReserved*, getLz4CompressionInfoReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(Lz4CompressionInfoReserved, Lz4CompressionInfo, SerializablePartSteps)

class ILz4CompressionInfo : public virtual ICompressionInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_LZ4_COMPRESSION_INFO_CLASS_GUID; }

    VEK_I_LZ4_COMPRESSION_INFO_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ILz4CompressionInfo* vek_createObject<vek::ILz4CompressionInfo>()
{
    return vek_createCoreObjectFromSlot<vek::ILz4CompressionInfo>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_LZ4_COMPRESSION_INFO,
                                                                  "Lz4CompressionInfo");
}

#endif

// The zip (zlib stream) compression descriptor. The level is kept and stored
// but the registered "zip" method always runs at the library's default.
#ifndef VEK_COMMON_STORAGE_VEK_I_ZIP_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_ZIP_COMPRESSION_INFO_H

#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/storage/vek_i_compression_info.h"

#include <cstdint>

// The operations of IZipCompressionInfo after ICompressionInfo's, in order
// (vek_operation_lists.h).
#define VEK_I_ZIP_COMPRESSION_INFO_OPERATIONS(X)       \
    X(uint32_t, getLevel, (), (), const)               \
    X(void, setLevel, (uint32_t p_level), (p_level), ) \
    X(ZipCompressionInfoReserved*, getZipCompressionInfoReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ZipCompressionInfoReserved, ZipCompressionInfo, SerializablePartSteps)

class IZipCompressionInfo : public virtual ICompressionInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ZIP_COMPRESSION_INFO_CLASS_GUID; }

    VEK_I_ZIP_COMPRESSION_INFO_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IZipCompressionInfo* vek_createObject<vek::IZipCompressionInfo>()
{
    return vek_createCoreObjectFromSlot<vek::IZipCompressionInfo>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_ZIP_COMPRESSION_INFO,
                                                                  "ZipCompressionInfo");
}

#endif

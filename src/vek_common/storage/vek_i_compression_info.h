// A compression descriptor: its format name selects the compression method
// registered under that name ("lz4", "zip"); the decompress size is the byte
// count of the uncompressed content.
#ifndef VEK_COMMON_STORAGE_VEK_I_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_COMPRESSION_INFO_H

#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/storage/vek_i_data_format_info.h"

#include <cstdint>

// The operations of ICompressionInfo after IDataFormatInfo's, in order
// (vek_operation_lists.h).
#define VEK_I_COMPRESSION_INFO_OPERATIONS(X)                  \
    X(uint64_t, getDecompressSize, (), (), const)             \
    X(void, setDecompressSize, (uint64_t p_size), (p_size), ) \
    X(CompressionInfoReserved*, getCompressionInfoReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(CompressionInfoReserved, CompressionInfo, SerializablePartSteps)

class ICompressionInfo : public virtual IDataFormatInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_COMPRESSION_INFO_CLASS_GUID; }

    VEK_I_COMPRESSION_INFO_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ICompressionInfo* vek_createObject<vek::ICompressionInfo>()
{
    return vek_createCoreObjectFromSlot<vek::ICompressionInfo>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_COMPRESSION_INFO, "CompressionInfo");
}

#endif

// A data-format description that also says how the described content is
// held: as data, as the bytes of its original file, or as its file's path.
#ifndef VEK_COMMON_STORAGE_VEK_I_NATIVE_FORMAT_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_NATIVE_FORMAT_INFO_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/storage/vek_i_data_format_info.h"

#include <cstdint>

// The operations of INativeFormatInfo after IDataFormatInfo's, in order
// (vek_operation_lists.h).
#define VEK_I_NATIVE_FORMAT_INFO_OPERATIONS(X)                                                     \
    X(NativeFormatAccessTypeEnum, getAccessType, (), (), const)                                    \
    X(void, setAccessType, (NativeFormatAccessTypeEnum p_accessType), (p_accessType), )            \
    X(const String&, getContentFilePath, (), (), const)                                            \
    X(void, setContentFilePath, (const String& p_path), (p_path), )                                \
    X(bool_t, isContentReadOnly, (), (), const)                                                    \
    X(void, setContentReadOnly, (bool_t p_readOnly), (p_readOnly), )                               \
    X(bool_t, getKeepNative, (), (), const)                                                        \
    X(void, setKeepNative, (bool_t p_keepNative), (p_keepNative), )                                \
    X(const Array<uint8_t>&, getOriginalFile, (), (), const)                                       \
    X(Array<uint8_t>&, getMutableOriginalFile, (), (), )                                           \
    /* Empties the array, then copies the given bytes (left empty when the                        \
       array cannot grow to them). */                                                              \
    X(void, setOriginalFile, (const Array<uint8_t>& p_bytes), (p_bytes), )                         \
    X(NativeFormatInfoReserved*, getNativeFormatInfoReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(NativeFormatInfoReserved, NativeFormatInfo, SerializablePartSteps)

enum NativeFormatAccessTypeEnum : uint32_t {
    VEK_NATIVE_FORMAT_ACCESS_DATA = 0,           // "DATA"
    VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE = 1,  // "ORIGINAL_FILE": held in the original file's bytes
    VEK_NATIVE_FORMAT_ACCESS_FILE_PATH = 2,      // "FILE_PATH": held as the path of its file
};

// The content's file path and read-only flag are named getContentFilePath and
// isContentReadOnly here, since getFilePath and isReadOnly of IObject are the
// object's own deferred file and its flag.
//
// Other names met for the same operations:
//   getFilePath / setFilePath    getContentFilePath / setContentFilePath
//   isReadOnly / setReadOnly     isContentReadOnly / setContentReadOnly
class INativeFormatInfo : public virtual IDataFormatInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_NATIVE_FORMAT_INFO_CLASS_GUID; }

    VEK_I_NATIVE_FORMAT_INFO_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::INativeFormatInfo* vek_createObject<vek::INativeFormatInfo>()
{
    return vek_createCoreObjectFromSlot<vek::INativeFormatInfo>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_NATIVE_FORMAT_INFO,
                                                                "NativeFormatInfo");
}

#endif

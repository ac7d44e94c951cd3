// A data-format description that also says how the described content is
// held: as data, as the bytes of its original file, or as its file's path.
#ifndef VEK_COMMON_STORAGE_VEK_I_NATIVE_FORMAT_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_NATIVE_FORMAT_INFO_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/storage/vek_i_data_format_info.h"

#include <cstdint>

namespace vek {

class NativeFormatInfoReserved;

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

    virtual NativeFormatAccessTypeEnum getAccessType() const = 0;
    virtual void setAccessType(NativeFormatAccessTypeEnum p_accessType) = 0;
    virtual const String& getContentFilePath() const = 0;
    virtual void setContentFilePath(const String& p_path) = 0;
    virtual bool_t isContentReadOnly() const = 0;
    virtual void setContentReadOnly(bool_t p_readOnly) = 0;
    virtual bool_t getKeepNative() const = 0;
    virtual void setKeepNative(bool_t p_keepNative) = 0;
    virtual const Array<uint8_t>& getOriginalFile() const = 0;
    virtual Array<uint8_t>& getMutableOriginalFile() = 0;
    // Empties the array, then copies the given bytes (left empty when the
    // array cannot grow to them).
    virtual void setOriginalFile(const Array<uint8_t>& p_bytes) = 0;

    virtual NativeFormatInfoReserved* getNativeFormatInfoReserved() = 0;
};

}  // namespace vek

template <>
inline vek::INativeFormatInfo* vek_createObject<vek::INativeFormatInfo>()
{
    return vek_createCoreObjectFromSlot<vek::INativeFormatInfo>(vek::VEK_CORE_SLOT_NATIVE_FORMAT_INFO,
                                                                "NativeFormatInfo");
}

#endif

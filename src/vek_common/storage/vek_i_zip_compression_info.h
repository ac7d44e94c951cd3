// The zip (zlib stream) compression descriptor. The level is kept and stored
// but the registered "zip" method always runs at the library's default.
#ifndef VEK_COMMON_STORAGE_VEK_I_ZIP_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_ZIP_COMPRESSION_INFO_H

#include "vek_common/storage/vek_i_compression_info.h"

#include <cstdint>

namespace vek {

class ZipCompressionInfoReserved;

class IZipCompressionInfo : public virtual ICompressionInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ZIP_COMPRESSION_INFO_CLASS_GUID; }

    virtual uint32_t getLevel() const = 0;
    virtual void setLevel(uint32_t p_level) = 0;

    virtual ZipCompressionInfoReserved* getZipCompressionInfoReserved() = 0;
};

}  // namespace vek

template <>
inline vek::IZipCompressionInfo* vek_createObject<vek::IZipCompressionInfo>()
{
    return vek_createCoreObjectFromSlot<vek::IZipCompressionInfo>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_ZIP_COMPRESSION_INFO,
                                                                  "ZipCompressionInfo");
}

#endif

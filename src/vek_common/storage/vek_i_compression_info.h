// A compression descriptor: its format name selects the compression method
// registered under that name ("lz4", "zip"); the decompress size is the byte
// count of the uncompressed content.
#ifndef VEK_COMMON_STORAGE_VEK_I_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_I_COMPRESSION_INFO_H

#include "vek_common/storage/vek_i_data_format_info.h"

#include <cstdint>

namespace vek {

class CompressionInfoReserved;

class ICompressionInfo : public virtual IDataFormatInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_COMPRESSION_INFO_CLASS_GUID; }

    virtual uint64_t getDecompressSize() const = 0;
    virtual void setDecompressSize(uint64_t p_size) = 0;

    virtual CompressionInfoReserved* getCompressionInfoReserved() = 0;
};

}  // namespace vek

template <>
inline vek::ICompressionInfo* vek_createObject<vek::ICompressionInfo>()
{
    return vek_createCoreObjectFromSlot<vek::ICompressionInfo>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_COMPRESSION_INFO, "CompressionInfo");
}

#endif

// NativeFormatInfo: a format description that also holds how the content is
// kept (its access type), its file's path, a read-only and a keep-native
// flag, and the bytes of its original file.
#ifndef VEK_CORE_STORAGE_VEK_NATIVE_FORMAT_INFO_H
#define VEK_CORE_STORAGE_VEK_NATIVE_FORMAT_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/storage/vek_data_format_info.h"

#include <cstdint>

namespace vek {

class NativeFormatInfo;

class NativeFormatInfoCoreReserved final : public SerializableObjectPartReserved<NativeFormatInfo, NativeFormatInfoReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Fields after "formatName": "accessType" (an unsigned byte, written by its
// name in text encodings), "filePath", "readOnly", "keepNative" and the byte
// array "originalFile". Reading clears first.
class NativeFormatInfo : public DataFormatInfo, public virtual INativeFormatInfo {
public:
    NativeFormatInfo();
    ~NativeFormatInfo() override;

    VEK_OBJECT_IDENTITY(NativeFormatInfo)
    VEK_OBJECT_CLEARING(NativeFormatInfo)
    VEK_OBJECT_COPYING(NativeFormatInfo)
    VEK_OBJECT_SERIALIZING(NativeFormatInfo)

    // INativeFormatInfo.
    NativeFormatAccessTypeEnum getAccessType() const override;
    void setAccessType(NativeFormatAccessTypeEnum p_accessType) override;
    const String& getContentFilePath() const override;
    void setContentFilePath(const String& p_path) override;
    bool_t isContentReadOnly() const override;
    void setContentReadOnly(bool_t p_readOnly) override;
    bool_t getKeepNative() const override;
    void setKeepNative(bool_t p_keepNative) override;
    const Array<uint8_t>& getOriginalFile() const override;
    Array<uint8_t>& getMutableOriginalFile() override;
    void setOriginalFile(const Array<uint8_t>& p_bytes) override;
    NativeFormatInfoReserved* getNativeFormatInfoReserved() override;

protected:
    NativeFormatAccessTypeEnum m_accessType;
    String m_contentFilePath;
    bool_t m_contentReadOnly;
    bool_t m_keepNative;
    Array<uint8_t> m_originalFile;
    NativeFormatInfoReserved* m_nativeFormatInfoReserved;
};

}  // namespace vek

// The names of the access types ("DATA", "ORIGINAL_FILE", "FILE_PATH"), both
// ways; false for a text or value without a name.
bool_t vek_convertNativeFormatAccessTypeEnum(vek::String& p_text, uint8_t& p_value, bool_t p_toValue);

#endif

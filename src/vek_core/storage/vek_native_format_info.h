// NativeFormatInfo: a format description that also holds how the content is
// kept (its access type), its file's path, a read-only and a keep-native
// flag, and the bytes of its original file.
#ifndef VEK_CORE_STORAGE_VEK_NATIVE_FORMAT_INFO_H
#define VEK_CORE_STORAGE_VEK_NATIVE_FORMAT_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/storage/vek_data_format_info.h"

#include <cstdint>

namespace vek {

class NativeFormatInfo;

// The private part: runs NativeFormatInfo's own steps on its object.
class NativeFormatInfoReserved {
public:
    // Asserts that there is an object.
    explicit NativeFormatInfoReserved(NativeFormatInfo* p_object);
    virtual ~NativeFormatInfoReserved();
    NativeFormatInfoReserved(const NativeFormatInfoReserved&) = delete;
    NativeFormatInfoReserved& operator=(const NativeFormatInfoReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    virtual void copy_This(const IObject* p_src);
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
    virtual void destroy();

    NativeFormatInfo* m_object;
};

// Fields after "formatName": "accessType" (an unsigned byte, written by its
// name in text encodings), "filePath", "readOnly", "keepNative" and the byte
// array "originalFile". Reading clears first.
class NativeFormatInfo : public DataFormatInfo, public virtual INativeFormatInfo {
public:
    NativeFormatInfo();
    ~NativeFormatInfo() override;

    // IObject.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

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

    // NativeFormatInfo's steps.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const NativeFormatInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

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

// The options of a JPEG encoding over the core module's native format
// description, which it reuses through WNativeFormatInfo.
#ifndef VEK_PICTURE_IMAGE_VEK_JPEG_FORMAT_INFO_H
#define VEK_PICTURE_IMAGE_VEK_JPEG_FORMAT_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/storage/vek_w_native_format_info.h"

#include <cstdint>

namespace vek {

// Stored fields, after the native format description's: "quality" (unsigned
// 8 bits) and "progressive" (boolean), both attributes in the text
// encodings. Defaults: quality 80, not progressive.
class JpegFormatInfo : public WNativeFormatInfo, public virtual IJpegFormatInfo {
public:
    JpegFormatInfo();
    ~JpegFormatInfo() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(JpegFormatInfo)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_JPEG_FORMAT_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint8_t m_quality;
    bool_t m_progressive;
    JpegFormatInfoReserved* m_reservedJpegFormatInfo;
};

}  // namespace vek

#endif

// The options of a JPEG encoding: a native format description with a
// quality and a progressive flag.
#ifndef VEK_COMMON_PICTURE_VEK_I_JPEG_FORMAT_INFO_H
#define VEK_COMMON_PICTURE_VEK_I_JPEG_FORMAT_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/storage/vek_i_native_format_info.h"

#include <cstdint>

// The operations of IJpegFormatInfo after INativeFormatInfo's, in order
// (vek_operation_lists.h).
#define VEK_I_JPEG_FORMAT_INFO_OPERATIONS(X)                      \
    X(uint8_t, getQuality, (), (), const)                         \
    /* Stored as given, without a range check. */                 \
    X(void, setQuality, (uint8_t p_quality), (p_quality), )       \
    X(bool_t, isProgressive, (), (), const)                       \
    X(void, setProgressive, (bool_t p_progressive), (p_progressive), ) \
    X(JpegFormatInfoReserved*, getJpegFormatInfoReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(JpegFormatInfoReserved, JpegFormatInfo, SerializablePartSteps)

// Stored as the native format description's fields, then "quality" and
// "progressive".
//
// Other names met for the same operations:
//   getReserved    getJpegFormatInfoReserved
class IJpegFormatInfo : public virtual INativeFormatInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_JPEG_FORMAT_INFO_CLASS_GUID; }
    // "JpegFormatInfo", one String for the whole process (vek_picture_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_JPEG_FORMAT_INFO_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IJpegFormatInfo)

#endif

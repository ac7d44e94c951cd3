// The native-format description of Ogg Vorbis content, carrying the encoding
// quality.
#ifndef VEK_COMMON_AUDIO_VEK_I_OGG_VORBIS_FORMAT_INFO_H
#define VEK_COMMON_AUDIO_VEK_I_OGG_VORBIS_FORMAT_INFO_H

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/storage/vek_i_native_format_info.h"

#include <cstdint>

// The operations of IOggVorbisFormatInfo after INativeFormatInfo's, in order
// (vek_operation_lists.h).
#define VEK_I_OGG_VORBIS_FORMAT_INFO_OPERATIONS(X)             \
    /* "quality". */                                           \
    X(uint8_t, getQuality, (), (), const)                      \
    X(void, setQuality, (uint8_t p_quality), (p_quality), )    \
    X(OggVorbisFormatInfoReserved*, getOggVorbisFormatInfoReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(OggVorbisFormatInfoReserved, OggVorbisFormatInfo, SerializablePartSteps)

// Other names met for the same operations:
//   getReserved    getOggVorbisFormatInfoReserved
class IOggVorbisFormatInfo : public virtual INativeFormatInfo {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_OGG_VORBIS_FORMAT_INFO_CLASS_GUID; }
    // "OggVorbisFormatInfo", one String for the whole process (vek_sample_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_OGG_VORBIS_FORMAT_INFO_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IOggVorbisFormatInfo)

#endif

// The options of an Ogg Vorbis encoding over the core module's native format
// description, which it reuses through WNativeFormatInfo.
#ifndef VEK_SAMPLE_CODECS_VEK_OGG_VORBIS_FORMAT_INFO_H
#define VEK_SAMPLE_CODECS_VEK_OGG_VORBIS_FORMAT_INFO_H

#include "vek_common/audio/vek_i_ogg_vorbis_format_info.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/storage/vek_w_native_format_info.h"

#include <cstdint>

namespace vek {

// Stored field, after the native format description's: "quality" (unsigned
// 8 bits, hundredths of the Vorbis quality), an attribute in the text
// encodings. A new or cleared object has quality 80.
class OggVorbisFormatInfo : public WNativeFormatInfo, public virtual IOggVorbisFormatInfo {
public:
    OggVorbisFormatInfo();
    ~OggVorbisFormatInfo() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(OggVorbisFormatInfo)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_OGG_VORBIS_FORMAT_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint8_t m_quality;
    OggVorbisFormatInfoReserved* m_reservedOggVorbisFormatInfo;
};

}  // namespace vek

#endif

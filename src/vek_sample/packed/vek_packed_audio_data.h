// One piece of encoded audio with the description of the audio it was made
// from, over the core module's object base, which it reuses through WObject.
#ifndef VEK_SAMPLE_PACKED_VEK_PACKED_AUDIO_DATA_H
#define VEK_SAMPLE_PACKED_VEK_PACKED_AUDIO_DATA_H

#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

#include <cstdint>

namespace vek {

// A new object has no bytes, every number 0, both enumerations NONE and
// keyTrack false. Producers fill it through the private part.
// Stored fields, in order: "numOfChannels", "numOfSamples", "samplesPerSec",
// "codecSampleRate", "codecAudioFormat", "codecAudioModel" (the enumerations
// as one byte each, by name in the text encodings), "timeWindow",
// "packedData" (uint8 array), "uncompressedSize", "keyTrack".
class PackedAudioData : public WObject, public virtual IPackedAudioData {
public:
    PackedAudioData();
    ~PackedAudioData() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(PackedAudioData)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the attribute pass of the text encodings, which carries
    // every field; the second pass writes nothing.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_PACKED_AUDIO_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    friend class PackedAudioDataPart;

    uint8_t m_numOfChannels;
    uint64_t m_numOfSamples;
    uint32_t m_samplesPerSec;
    uint32_t m_codecSampleRate;
    AudioTypeBitsEnum m_codecAudioFormat;
    AudioModelEnum m_codecAudioModel;
    uint32_t m_timeWindow;
    Array<unsigned char> m_packedData;
    uint32_t m_uncompressedSize;
    bool_t m_keyTrack;
    PackedAudioDataReserved* m_reservedPackedAudioData;
};

}  // namespace vek

#endif

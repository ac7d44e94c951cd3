// The sample module's audio track: interleaved samples of one format,
// channel model and channel order at one rate, over the core module's object
// base, which it reuses through WObject.
#ifndef VEK_SAMPLE_TRACK_VEK_AUDIO_TRACK_H
#define VEK_SAMPLE_TRACK_VEK_AUDIO_TRACK_H

#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

#include <cstdint>

namespace vek {

class INativeFormatInfo;

// A new track: 1 channel, 0 samples, 14400 Hz, UINT_8, MONO, MONO, no data.
// The private part's setters store single members without touching the
// samples; every operation still stays inside the bytes m_data holds.
class AudioTrack : public WObject, public virtual IAudioTrack {
public:
    AudioTrack();
    ~AudioTrack() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(AudioTrack)

    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the attribute pass of the text encodings.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_AUDIO_TRACK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    friend class AudioTrackPart;

    // Stores the layout and sizes the samples (not cleared) without clearing
    // first; false (logged, nothing changed) for an unsupported format or
    // model or a size that does not fit.
    bool_t layOut(uint64_t p_numOfSamples, uint32_t p_samplesPerSec, AudioFormatEnum p_format, AudioModelEnum p_model,
                  AudioOrderEnum p_order);
    // The native data form: the bytes written as "data", and the samples
    // read back through the info's format.
    bool_t writeNativeData(ISerializer* p_serializer, INativeFormatInfo* p_info, Array<uint8_t>& p_bytes);
    bool_t readNativeData(IDeserializer* p_deserializer, INativeFormatInfo* p_info, const Array<uint8_t>& p_bytes);
    // The stored layout with zero samples, its bytes beyond p_importedBytes
    // taken from the load's budget; false (logged) when they are refused.
    bool_t layOutForRead(uint64_t p_importedBytes);
    bool_t resampleInto(uint64_t p_frames, uint32_t p_rate, Array<uint8_t>& p_buffer) const;
    bool_t reorderInto(IAudioTrack* p_dstTrack) const;

    uint8_t m_numOfChannels;
    uint64_t m_numOfSamples;
    uint32_t m_samplesPerSec;
    AudioFormatEnum m_format;
    AudioModelEnum m_model;
    AudioOrderEnum m_order;
    Array<unsigned char> m_data;
    IDataFormatInfo* m_dataFormatInfo = nullptr;
    AudioTrackReserved* m_reservedAudioTrack;
};

}  // namespace vek

#endif

// Uncompressed audio in memory: interleaved samples of one sample format,
// channel model and channel order at one rate (the sample module's track).
#ifndef VEK_COMMON_AUDIO_VEK_I_AUDIO_TRACK_H
#define VEK_COMMON_AUDIO_VEK_I_AUDIO_TRACK_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/storage/vek_i_data_format_info.h"

#include <cstdint>

// The operations of IAudioTrack, in order (vek_operation_lists.h).
#define VEK_I_AUDIO_TRACK_OPERATIONS(X)                                                                        \
    X(void, init,                                                                                              \
      (uint64_t p_numOfSamples, uint32_t p_samplesPerSec, AudioFormatEnum p_format, AudioModelEnum p_model,    \
       AudioOrderEnum p_order),                                                                                \
      (p_numOfSamples, p_samplesPerSec, p_format, p_model, p_order), )                                         \
    X(void, changeSize, (uint64_t p_numOfSamples), (p_numOfSamples), )                                         \
    /* Converts the samples into p_dstTrack's rate, format, model and order. */                               \
    X(bool_t, convert, (IAudioTrack * p_dstTrack), (p_dstTrack), const)                                        \
    X(bool_t, changeFormat,                                                                                    \
      (uint32_t p_samplesPerSec, AudioFormatEnum p_format, AudioModelEnum p_model, AudioOrderEnum p_order),    \
      (p_samplesPerSec, p_format, p_model, p_order), )                                                         \
    X(bool_t, isMute, (), (), const)                                                                           \
    X(bool_t, append, (IAudioTrack * p_track), (p_track), )                                                    \
    X(bool_t, getChannel, (IAudioTrack * p_dstTrack, AudioChannelTypeEnum p_channel), (p_dstTrack, p_channel), \
      const)                                                                                                   \
    X(bool_t, setChannel, (const IAudioTrack* p_srcTrack, AudioChannelTypeEnum p_channel),                     \
      (p_srcTrack, p_channel), )                                                                               \
    /* "numOfChannels", "numOfSamples", "samplesPerSec". */                                                   \
    X(uint8_t, getNumOfChannels, (), (), const)                                                                \
    X(uint64_t, getNumOfSamples, (), (), const)                                                                \
    X(uint32_t, getSamplesPerSec, (), (), const)                                                               \
    /* The first sample byte; null while the track holds no data. */                                          \
    X(uint8_t*, getData, (), (), )                                                                             \
    X(uint64_t, getDataSize, (), (), const)                                                                    \
    /* "format", "model", "order". */                                                                         \
    X(AudioFormatEnum, getFormat, (), (), const)                                                               \
    X(AudioModelEnum, getModel, (), (), const)                                                                 \
    X(AudioOrderEnum, getOrder, (), (), const)                                                                 \
    /* "dataFormatInfo"; with p_addReference set a reference is added first. */                               \
    X(IDataFormatInfo*, getDataFormatInfo, (bool_t p_addReference), (p_addReference), const)                   \
    /* Adds a reference to the new one, releases the previous one. */                                         \
    X(void, setDataFormatInfo, (IDataFormatInfo * p_info), (p_info), )                                         \
    X(AudioTrackReserved*, getAudioTrackReserved, (), (), )

namespace vek {

class AudioTrack;

// The private part of the sample module's AudioTrack: plain stores of single
// members (no validation, no reallocation of the samples) besides the steps.
class AudioTrackReserved : public SerializablePartSteps {
public:
    explicit AudioTrackReserved(AudioTrack* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    virtual void setNumOfChannels(uint8_t p_numOfChannels) = 0;
    virtual void setNumOfSamples(uint64_t p_numOfSamples) = 0;
    virtual void setSamplesPerSec(uint32_t p_samplesPerSec) = 0;
    virtual void setFormat(AudioFormatEnum p_format) = 0;
    virtual void setModel(AudioModelEnum p_model) = 0;
    virtual void setOrder(AudioOrderEnum p_order) = 0;

    AudioTrack* m_object;
};

// Other names met for the same operations:
//   getReserved    getAudioTrackReserved
class IAudioTrack : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_TRACK_CLASS_GUID; }
    // "AudioTrack", one String for the whole process (vek_sample_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_AUDIO_TRACK_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IAudioTrack)

#endif

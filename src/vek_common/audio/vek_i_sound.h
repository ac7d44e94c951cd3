// A sound resource: one-channel tracks grouped into regular, subwoofer and
// overhead channels, with the layout of the audio they came from.
#ifndef VEK_COMMON_AUDIO_VEK_I_SOUND_H
#define VEK_COMMON_AUDIO_VEK_I_SOUND_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_audio_object_factory.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/guids/vek_class_guids_audio.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/storage/vek_i_data_format_info.h"

#include <cstdint>

// The operations of ISound after IResource's, in order (vek_operation_lists.h).
#define VEK_I_SOUND_OPERATIONS(X)                                                                               \
    X(void, init,                                                                                               \
      (uint64_t p_numOfSamples, uint32_t p_samplesPerSec, AudioFormatEnum p_format, AudioModelEnum p_model),    \
      (p_numOfSamples, p_samplesPerSec, p_format, p_model), )                                                   \
    X(uint8_t, getNumOfChannels, (), (), const)                                                                 \
    X(uint64_t, getNumOfSamples, (), (), const)                                                                 \
    X(uint32_t, getSamplesPerSec, (), (), const)                                                                \
    X(AudioFormatEnum, getFormat, (), (), const)                                                                \
    X(AudioModelEnum, getModel, (), (), const)                                                                  \
    /* Each channel group: the array, the array made on first use (with a                                      \
       reference added when p_addReference is set), and its removal. */                                        \
    X(const IArrayOfObjects*, getRegularChannels, (), (), const)                                                \
    X(IArrayOfObjects*, getMutableRegularChannels, (bool_t p_addReference), (p_addReference), )                 \
    X(void, deleteRegularChannels, (), (), )                                                                    \
    X(const IArrayOfObjects*, getSubwooferChannels, (), (), const)                                              \
    X(IArrayOfObjects*, getMutableSubwooferChannels, (bool_t p_addReference), (p_addReference), )               \
    X(void, deleteSubwooferChannels, (), (), )                                                                  \
    X(const IArrayOfObjects*, getOverheadChannels, (), (), const)                                               \
    X(IArrayOfObjects*, getMutableOverheadChannels, (bool_t p_addReference), (p_addReference), )                \
    X(void, deleteOverheadChannels, (), (), )                                                                   \
    /* Splits the track into one-channel tracks. */                                                             \
    X(bool_t, importFromAudioTrack, (IAudioTrack * p_track), (p_track), )                                       \
    X(bool_t, exportToAudioTrack, (IAudioTrack * p_track), (p_track), const)                                    \
    /* With p_addReference set a reference is added first. */                                                   \
    X(IDataFormatInfo*, getDataFormatInfo, (bool_t p_addReference), (p_addReference), )                         \
    /* Adds a reference to the new one, releases the previous one. */                                           \
    X(void, setDataFormatInfo, (IDataFormatInfo * p_info), (p_info), )                                          \
    X(SoundReserved*, getSoundReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(SoundReserved, Sound, SerializablePartSteps)

// Other names met for the same operations:
//   getReserved    getSoundReserved
class ISound : public virtual IResource {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SOUND_CLASS_GUID; }

    VEK_I_SOUND_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ISound* vek_createObject<vek::ISound>()
{
    return vek_createAudioObjectFromSlot<vek::ISound>(__PRETTY_FUNCTION__, vek::VEK_AUDIO_SLOT_SOUND, "Sound");
}

#endif

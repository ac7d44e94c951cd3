// The container instances of the audio module, compiled once in the module
// so that their warnings carry its name.
#ifndef VEK_AUDIO_CONTAINERS_VEK_AUDIO_CONTAINERS_H
#define VEK_AUDIO_CONTAINERS_VEK_AUDIO_CONTAINERS_H

#include "vek_audio/containers/vek_playback_sound_source.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"

namespace vek {

class AudioRenderingSlot;
class IDeviceSound;
class SoundPlayback;

// Device sounds a playback holds a reference on; the channels that feed one
// requested channel; the sound sources of one playback.
#define VEK_AUDIO_LIST_INSTANCES(X) X(IDeviceSound*) X(AudioChannelTypeEnum)
#define VEK_AUDIO_ARRAY_INSTANCES(X) X(PlaybackSoundSource)

// Slots and playbacks by id (values not owned), the channel map of a
// playback on the device speakers, and the map a device is queried with.
#define VEK_AUDIO_HASH_MAP_INSTANCES(X)                                                                       \
    X(unsigned int, AudioRenderingSlot*)                                                                      \
    X(unsigned int, SoundPlayback*) X(AudioChannelTypeEnum, AudioChannelTypeEnum) X(unsigned int, unsigned int)

#define VEK_DECLARE_AUDIO_LIST_INSTANCE(T) extern template class List<T>;
VEK_AUDIO_LIST_INSTANCES(VEK_DECLARE_AUDIO_LIST_INSTANCE)
#undef VEK_DECLARE_AUDIO_LIST_INSTANCE

#define VEK_DECLARE_AUDIO_ARRAY_INSTANCE(T) extern template class Array<T>;
VEK_AUDIO_ARRAY_INSTANCES(VEK_DECLARE_AUDIO_ARRAY_INSTANCE)
#undef VEK_DECLARE_AUDIO_ARRAY_INSTANCE

#define VEK_DECLARE_AUDIO_HASH_MAP_INSTANCE(K, V)                 \
    extern template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    extern template class HashMap<K, V>;
VEK_AUDIO_HASH_MAP_INSTANCES(VEK_DECLARE_AUDIO_HASH_MAP_INSTANCE)
#undef VEK_DECLARE_AUDIO_HASH_MAP_INSTANCE

}  // namespace vek

#endif

// One sound source that a playback made on its audio device.
#ifndef VEK_AUDIO_CONTAINERS_VEK_PLAYBACK_SOUND_SOURCE_H
#define VEK_AUDIO_CONTAINERS_VEK_PLAYBACK_SOUND_SOURCE_H

#include "vek_common/audio/vek_audio_enums.h"

#include <cstdint>
#include <type_traits>

namespace vek {

// Copied as plain bytes. soundSourceID is the device's non-zero id (a
// failed creation, id 0, is never stored); channel is the played sound's
// channel that the source renders.
#pragma pack(push, 1)
struct PlaybackSoundSource {
    uint32_t soundSourceID;
    AudioChannelTypeEnum channel;
};
#pragma pack(pop)

static_assert(sizeof(PlaybackSoundSource) == 8, "two packed 32-bit fields");
static_assert(std::is_trivially_copyable<PlaybackSoundSource>::value, "copied as plain bytes");

}  // namespace vek

#endif

// The arguments of a playback creation, the same record for the two kinds
// and their stream variants.
#ifndef VEK_AUDIO_CONTEXT_VEK_SOUND_PLAYBACK_REQUEST_H
#define VEK_AUDIO_CONTEXT_VEK_SOUND_PLAYBACK_REQUEST_H

#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

namespace vek {

// m_panning is null for a listener playback, whose 3D values are then the
// ones used; m_deviceSound is null for a stream.
struct SoundPlaybackRequest {
    uint32_t m_audioRenderingSlotID;
    IDeviceSound* m_deviceSound;
    AudioModelEnum m_model;
    AudioChannelTypeEnum m_targetChannel;
    float m_volume;
    float m_pitch;
    bool_t m_play;
    uint64_t m_cursor;
    bool_t m_loop;
    bool_t m_isStream;
    SoundEventCallback m_soundEventCallback;
    QueueBufferCallback m_queueBufferCallback;
    // Device speakers.
    const Vector3<float>* m_panning;
    AudioChannelTypeEnum m_speakerChannel;
    // Listener.
    const Vector3<float>* m_position;
    const Vector3<float>* m_velocity;
    const Vector3<float>* m_direction;
    float m_innerRadius;
    float m_outerRadius;
    float m_innerConeAngle;
    float m_outerConeAngle;
    float m_rolloffFactor;
    float m_minGain;
    float m_maxGain;
};

}  // namespace vek

#endif

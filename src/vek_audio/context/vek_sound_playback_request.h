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

// The values every creation is given.
inline void vek_setSoundPlaybackRequest(SoundPlaybackRequest& p_request, uint32_t p_audioRenderingSlotID,
                                        AudioModelEnum p_model, AudioChannelTypeEnum p_targetChannel, float p_volume,
                                        float p_pitch, bool_t p_play)
{
    p_request.m_audioRenderingSlotID = p_audioRenderingSlotID;
    p_request.m_model = p_model;
    p_request.m_targetChannel = p_targetChannel;
    p_request.m_volume = p_volume;
    p_request.m_pitch = p_pitch;
    p_request.m_play = p_play;
}

// The place and attenuation of a listener playback.
inline void vek_setSoundPlaybackRequestPlace(SoundPlaybackRequest& p_request, const Vector3<float>& p_position,
                                             const Vector3<float>& p_velocity, const Vector3<float>& p_direction,
                                             float p_innerRadius, float p_outerRadius, float p_innerConeAngle,
                                             float p_outerConeAngle, float p_rolloffFactor, float p_minGain,
                                             float p_maxGain)
{
    p_request.m_position = &p_position;
    p_request.m_velocity = &p_velocity;
    p_request.m_direction = &p_direction;
    p_request.m_innerRadius = p_innerRadius;
    p_request.m_outerRadius = p_outerRadius;
    p_request.m_innerConeAngle = p_innerConeAngle;
    p_request.m_outerConeAngle = p_outerConeAngle;
    p_request.m_rolloffFactor = p_rolloffFactor;
    p_request.m_minGain = p_minGain;
    p_request.m_maxGain = p_maxGain;
}

}  // namespace vek

#endif

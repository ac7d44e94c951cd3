// The gain of a channel for a panning vector and the place of a speaker.
// x is -1 on the left and +1 on the right, z +1 at the front and -1 at the
// back, y is up.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_PANNING_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_PANNING_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/math/vek_vector3.h"

// A product of factors of (1 - |component|) for the sides away from the
// channel's place: a positive x lowers the left channels, a negative x the
// right ones, either lowers the centre ones; a positive z lowers the front
// channels, a negative z the back ones, either the side ones; a positive y
// lowers the subwoofers. NONE and MONO are 1. Nothing is clamped. An ATMOS
// channel or a value above 93 gives 0 with a warning.
float vek_getGainFromPanning(const vek::Vector3<float>& p_panning, vek::AudioChannelTypeEnum p_target);

// Writes the speaker's position and the direction from it towards the
// centre, three floats each, y 0. NONE, ATMOS channels and values above 93
// write nothing and log a warning; so do null pointers.
void vek_getSpeakerPositionFromAudioChannel(vek::AudioChannelTypeEnum p_channel, float* p_position,
                                            float* p_direction);

#endif

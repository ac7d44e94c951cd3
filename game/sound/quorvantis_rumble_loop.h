// The seamless low rumble loop of the continuous weapon, cut from an
// explosion sound: 0.36 s from 0.89 s on, its end crossfaded into the frames
// before its start, low-passed twice at 420 Hz without DC.
#ifndef GAME_SOUND_QUORVANTIS_RUMBLE_LOOP_H
#define GAME_SOUND_QUORVANTIS_RUMBLE_LOOP_H

#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {
class IAudioTrack;
class IDeviceSound;
}  // namespace vek

namespace quorvantis {

// Where the loop lies in a source of the rate, in frames: the crossfade's
// length, the first frame, the frame after the last, and the loop's length.
struct RumbleLoopSpan {
    uint64_t m_fade;
    uint64_t m_start;
    uint64_t m_end;
    uint64_t m_length;
};

// False for a rate below 23 Hz (rate x 90 must reach 2000).
bool computeRumbleLoopSpan(uint32_t p_rate, RumbleLoopSpan& p_span);

// The loop as a new mono 16-bit track at the source's rate (the caller's),
// or null unless the source has a channel, 16-bit samples, a rate of at
// least 23 Hz and 1.25 s of frames.
vek::IAudioTrack* buildRumbleLoopTrack(vek::IAudioTrack* p_source);

// The loop of the audio file as a device sound of the game's audio context,
// or null.
vek::IDeviceSound* buildRumbleLoop(const vek::String& p_path);

}  // namespace quorvantis

#endif

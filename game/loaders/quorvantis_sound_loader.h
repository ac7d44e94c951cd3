// Playable device sounds from the game's audio files (Ogg Vorbis or WAV,
// by the file's extension).
#ifndef GAME_LOADERS_QUORVANTIS_SOUND_LOADER_H
#define GAME_LOADERS_QUORVANTIS_SOUND_LOADER_H

#include "vek_common/text/vek_string.h"

namespace vek {
class IAudioContext;
class IDeviceSound;
}  // namespace vek

// A device sound of the context (its caller's), or null with a warning when
// the file cannot be loaded. An imported object that is not an audio track,
// or no sound object, ends the process.
vek::IDeviceSound* createDeviceSoundFromFile(vek::IAudioContext* p_context, const vek::String& p_path);

#endif

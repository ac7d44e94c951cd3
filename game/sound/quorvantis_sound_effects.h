// How the game plays its sounds through the audio context: fixed sound
// effects, combat sounds that fade with horizontal distance, the level's
// door and switch sounds, and one music track at a time. Every function
// plays nothing without an audio context or a sound.
#ifndef GAME_SOUND_QUORVANTIS_SOUND_EFFECTS_H
#define GAME_SOUND_QUORVANTIS_SOUND_EFFECTS_H

#include "game/sound/quorvantis_game_audio.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

namespace quorvantis {

// One row of the combat sounds: the file below "sfx/sounds/" or
// "sfx/amiga/", and its volume in 1/64.
struct CombatSoundFile {
    const char* m_file;  // null for the two unused rows
    uint32_t m_volume;
};

// Rows 2 to 31; a combat sound number s plays row s + 1.
extern const CombatSoundFile combatSoundFiles[kCombatSoundCount];

// The fixed sound effects loaded at start-up, by index below "sfx/sounds/"
// (".ogg" files); the first kRequiredSoundEffects must load.
inline constexpr uint32_t kFixedSoundEffectCount = 8;
inline constexpr uint32_t kRequiredSoundEffects = 5;
extern const char* const fixedSoundEffectNames[kFixedSoundEffectCount];

inline constexpr uint32_t kCombatSoundNumberCount = kCombatSoundCount - 1;

// The fading of a combat sound at a squared horizontal distance: 1 up to 8,
// then (64 - trunc(d2 / 8)) / 64; 0 or below (from 512 on) plays nothing.
float computeCombatAttenuation(float p_squaredDistance);

// soundEffects[index] at volume 0.5, deleted when it stops.
void playSoundEffect(uint32_t p_index);

// Combat sound s at its row's volume times the gain and 0.5; nothing for a
// gain of 0 or below. The playback id, or 0. A looping playback runs until
// its owner deletes it; a single one is deleted when it stops.
uint32_t playCombatSound(uint32_t p_sound, bool p_loop, float p_gain);

// Combat sound s heard at listener position a from source position b
// (height ignored); the combat effects' sound callback.
void playCombatSoundAt(uint32_t p_sound, const vek::Vector3<float>& p_listener, const vek::Vector3<float>& p_source);

// The level's sounds: 0 a click, 1 a door going up, 2 a door going down;
// other kinds play nothing.
void onLevelSound(uint32_t p_kind);

// Replaces the music: the playing track is deleted, and the sound (when not
// null) starts at volume 0.4 on the music slot.
void playMusic(vek::IDeviceSound* p_sound, bool p_loop);

// The state callback of single playbacks, called by the context with the
// playback's rendering slot and the playback: deletes the playback once the
// context reports it stopped. The slot is not used.
void onPlaybackState(vek::IAudioContext* p_context, uint32_t p_slot, uint32_t p_playback);

}  // namespace quorvantis

#endif

// The game's process-wide audio state: the audio context, its two rendering
// slots, the one music playback and the loaded sounds. The start-up fills
// it; the sound-effect functions play from it.
#ifndef GAME_SOUND_QUORVANTIS_GAME_AUDIO_H
#define GAME_SOUND_QUORVANTIS_GAME_AUDIO_H

#include <cstdint>

namespace vek {
class IAudioContext;
class IDeviceSound;
}  // namespace vek

namespace quorvantis {

inline constexpr uint32_t kSoundEffectCount = 16;
inline constexpr uint32_t kCombatSoundCount = 32;
// The combat sound built as a loop from an explosion.
inline constexpr uint32_t kRumbleLoopIndex = 29;

// The indices of soundEffects.
enum SoundEffectEnum : uint32_t {
    SOUND_EFFECT_FOOTSTEP = 0,
    SOUND_EFFECT_CLICK = 1,
    SOUND_EFFECT_DOOR_UP = 2,
    SOUND_EFFECT_DOOR_DOWN = 3,
    SOUND_EFFECT_TELEPORTATION = 4,
    SOUND_EFFECT_ITEM = 5,
    SOUND_EFFECT_PLAYER_SHOOT = 6,
    SOUND_EFFECT_PLAYER_DAMAGE = 7,
};

// The context and the sounds are held with one reference each; null
// entries are sounds that are not loaded.
struct GameAudio {
    vek::IAudioContext* m_audioContext = nullptr;
    uint32_t m_soundEffectsSlot = 0;  // effects and combat sounds; follows the sounds volume
    uint32_t m_musicSlot = 0;
    uint32_t m_musicPlayback = 0;  // the one music playback, 0 for none
    vek::IDeviceSound* m_soundEffects[kSoundEffectCount] = {};
    vek::IDeviceSound* m_combatSounds[kCombatSoundCount] = {};
};

// The one instance.
GameAudio& getGameAudio();

// Releases and clears every loaded sound of both arrays (the context stays).
void releaseGameSounds();

}  // namespace quorvantis

#endif

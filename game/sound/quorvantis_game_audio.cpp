/*
 * Keeps the one GameAudio in a function-local static, built on the first call, and releases its
 * sounds by walking both arrays. Released entries are set to null, so a second release finds
 * nothing to do.
 */
#include "game/sound/quorvantis_game_audio.h"

#include "vek_common/audio/vek_i_device_sound.h"

namespace quorvantis {

namespace {

void releaseAll(vek::IDeviceSound** p_sounds, uint32_t p_count)
{
    for (uint32_t i = 0; i < p_count; ++i) {
        if (p_sounds[i] != nullptr) {
            p_sounds[i]->release();
            p_sounds[i] = nullptr;
        }
    }
}

}  // namespace

GameAudio& getGameAudio()
{
    static GameAudio s_audio;
    return s_audio;
}

void releaseGameSounds()
{
    GameAudio& audio = getGameAudio();
    releaseAll(audio.m_soundEffects, kSoundEffectCount);
    releaseAll(audio.m_combatSounds, kCombatSoundCount);
}

}  // namespace quorvantis

/*
 * Starts each sound through startPlayback, which reads the shared audio context and gives 0 when
 * there is no context or sound. Combat sounds multiply their row's volume by a gain or a distance
 * fading before the common effect volume. Single effects carry onPlaybackState, which deletes them
 * when they stop. Looping combat sounds and music carry no callback and last until their id is
 * deleted, which playMusic does for the track before it.
 */
#include "game/sound/quorvantis_sound_effects.h"

#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_i_audio_context.h"

#include <cmath>

namespace quorvantis {

const char* const fixedSoundEffectNames[kFixedSoundEffectCount] = {
    "footstep", "click01", "doorup01", "doordown01", "teleportation", "item01", "player_shoot01", "player_damage01",
};

// The row index is also the slot in m_combatSounds, so moving a row changes which number plays it.
// Rows 25 and 29 share a file: the first plays it as it is, the second is the rumble loop made
// from it, at a lower volume.
const CombatSoundFile combatSoundFiles[kCombatSoundCount] = {
    {nullptr, 0},       {nullptr, 0},       {"walk.ogg", 64}, {"term.ogg", 64}, {"aln1.ogg", 64}, {"aln2.ogg", 48},
    {"aln3.ogg", 64},   {"kng1.ogg", 64},   {"kng2.ogg", 50}, {"kng3.ogg", 64}, {"spid.ogg", 64}, {"dev1.ogg", 64},
    {"dev2.ogg", 64},   {"dev3.ogg", 50},   {"dev4.ogg", 64}, {"dev5.ogg", 50}, {"dev6.ogg", 50}, {"scm2.ogg", 50},
    {"scm3.ogg", 50},   {"hit1.ogg", 64},   {"dth1.ogg", 50}, {"dth2.ogg", 50}, {"sht2.ogg", 48}, {"sht3.ogg", 48},
    {"sht4.ogg", 48},   {"exp4.ogg", 64},   {"exp5.ogg", 64}, {"faul.ogg", 64}, {"sht1.ogg", 50}, {"exp4.ogg", 40},
    {"sht5.ogg", 48},   {"exp2.ogg", 24},
};

namespace {

constexpr float kEffectVolume = 0.5f;
constexpr float kMusicVolume = 0.4f;

// One playback on a slot, as every game sound starts.
uint32_t startPlayback(uint32_t p_slot, vek::IDeviceSound* p_sound, float p_volume, bool p_loop,
                       vek::SoundEventCallback p_callback)
{
    vek::IAudioContext* context = getGameAudio().m_audioContext;
    if (context == nullptr || p_sound == nullptr) {
        return 0;
    }
    return context->createSoundPlaybackForDeviceSpeakers(p_slot, p_sound, p_volume, 1.0f, 1, 0, p_loop ? 1 : 0,
                                                         vek::Vector3<float>(0.0f, 0.0f, 0.0f),
                                                         vek::AudioChannelTypeEnum(0), vek::AudioChannelTypeEnum(0),
                                                         nullptr, p_callback);
}

// The combat sound of number s, or null.
vek::IDeviceSound* combatSound(uint32_t p_sound)
{
    // Compared before 1 is added, so the largest number cannot wrap round to row 0. Number 0 leads
    // to row 1, which has no file.
    return p_sound < kCombatSoundNumberCount ? getGameAudio().m_combatSounds[p_sound + 1] : nullptr;
}

float combatVolume(uint32_t p_sound)
{
    // Has no range check of its own; callers first get a sound from combatSound. Number 28 reads
    // row 29 and gives 40 / 64 = 0.625.
    return static_cast<float>(combatSoundFiles[p_sound + 1].m_volume) / 64.0f;
}

}  // namespace

float computeCombatAttenuation(float p_squaredDistance)
{
    if (p_squaredDistance <= 8.0f) {
        return 1.0f;
    }
    // Falls in steps of 1/64 for each 8 units of squared distance: 100 gives trunc(12.5) = 12 and
    // so 52 / 64 = 0.8125. Beyond 512 the result is negative and must not reach the volume.
    return (64.0f - std::trunc(p_squaredDistance / 8.0f)) / 64.0f;
}

void playSoundEffect(uint32_t p_index)
{
    if (p_index >= kSoundEffectCount) {
        return;
    }
    GameAudio& audio = getGameAudio();
    startPlayback(audio.m_soundEffectsSlot, audio.m_soundEffects[p_index], kEffectVolume, false, &onPlaybackState);
}

uint32_t playCombatSound(uint32_t p_sound, bool p_loop, float p_gain)
{
    vek::IDeviceSound* sound = combatSound(p_sound);
    // Written as "not >" so that a NaN gain is refused too.
    if (sound == nullptr || !(p_gain > 0.0f)) {
        return 0;
    }
    // A loop gets no callback, since its owner keeps the id and deletes it. Number 28 at gain 1
    // starts at 0.625 x 1 x 0.5 = 0.3125.
    return startPlayback(getGameAudio().m_soundEffectsSlot, sound, combatVolume(p_sound) * p_gain * kEffectVolume,
                         p_loop, p_loop ? nullptr : &onPlaybackState);
}

void playCombatSoundAt(uint32_t p_sound, const vek::Vector3<float>& p_listener, const vek::Vector3<float>& p_source)
{
    vek::IDeviceSound* sound = combatSound(p_sound);
    if (sound == nullptr) {
        return;
    }
    const float dx = p_listener.x - p_source.x;
    const float dz = p_listener.z - p_source.z;
    const float attenuation = computeCombatAttenuation(dx * dx + dz * dz);
    if (!(attenuation > 0.0f)) {
        return;
    }
    startPlayback(getGameAudio().m_soundEffectsSlot, sound, combatVolume(p_sound) * attenuation * kEffectVolume,
                  false, &onPlaybackState);
}

void onLevelSound(uint32_t p_kind)
{
    // Indexed by the kind, so the order here is the meaning of the level's kinds.
    static constexpr uint32_t kEffects[] = {SOUND_EFFECT_CLICK, SOUND_EFFECT_DOOR_UP, SOUND_EFFECT_DOOR_DOWN};
    if (p_kind < sizeof(kEffects) / sizeof(kEffects[0])) {
        playSoundEffect(kEffects[p_kind]);
    }
}

void playMusic(vek::IDeviceSound* p_sound, bool p_loop)
{
    GameAudio& audio = getGameAudio();
    // The old track goes even when the new sound is null, which makes a null sound the way to stop
    // the music.
    if (audio.m_musicPlayback != 0 && audio.m_audioContext != nullptr) {
        audio.m_audioContext->deleteSoundPlayback(audio.m_musicPlayback);
    }
    // Overwrites the deleted id, with 0 when nothing starts, so that the next call does not delete
    // it again.
    audio.m_musicPlayback = startPlayback(audio.m_musicSlot, p_sound, kMusicVolume, p_loop, nullptr);
}

void onPlaybackState(vek::IAudioContext* p_context, uint32_t, uint32_t p_playback)
{
    // Reports of other states leave the playback alone.
    if (p_context != nullptr && p_context->getSoundPlaybackState(p_playback) == vek::VEK_SOUND_PLAYBACK_STATE_STOPPED) {
        p_context->deleteSoundPlayback(p_playback);
    }
}

}  // namespace quorvantis

/*
 * Walks the rows of combatSoundFiles from 2 upwards and puts a device sound into the game audio's
 * slot of the same index. The rumble row goes through the loop builder, the others straight from
 * file to device sound. Both ways create the sound with the audio context, so it has to exist
 * before the call.
 */
#include "game/sound/quorvantis_combat_sounds.h"

#include "game/loaders/quorvantis_sound_loader.h"
#include "game/sound/quorvantis_game_audio.h"
#include "game/sound/quorvantis_rumble_loop.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_file_system.h"

void loadNewCombatSounds(const vek::String& p_resourcesDirectory)
{
    quorvantis::GameAudio& audio = quorvantis::getGameAudio();
    uint32_t missing = 0;
    for (uint32_t index = 2; index < quorvantis::kCombatSoundCount; ++index) {
        const char* file = quorvantis::combatSoundFiles[index].m_file;
        const vek::String soundsPath = p_resourcesDirectory + "sfx/sounds/" + file;
        const vek::String amigaPath = p_resourcesDirectory + "sfx/amiga/" + file;
        vek::IDeviceSound*& sound = audio.m_combatSounds[index];
        if (index == quorvantis::kRumbleLoopIndex) {
            if (vek_pathExists(soundsPath)) {
                sound = quorvantis::buildRumbleLoop(soundsPath);
            }
            // Also tried when the first file exists but yields no loop; the other sounds choose
            // their folder by existence alone.
            if (sound == nullptr && vek_pathExists(amigaPath)) {
                sound = quorvantis::buildRumbleLoop(amigaPath);
            }
        } else {
            // With neither file there, this names the second folder's path and the check below
            // leaves the slot untouched.
            const vek::String& path = vek_pathExists(soundsPath) ? soundsPath : amigaPath;
            if (vek_pathExists(path)) {
                sound = createDeviceSoundFromFile(audio.m_audioContext, path);
            }
        }
        missing += sound == nullptr ? 1 : 0;
    }
    if (missing > 0) {
        VEK_LOG_WARN("%u optional Quorvantis combat sounds unavailable", missing);
    }
}

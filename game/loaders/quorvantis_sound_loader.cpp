/*
 * Turns an audio file into a device sound in three steps: the file is imported as a track, the
 * track fills a sound object, and the context makes the device sound from that. The track and
 * sound object are released on the way, so only the device sound goes out.
 */
#include "game/loaders/quorvantis_sound_loader.h"

#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_data_callbacks.h"

vek::IDeviceSound* createDeviceSoundFromFile(vek::IAudioContext* p_context, const vek::String& p_path)
{
    vek::IObject* audioTrackObject =
        vek_importFromFile(vek::IAudioTrack::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, p_path, vek::String(), nullptr);
    if (audioTrackObject == nullptr) {
        VEK_LOG_WARN("Unable to load audio track from: %s. File doesn't exist or corrupted", p_path.getData());
        return nullptr;
    }
    VEK_ASSERT(audioTrackObject->findClassGUID(vek::IAudioTrack::getClassGUIDStatic()));
    // The cast adds no reference, so the single release through track below balances the import.
    vek::IAudioTrack* track = dynamic_cast<vek::IAudioTrack*>(audioTrackObject);
    VEK_ASSERT(track != NULL);
    vek::ISound* soundEffect = vek_createObject<vek::ISound>();
    VEK_ASSERT(soundEffect != NULL);
    if (!soundEffect->importFromAudioTrack(track)) {
        VEK_LOG_WARN("Unable create sound from audio track: %s", p_path.getData());
    }
    track->release();
    // A null context gives a null result without a warning.
    vek::IDeviceSound* deviceSound =
        p_context != nullptr ? p_context->createDeviceSoundFromSystemResource(soundEffect) : nullptr;
    soundEffect->release();
    return deviceSound;
}

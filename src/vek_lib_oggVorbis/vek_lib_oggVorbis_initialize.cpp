/*
 * Brings up the Ogg Vorbis module in a fixed order: the core start, the sample module, the codec
 * classes, the "ogg" track callbacks, and last the module's own deinitialiser. Either of the first
 * two steps can fail and end the run with 0. The application data carries the shared state between
 * the steps, and the deinitialiser has nothing of its own to undo.
 */
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_decoder.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_decoder_context.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_encoder.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_encoder_context.h"
#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"
#include "vek_sample/vek_sample_initialize.h"

namespace vek {

bool_t libOggVorbisInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__, "libOggVorbis")) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_sampleInitialize, &sampleInitialize,
                                        &ApplicationData::sampleInitialize, "sample", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    // Registration waits until both dependencies are up, so a failure above leaves none of this
    // module's classes or callbacks registered.
    vek_addObjectAllocator<OggVorbisAudioDecoder>();
    vek_addObjectAllocator<OggVorbisAudioDecoderContext>();
    vek_addObjectAllocator<OggVorbisAudioEncoder>();
    vek_addObjectAllocator<OggVorbisAudioEncoderContext>();
    const GUID_t& audioTrackGUID = IAudioTrack::getClassGUIDStatic();
    // The four callbacks share one key, the audio track interface's GUID with "ogg".
    vek_addImportFromFileCallback(audioTrackGUID, String("ogg"), &oggVorbisLoadAudioTrackFromFile);
    vek_addImportFromDataCallback(audioTrackGUID, String("ogg"), &oggVorbisLoadAudioTrackFromData);
    vek_addExportToFileCallback(audioTrackGUID, String("ogg"), &oggVorbisSaveAudioTrackToFile);
    vek_addExportToDataCallback(audioTrackGUID, String("ogg"), &oggVorbisSaveAudioTrackToData);
    // Done last, once the registrations stand; the front place puts it ahead of the deinitialisers
    // already listed.
    p_appData->m_deinitializeFunctions.pushFront(&oggVorbisDeinitialize);
    return 1;
}

void oggVorbisDeinitialize()
{
    // Missing application data is only warned about, since nothing here needs it.
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: libOggVorbis");
    }
}

}  // namespace vek

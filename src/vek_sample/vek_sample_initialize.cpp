#include "vek_sample/vek_sample_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_sample/codecs/vek_audio_decoder.h"
#include "vek_sample/codecs/vek_audio_decoder_context.h"
#include "vek_sample/codecs/vek_audio_encoder.h"
#include "vek_sample/codecs/vek_audio_encoder_context.h"
#include "vek_sample/codecs/vek_ogg_vorbis_format_info.h"
#include "vek_sample/packed/vek_packed_audio_data.h"
#include "vek_sample/track/vek_audio_track.h"
#include "vek_sample/wav/vek_wav_loader.h"

namespace vek {

bool_t sampleInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    vek_addObjectAllocator<OggVorbisFormatInfo>();
    vek_addObjectAllocator<AudioTrack>();
    vek_addObjectAllocator<PackedAudioData>();
    vek_addObjectAllocator<AudioDecoder>();
    vek_addObjectAllocator<AudioDecoderContext>();
    vek_addObjectAllocator<AudioEncoder>();
    vek_addObjectAllocator<AudioEncoderContext>();
    vek_associateSerializerToFileExtension(String("rtk"), String("raw"));
    vek_associateSerializerToFileExtension(String("vtk"), String("vbf"));
    vek_addImportFromFileCallback(IAudioTrack::getClassGUIDStatic(), String("wav"), &wavLoadAudioTrackFromFile);
    p_appData->m_deinitializeFunctions.pushFront(&sampleDeinitialize);
    return 1;
}

void sampleDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: sample");
    }
}

}  // namespace vek

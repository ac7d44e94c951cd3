// Ogg Vorbis load from arbitrary bytes: a loaded track is INT_16_LE of a
// supported channel count, holds exactly frames x channels x 2 bytes, all
// readable; it is released.
#include <cstdint>

#include "fuzz_basics.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"

namespace {

struct QuietOggVorbis : vek_fuzz::QuietLog {
    QuietOggVorbis()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_libOggVorbisInitialize = &vek::libOggVorbisInitialize;
        vek_fuzz::check(data->libOggVorbisInitialize() == 1);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietOggVorbis s_oggVorbis;
    if (p_size > (1u << 20)) {
        return 0;
    }
    vek::Array<unsigned char> data;
    if (p_size > 0) {
        data.pushBack(p_data, p_size);
    }
    vek::IObject* object =
        vek::oggVorbisLoadAudioTrackFromData(vek::VEK_VARIABLE_NONE, data, vek::String("ogg"), nullptr);
    if (object == nullptr) {
        return 0;
    }
    vek::IAudioTrack* track = dynamic_cast<vek::IAudioTrack*>(object);
    vek_fuzz::check(track != nullptr);
    const uint32_t channels = track->getNumOfChannels();
    vek_fuzz::check(channels == 1 || channels == 2 || channels == 4 || channels == 6 || channels == 7 ||
                    channels == 8);
    vek_fuzz::check(track->getFormat() == vek::VEK_AUDIO_FORMAT_INT_16_LE);
    vek_fuzz::check(track->getDataSize() == track->getNumOfSamples() * channels * 2);
    const uint8_t* bytes = track->getData();
    vek_fuzz::check(track->getDataSize() == 0 || bytes != nullptr);
    uint32_t sum = 0;
    for (uint64_t index = 0; index < track->getDataSize(); ++index) {
        sum += bytes[index];
    }
    // Keeps the reads.
    volatile uint32_t sink = sum;
    (void)sink;
    object->release();
    return 0;
}

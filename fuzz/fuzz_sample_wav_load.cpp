// WAV loading from arbitrary bytes: the input is written to a file in a
// temporary directory and imported as an audio track by the "wav" format.
// A loaded track must hold exactly its samples, every byte readable; it is
// released.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz_basics.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/text/vek_string.h"
#include "vek_sample/track/vek_audio_track_layout.h"
#include "vek_sample/vek_sample_initialize.h"

namespace {

struct QuietSample : vek_fuzz::QuietCore {
    QuietSample()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_sampleInitialize = &vek::sampleInitialize;
        vek_fuzz::check(data->sampleInitialize() == 1);
    }
};

// The file every run writes, in a directory made once and removed at exit.
class InputFile {
public:
    InputFile()
    {
        char pattern[] = "/tmp/fuzz_sample_wav_load_XXXXXX";
        const char* made = mkdtemp(pattern);
        vek_fuzz::check(made != nullptr);
        s_directory = made;
        s_path = s_directory + "/input.wav";
        std::atexit(&InputFile::remove);
    }
    const std::string& path() const { return s_path; }


private:
    static void remove()
    {
        unlink(s_path.c_str());
        rmdir(s_directory.c_str());
    }

    static inline std::string s_directory;
    static inline std::string s_path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietSample s_sample;
    static InputFile s_input;
    if (p_size > (1u << 24)) {
        return 0;
    }
    vek_fuzz::check(vek_fuzz::writeFile(s_input.path().c_str(), p_data, p_size));
    vek::IObject* object = vek_importFromFile(vek::IAudioTrack::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE,
                                              vek::String(s_input.path().c_str()), vek::String("wav"), nullptr);
    // The file exists: the loader always gives a track.
    vek::IAudioTrack* track = dynamic_cast<vek::IAudioTrack*>(object);
    vek_fuzz::check(track != nullptr);
    const uint64_t width = vek::vek_getAudioSampleWidth(track->getFormat());
    vek_fuzz::check(track->getDataSize() == track->getNumOfSamples() * track->getNumOfChannels() * width);
    const uint8_t* bytes = track->getData();
    vek_fuzz::check(track->getDataSize() == 0 || bytes != nullptr);
    unsigned sum = 0;
    for (uint64_t index = 0; index < track->getDataSize(); ++index) {
        sum += bytes[index];
    }
    // Keeps the reads.
    volatile unsigned kept = sum;
    (void)kept;
    object->release();
    return 0;
}
